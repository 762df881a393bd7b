// Printing from the designer: the preview shows the sheets the print prints
// (as many pages, and on each the same labels, read from the preview's
// board page by page at 200 %, scrolled over the whole sheet, and from the
// printed PDF); a run stopped from its status window says what it printed.
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <fstream>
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

// A program folder named relative to the working folder (PELVANTO_HOME=homes/en),
// a label and a PDF named relative to it mean the same files through every
// print: the second print of one designer is the first's twin (its settings,
// its labels), and the working folder stays where it was.
TEST_F(PreviewJourney, ARelativeProgramFolderHoldsThroughTwoPrints) {
    namespace fs = std::filesystem;
    const fs::path work = folder();
    fs::create_directories(work / "homes/en");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("4001"), path("serial.kvx")));
    struct WorkingFolder {
        fs::path was = fs::current_path();
        ~WorkingFolder() { fs::current_path(was); }
    } restore;
    fs::current_path(work);
    ::setenv("PELVANTO_HOME", "homes/en", 1);
    ::setenv("PELVANTO_PRINT_TO", "printed.pdf", 1);
    writeSetting("Otherset", "language", "2");
    writeSetting("PrintSetting", "PrinVolu", "20");
    ASSERT_TRUE(fs::exists(work / "homes/en/Pvsystem.ini"));
    start({"serial.kvx"});
    std::vector<Labels> printed;
    for (const char* run : {"first", "second"}) {
        SCOPED_TRACE(run);
        prompts.clear();
        fs::remove(work / "printed.pdf");
        trigger("标签(&F)/打印");
        EXPECT_EQ(fs::current_path(), work);
        EXPECT_TRUE(prompts.messages().empty()) << prompts.messages().front();
        ASSERT_TRUE(fs::exists(work / "printed.pdf")) << "nothing printed beside the label";
        fs::create_directories(work / run);
        Labels labels;
        for (const QImage& page : test::pdfPages(path("printed.pdf"), QString::fromStdString(path(run))))
            for (const std::string& t : test::barcodeTexts(page, ZXing::BarcodeFormat::Code128))
                labels.insert(t);
        printed.push_back(labels);
    }
    Labels all;
    for (int n = 4001; n <= 4020; ++n) all.insert(std::to_string(n));
    EXPECT_EQ(printed[0], all);
    EXPECT_EQ(printed[1], printed[0]);
    EXPECT_FALSE(fs::exists(work / "homes/en/homes"));
}

// With no label open there is nothing to save: Save and Save As are off, and
// Ctrl+S asks for no file and writes none.
TEST_F(PreviewJourney, SaveIsOffWithNoLabel) {
    start();
    trigger("标签(&F)/关闭(&C)");
    for (const char* item : {"标签(&F)/保存(&S)", "标签(&F)/另存为(&A)"}) {
        ASSERT_NE(w().menuItem(item), nullptr) << item;
        EXPECT_FALSE(w().menuItem(item)->isEnabled()) << item << " with no label open";
    }
    prompts.clear();
    prompts.answerFile(path("nothing.kvx"));
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_TRUE(prompts.shown().empty()) << ::testing::PrintToString(prompts.messages());
    EXPECT_FALSE(std::filesystem::exists(path("nothing.kvx")));
    whenWindowOpens([](QWidget& wizard) { click(wizard, "按钮2"); });
    trigger("标签(&F)/新建(&N)");
    EXPECT_TRUE(w().menuItem("标签(&F)/保存(&S)")->isEnabled());
}

// A database column renamed after the label was saved: the designer's print,
// the preview and the preview's 打印 all say which object lost its field,
// and nothing is printed.
TEST_F(PreviewJourney, AColumnRenamedSinceSavingIsToldAndNothingPrints) {
    const std::string db = path("goods.db");
    const auto sqlite = [&](const char* sql) {
        QProcess p;
        p.start("sqlite3", {QString::fromStdString(db), sql});
        return p.waitForFinished(30000) && p.exitCode() == 0;
    };
    if (!sqlite("CREATE TABLE goods (code TEXT, name TEXT); INSERT INTO goods VALUES ('A-1','Apple');"))
        GTEST_SKIP() << "the sqlite3 tool is not there";
    LabelDocument doc = textSourceLabel("unused.txt", 1, 1);
    DataSourceObject& source = doc.dataSources[0];
    source.kind = DataSourceKind::Custom;
    source.name = "数据源1";
    source.server = "Driver={SQLite3};Database=" + db + ";";
    source.tableName = "select * from goods";
    source.fieldNames = "code,name";
    doc.barcodes[0].name = "条形码1";
    doc.barcodes[0].reservedText = "code";
    doc.texts[0].reservedText = "name";
    const std::string file = path("goods.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));
    ASSERT_TRUE(sqlite("ALTER TABLE goods RENAME COLUMN code TO sku;"));
    start({file});
    const auto toldOfTheField = [](const std::vector<std::string>& said) {
        return said.size() == 1 && said[0].find("条形码1") != std::string::npos &&
               said[0].find("code") != std::string::npos;
    };

    prompts.clear();
    trigger("标签(&F)/打印");
    if (prompts.messages().size() == 1 && prompts.messages()[0].find("SQLite3") != std::string::npos)
        GTEST_SKIP() << "the SQLite3 ODBC driver is not registered";
    EXPECT_TRUE(toldOfTheField(prompts.messages())) << ::testing::PrintToString(prompts.messages());
    EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "a sheet was printed";

    std::vector<std::string> previewSaid, printSaid;
    whenWindowOpens([&](QWidget& window) {
        prompts.clear();
        for (int i = 0; i < 10 && prompts.messages().empty(); ++i) QApplication::processEvents();
        previewSaid = prompts.messages();
        prompts.clear();
        whenWindowOpens([&](QWidget& range) { click(range, "页码范围按钮1"); });
        click(window, "打印预览按钮2");  // 打印
        printSaid = prompts.messages();
        click(window, "打印预览按钮6");  // close
    });
    trigger("标签(&F)/打印预览(&V)");
    ASSERT_EQ(previewSaid.size(), 1u) << "the preview said nothing of the object it left out";
    EXPECT_NE(previewSaid[0].find("预览中有对象没有画出"), std::string::npos) << previewSaid[0];
    EXPECT_NE(previewSaid[0].find("条形码1"), std::string::npos) << previewSaid[0];
    EXPECT_TRUE(toldOfTheField(printSaid)) << ::testing::PrintToString(printSaid);
    EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "a sheet was printed";
}

// A run that would print something other than it was asked to is refused
// from the designer and from pp/ alike, in each pack, and no PDF is
// written: a start position past the run's labels (nothing to print, exit
// 3), a serial grown past what its EAN-13 holds and a formula's field item
// past its source's range (printing failed, exit 1).
TEST_F(PreviewJourney, ARunThatWouldPrintWrongIsRefusedInEveryPack) {
    namespace fs = std::filesystem;
    LabelDocument ean = serialBarcodeLabel("999999999998");
    ean.barcodes[0].name = "条形码1";
    ean.barcodes[0].symbology = Symbology::Ean13;
    ean.texts.clear();
    const std::string eanFile = path("ean.kvx");
    ASSERT_TRUE(writeLabelFile(ean, eanFile));
    std::ofstream(path("three.txt")) << "A1\nA2\nA3\n";
    LabelDocument formula = textSourceLabel("three.txt", 1, 3);
    formula.dataSources[0].name = "数据源1";
    formula.barcodes.clear();
    formula.texts[0].name = "文本1";
    formula.texts[0].contentType = TextContentType::Formula;
    formula.texts[0].formula = "字段1|1@+||+||-Z@+";
    formula.texts[0].dataSourceNumber = 0;
    const std::string formulaFile = path("formula.kvx");
    ASSERT_TRUE(writeLabelFile(formula, formulaFile));
    const std::string serialFile = path("serial.kvx");
    ASSERT_TRUE(writeLabelFile(serialBarcodeLabel("1"), serialFile));
    struct Case {
        std::string file;
        const char* start;
        const char* language;
        int status;
        std::string said;   // on standard error after "pelvanto: "
        std::string shown;  // the designer's box
    };
    const std::string eanZh = "条码“条形码1”在第 3 条记录的数据“1000000000000”不符合 EAN-13|JAN-13 的规则：";
    const std::string formulaZh = "对象“文本1”没有第 4 条记录的值（数据源“数据源1”，字段“字段1”）：";
    const Case cases[] = {
        {serialFile, "11", "0", 3, "没有打印：起始位置 11 在本次打印的 4 张标签之后，没有标签可打印。",
         "起始位置 11 在本次打印的 4 张标签之后，没有标签可打印。"},
        {serialFile, "11", "1", 3, "沒有列印：起始位置 11 在本次列印的 4 張標籤之後，沒有標籤可列印。",
         "起始位置 11 在本次列印的 4 張標籤之後，沒有標籤可列印。"},
        {serialFile, "11", "2", 3,
         "nothing printed: The start position 11 lies past the 4 labels of the run: no label is left to "
         "print.",
         "The start position 11 lies past the 4 labels of the run: no label is left to print."},
        {eanFile, "1", "0", 1, "打印失败：" + eanZh, "标签打印失败！\n" + eanZh},
        {eanFile, "1", "1", 1,
         "列印失敗：條碼「条形码1」在第 3 筆記錄的資料「1000000000000」不符合 EAN-13|JAN-13 的規則：",
         "標籤列印失敗！\n條碼「条形码1」在第 3 筆記錄的資料「1000000000000」不符合 EAN-13|JAN-13 的規則："},
        {eanFile, "1", "2", 1,
         "printing failed: The data of barcode \"条形码1\" for record 3, \"1000000000000\", breaks the rule "
         "of "
         "EAN-13|JAN-13: ",
         "Label printing failed!\nThe data of barcode \"条形码1\" for record 3, \"1000000000000\", breaks "
         "the "
         "rule of EAN-13|JAN-13: "},
        {formulaFile, "1", "0", 1, "打印失败：" + formulaZh, "标签打印失败！\n" + formulaZh},
        {formulaFile, "1", "1", 1,
         "列印失敗：物件「文本1」沒有第 4 筆記錄的值（資料源「数据源1」，欄位「字段1」）：",
         "標籤列印失敗！\n物件「文本1」沒有第 4 筆記錄的值（資料源「数据源1」，欄位「字段1」）："},
        {formulaFile, "1", "2", 1,
         "printing failed: The object \"文本1\" has no value for record 4 (data source \"数据源1\", field "
         "\"字段1\"): record 4 lies past the records 1 to 3 of the data source.",
         "Label printing failed!\nThe object \"文本1\" has no value for record 4 (data source \"数据源1\", "
         "field \"字段1\"): record 4 lies past the records 1 to 3 of the data source."},
    };
    writeSetting("PrintSetting", "PrinVolu", "4");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " in language " + c.language);
        writeSetting("PrintSetting", "StartPosit", c.start);
        writeSetting("Otherset", "language", c.language);
        ::testing::internal::CaptureStderr();
        const ProgramStart printed = startProgram({"pp/", c.file});
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(printed.status, std::optional<int>(c.status)) << said;
        EXPECT_EQ(said.rfind("pelvanto: " + c.said, 0), 0u) << said;
        EXPECT_FALSE(fs::exists(printedPdf())) << "pp/ printed";
        prompts.clear();
        restart({c.file});
        trigger("标签(&F)/打印");
        const std::vector<std::string> shown = prompts.messages();
        ASSERT_EQ(shown.size(), 1u) << ::testing::PrintToString(shown);
        EXPECT_EQ(shown[0].rfind(c.shown, 0), 0u) << shown[0];
        EXPECT_FALSE(fs::exists(printedPdf())) << "the designer printed";
    }
    writeSetting("Otherset", "language", "0");
}

}  // namespace
}  // namespace pelvanto
