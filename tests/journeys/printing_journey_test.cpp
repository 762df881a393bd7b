// Printing from the designer: the preview shows the sheets the print prints
// (as many pages, and on each the same labels, read from the preview's
// board page by page at 200 %, scrolled over the whole sheet, and from the
// printed PDF); a run stopped from its status window says what it printed.
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <set>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "print/print_run.h"
#include "samples/sample_labels.h"
#include "setup/print_preview_window.h"
#include "support/pdf_barcodes.h"

namespace pelvanto {
namespace {

using Labels = std::set<std::string>;

// Every barcode the preview shows on its current page, the board scrolled
// over the sheet in steps of half a board.
Labels previewPageLabels(PrintPreviewWindow& preview) {
    Labels labels;
    auto* across = findControl<QScrollBar>(preview, "横向滚动条1");
    auto* down = findControl<QScrollBar>(preview, "纵向滚动条1");
    // The bars count millimetres of paper; a step is half the paper the board shows.
    auto* board = findControl<QWidget>(preview, "打印预览画板");
    const double mmPerPixel = 25.4 / 96 / (preview.zoomPercent() / 100);
    const auto steps = [&](QScrollBar* bar) {
        std::vector<int> values{bar ? bar->minimum() : 0};
        if (!bar || !board) return values;
        const int pixels = bar == across ? board->width() : board->height();
        const int step = std::max(1, static_cast<int>(pixels * mmPerPixel / 2));
        for (int v = bar->minimum() + step; v < bar->maximum(); v += step) values.push_back(v);
        if (bar->maximum() > bar->minimum()) values.push_back(bar->maximum());
        return values;
    };
    for (const int y : steps(down)) {
        for (const int x : steps(across)) {
            if (down) down->setValue(y);
            if (across) across->setValue(x);
            QApplication::processEvents();
            for (const std::string& t :
                 test::barcodeTexts(preview.boardPicture(), ZXing::BarcodeFormat::Code128))
                labels.insert(t);
        }
    }
    return labels;
}

using PreviewJourney = test::Journey;

TEST_F(PreviewJourney, PreviewPagesAreThePrintedPages) {
    writeSetting("PrintSetting", "PrinVolu", "13");
    const std::string file = path("serial.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("4001"), file));
    start({file});
    ASSERT_EQ(program().currentDocument.info.filePath, file);

    std::vector<Labels> previewed;
    whenWindowOpens([&](QWidget& window) {
        auto* preview = dynamic_cast<PrintPreviewWindow*>(&window);
        ASSERT_NE(preview, nullptr);
        auto* zoom = in<QComboBox>(window, "打印预览组合框1");
        ASSERT_NE(zoom, nullptr);
        zoom->setCurrentIndex(3);  // 200 %
        emit zoom->activated(3);
        QApplication::processEvents();
        for (int64_t page = 1; page <= preview->pageCount(); ++page) {
            EXPECT_EQ(preview->currentPage(), page);
            previewed.push_back(previewPageLabels(*preview));
            if (page < preview->pageCount()) click(window, "打印预览按钮4");  // next page
        }
        click(window, "打印预览按钮6");  // close
    });
    trigger("标签(&F)/打印预览(&V)");
    ASSERT_EQ(previewed.size(), 2u);

    trigger("标签(&F)/打印");
    const auto pages = test::pdfPages(printedPdf(), QString::fromStdString(folder()));
    ASSERT_EQ(pages.size(), previewed.size());
    Labels all;
    for (size_t i = 0; i < pages.size(); ++i) {
        const std::vector<std::string> printed = test::barcodeTexts(pages[i], ZXing::BarcodeFormat::Code128);
        EXPECT_EQ(Labels(printed.begin(), printed.end()), previewed[i]) << "page " << i + 1;
        all.insert(printed.begin(), printed.end());
    }
    EXPECT_EQ(all.size(), 13u);
    EXPECT_EQ(all.count("4001"), 1u);
    EXPECT_EQ(all.count("4013"), 1u);
}

TEST_F(PreviewJourney, ARunStoppedFromItsStatusWindowSaysWhatItPrinted) {
    writeSetting("PrintSetting", "PrinVolu", "400");  // forty sheets
    const std::string file = path("serial.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1"), file));
    start({file});
    // The user presses the status window's abort button as it appears.
    bool pressed = false;
    whenWindowOpens([&](QWidget& window) {
        keepWindowOpen();
        if (auto* abort = in<QPushButton>(window, "打印状态按钮1")) {
            pressed = true;
            queuePointerClick(*abort);
        }
    });
    trigger("标签(&F)/打印");
    ASSERT_TRUE(pressed) << "the status window's abort button was never shown";
    const PrintOutcome& outcome = printRun().lastOutcome;
    EXPECT_GE(outcome.sheetsPrinted, 1);
    EXPECT_LT(outcome.sheetsPrinted, 40) << "the run was not stopped";
    EXPECT_NE(outcome.result, PrintOutcome::Result::NothingToPrint) << "the sheets printed are not reported";
    EXPECT_FALSE(outcome.message.empty()) << "nothing says that the run was stopped";
    const auto pages = test::pdfPages(printedPdf(), QString::fromStdString(folder()), 20);
    EXPECT_EQ(static_cast<int>(pages.size()), outcome.sheetsPrinted);
}

}  // namespace
}  // namespace pelvanto
