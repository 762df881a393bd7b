// The multi-label wizard from the Label menu: three different labels on one
// sheet, printed, every cell's barcode decoded; a huge quantity refused with
// a message; the abort button stops a long run while it prints.
#include <QCheckBox>
#include <QListWidget>
#include <QTimer>
#include <atomic>
#include <fstream>
#include <thread>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "samples/sample_labels.h"
#include "setup/multi_label_wizard.h"
#include "support/pdf_barcodes.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

class MultiLabelJourney : public test::Journey {
  protected:
    void SetUp() override {
        Journey::SetUp();
        const char* sizes[3][2] = {{"90.00", "55.00"}, {"100.00", "60.00"}, {"95.00", "50.00"}};
        for (int i = 0; i < 3; ++i) {
            SampleSheet sheet;
            sheet.labelWidth = sizes[i][0];
            sheet.labelHeight = sizes[i][1];
            files.push_back(path("label" + std::to_string(i) + ".kvx"));
            ASSERT_TRUE(writeLabelFile(serialBarcodeLabel(starts[i], sheet), files.back()));
        }
    }
    void add(QWidget& wizard, const std::string& file, const std::string& quantity) {
        prompts.answerFile(file).answerInput(quantity);
        click(wizard, "标签打印选择标签");
        settle();
    }
    static int rows(QWidget& wizard) {
        auto* list = in<QListWidget>(wizard, "标签列表框");
        return list ? list->count() : -1;
    }
    // Runs `inWizard` in the wizard the Label menu opens.
    void inWizard(std::function<void(MultiLabelPrintWizard&)> body) {
        whenWindowOpens([body](QWidget& window) {
            auto* wizard = dynamic_cast<MultiLabelPrintWizard*>(&window);
            ASSERT_NE(wizard, nullptr) << window.objectName().toStdString();
            body(*wizard);
        });
        trigger("标签(&F)/打印多个标签(&A)");
    }

    std::vector<std::string> files;
    const char* starts[3] = {"7001", "8002", "9003"};
};

TEST_F(MultiLabelJourney, ThreeLabelsOnASheetPrintedEveryCellDecodes) {
    start();
    inWizard([&](MultiLabelPrintWizard& wizard) {
        for (const std::string& file : files) add(wizard, file, "1");
        EXPECT_EQ(rows(wizard), 3);
        click(wizard, "标签打印设置确定");
        EXPECT_TRUE(wizard.lastOutcome().printed) << wizard.lastOutcome().message;
        click(wizard, "标签打印设置取消");
    });
    const std::vector<QImage> pages = test::pdfPages(printedPdf(), QString::fromStdString(folder()));
    ASSERT_EQ(pages.size(), 1u);
    // The third label wraps one gap below the taller second one.
    const double cells[3][4] = {{5, 4, 90, 55}, {97, 4, 100, 60}, {5, 66, 95, 50}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::code128In(pages[0], cells[i][0], cells[i][1], cells[i][2], cells[i][3]), starts[i])
            << "cell " << i + 1;
}

// A label of the sheet whose barcode's source was deleted: the wizard's own
// print refuses it as every print does, names the object, writes no PDF.
TEST_F(MultiLabelJourney, ALabelWithAnUnresolvedFieldIsRefused) {
    std::ofstream(path("parts.txt")) << "P1\nP2\n";
    LabelDocument bound = textSourceLabel(path("parts.txt"), 1, 2);
    bound.barcodes[0].name = "条形码1";
    bound.dataSources.clear();  // the source deleted, the barcode still bound to it
    const std::string file = path("bound.kvx");
    ASSERT_TRUE(writeLabelFile(bound, file));
    start();
    std::vector<std::string> said;
    inWizard([&](MultiLabelPrintWizard& wizard) {
        add(wizard, files[0], "1");
        add(wizard, file, "1");
        prompts.clear();
        click(wizard, "标签打印设置确定");
        said = prompts.messages();
        EXPECT_FALSE(wizard.lastOutcome().printed);
        click(wizard, "标签打印设置取消");
    });
    ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
    EXPECT_NE(said[0].find("条形码1"), std::string::npos) << said[0];
    EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "the sheet was printed";
}

TEST_F(MultiLabelJourney, AHugeQuantityIsRefusedWithAMessage) {
    start();
    // The prompt must come back: a run that does not is ended here with a
    // word of why rather than at the suite's time limit.
    std::atomic<bool> back{false};
    std::thread watchdog([&back] {
        for (int i = 0; i < 100 && !back; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!back) {
            std::fprintf(stderr, "the add prompt did not come back from a huge quantity\n");
            std::_Exit(1);
        }
    });
    inWizard([&](MultiLabelPrintWizard& wizard) {
        add(wizard, files[0], "2");
        prompts.clear();
        add(wizard, files[1], "1000000000");
        back = true;
        EXPECT_EQ(rows(wizard), 2) << "the huge quantity was added";
        EXPECT_EQ(prompts.messages().size(), 1u) << "no word of the refusal";
        click(wizard, "标签打印设置取消");
    });
    back = true;
    watchdog.join();
}

TEST_F(MultiLabelJourney, TheAbortButtonStopsARunningPrint) {
    start();
    constexpr int kCopies = 60;
    inWizard([&](MultiLabelPrintWizard& wizard) {
        add(wizard, files[0], "1");
        auto* copies = in<EditBox>(wizard, "标签打印编辑框3");
        ASSERT_NE(copies, nullptr);
        copies->setFocus();
        copies->selectAll();
        QTest::keyClicks(copies, QString::number(kCopies));
        QTest::keyClick(copies, Qt::Key_Return);
        settle();
        // While the run prints, the user clicks the abort button: the click
        // comes through the window system's queue as the pointer's does.
        bool clicked = false;
        QTimer abortSoon;
        abortSoon.setInterval(0);
        QObject::connect(&abortSoon, &QTimer::timeout, [&] {
            auto* abort = findControl<QPushButton>(wizard, "标签打印中止按钮1");
            if (!abort || !abort->isVisible() || clicked) return;
            clicked = true;
            queuePointerClick(*abort);
        });
        abortSoon.start();
        click(wizard, "标签打印设置确定");
        abortSoon.stop();
        settle();
        EXPECT_TRUE(clicked) << "the abort button was never shown during the run";
        EXPECT_LT(wizard.lastOutcome().sheets, kCopies) << "the run was not stopped";
        EXPECT_GE(wizard.lastOutcome().sheets, 1);
        click(wizard, "标签打印设置取消");
    });
    const std::vector<QImage> pages = test::pdfPages(printedPdf(), QString::fromStdString(folder()), 30);
    EXPECT_LT(pages.size(), static_cast<size_t>(kCopies));
}

}  // namespace
}  // namespace pelvanto
