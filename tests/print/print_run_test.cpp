// The print run on a recording printer: labels counted from the settings or
// the records, sheets × copies, the page range, abort, a cancelled printer
// dialog, the header and page number of a sheet.
#include "print/print_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/program.h"
#include "platform/prompts.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::PrintFixture;

TEST(PrintRun, QuantitySheetsAndCopies) {
    PrintFixture f(2);
    f.set("PrinVolu", "11");
    program().currentDocument = serialBarcodeLabel("1");
    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Printed);
    ASSERT_EQ(f.job().sheets.size(), 4u);  // 2 sheets for copy 1, then for copy 2
    EXPECT_EQ(f.job().request.paperWidthTenths, 2100);
    EXPECT_EQ(f.job().request.paperHeightTenths, 2970);
    EXPECT_EQ(f.job().request.documentName, "serial-barcodes");
    // Sheet 2 carries only label 11; the barcode text and the serial text show it.
    EXPECT_EQ(f.job().textOf(1), "1111");
    EXPECT_EQ(f.job().textOf(3), "1111");
    EXPECT_EQ(f.job().nextCopies, 2);
    EXPECT_TRUE(f.job().ended);
    // Settings changed between runs count at the next run.
    f.set("PrinVolu", "3");
    startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 2u);
}

TEST(PrintRun, MissingQuantityAndInMemoryQuantity) {
    PrintFixture f;
    program().currentDocument = serialBarcodeLabel("1");
    startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 1u);  // "PrinVolu" missing: 10 labels, one sheet
    setRunQuantityOverride(std::string("25"));
    startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 3u);
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", "none"), "none");  // the file was not written
}

TEST(PrintRun, RecordsOfABoundLabelCountOverTheQuantity) {
    PrintFixture f;
    std::ofstream(f.folder() + "parts.txt") << "A1\nA2\nA3\nA4\nA5\nA6\nA7\nA8\nA9\nA10\nA11\nA12\n";
    LabelDocument doc = textSourceLabel(f.folder() + "parts.txt", 1, 12);
    program().currentDocument = doc;
    f.set("PrinVolu", "3");
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 2u);
    EXPECT_NE(f.job().textOf(1).find("A12"), std::string::npos);
}

// A value the label cannot print stops the run, checked against what the
// source gives at print time: before the printer is asked when the first
// record shows it, else at the record, with no sheet kept.
TEST(PrintRun, AValueThatCannotBePrintedStopsTheRun) {
    struct Case {
        const char* what;
        const char* file;
        int32_t symbology;
        const char* field;
        bool beforeTheJob;
        std::vector<std::string> told;
    } cases[] = {
        {"record 3 lost its second field",
         "A1,B1\nA2,B2\nA3\n",
         8,
         "字段2",
         false,
         {"条形码1", "3", "字段2", "该记录只有 1 个字段。"}},
        {"the first record lacks the field", "A1\nA2\nA3\n", 8, "字段2", true, {"条形码1", "1", "字段2"}},
        {"a field no text file has", "A1,B1\nA2,B2\nA3,B3\n", 8, "code", true, {"条形码1", "code"}},
        {"characters Code 128 B cannot encode",
         "名称ABC,1\nA\x01"
         "B,2\nC,3\n",
         8,
         "字段1",
         false,
         {"条形码1", "1", "\"名\" \"称\""}},
        {"a control character",
         "AB,1\nA\x01"
         "B,2\nC,3\n",
         8,
         "字段1",
         false,
         {"条形码1", "2", "U+0001"}},
        {"the same field in the English pack's name", "A1,B1\nA2,B2\nA3,B3\n", 8, "Field2", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFixture f;
        ScriptedPrompts prompts;
        const PromptsGuard guard(prompts);
        std::ofstream(f.folder() + "parts.txt") << c.file;
        LabelDocument doc = textSourceLabel(f.folder() + "parts.txt", 1, 3);
        doc.dataSources[0].delimiterOption = 3;  // comma separated
        doc.dataSources[0].delimiterText = ",";
        doc.dataSources[0].fieldNames = "字段1,字段2";
        doc.dataSources[0].name = "数据源1";
        doc.barcodes[0].name = "条形码1";
        doc.barcodes[0].symbology = c.symbology;
        doc.barcodes[0].reservedText = c.field;
        doc.texts[0].reservedText = "字段1";
        program().currentDocument = doc;
        if (std::string(c.field) == "code") program().currentDocument.dataSources[0].fieldNames.clear();
        const PrintOutcome outcome = startPrintRun();
        if (c.told.empty()) {
            EXPECT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
            ASSERT_FALSE(f.jobs.empty());
            EXPECT_NE(f.job().textOf(0).find("B3"), std::string::npos) << f.job().textOf(0);
            continue;
        }
        EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed);
        EXPECT_EQ(f.jobs.empty(), c.beforeTheJob);
        if (!f.jobs.empty()) {
            EXPECT_FALSE(f.job().complete) << "the sheets were kept";
        }
        const std::string said =
            outcome.shown && !prompts.messages().empty() ? prompts.messages()[0] : outcome.message;
        for (const std::string& part : c.told) EXPECT_NE(said.find(part), std::string::npos) << said;
    }
}

TEST(PrintRun, ALabelWithNothingToPrintPrintsNothing) {
    PrintFixture f;
    LabelDocument doc = serialBarcodeLabel("1");
    for (auto& b : doc.barcodes) b.outputFlag = false;
    for (auto& t : doc.texts) t.hidden = true;
    program().currentDocument = doc;
    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::NothingToPrint);
    EXPECT_EQ(outcome.message, "nothing to print");
    EXPECT_TRUE(f.jobs.empty());
    // A coloured or shaded page is something to print, objects or not; with
    // its background switched off it prints white, so it is nothing.
    for (const bool background : {true, false}) {
        for (const bool shaded : {false, true}) {
            PrintFixture page;
            program().currentDocument = doc;
            program().currentDocument.page.showBackground = background;
            if (shaded)
                program().currentDocument.page.fillPattern = 3;
            else
                program().currentDocument.page.labelColour = 0x00FFFF;
            const PrintOutcome run = startPrintRun();
            EXPECT_EQ(run.result,
                      background ? PrintOutcome::Result::Printed : PrintOutcome::Result::NothingToPrint)
                << "background " << background << ", shaded " << shaded;
            if (!background) {
                EXPECT_TRUE(page.jobs.empty());
            }
        }
    }
}

// The designer's message of a run shows what the reason carries that is not
// for showing escaped, on the lines the reason has.
TEST(PrintRun, TheDesignersMessageEscapesItsReason) {
    ScriptedPrompts prompts;
    const PromptsGuard guard(prompts);
    PrintOutcome failed;
    failed.result = PrintOutcome::Result::Failed;
    failed.message =
        "the printer \"q\xe2\x80\xae"
        "ftp\" is gone\x1b[2J";
    showPrintOutcome(failed);
    PrintOutcome stopped;
    stopped.userMessage = "标签打印失败！\r\n数据源: s\xff";
    showPrintOutcome(stopped);
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0], "标签打印失败！\nthe printer \"q\\u202Eftp\" is gone\\u001B[2J");
    EXPECT_EQ(prompts.messages()[1], "标签打印失败！\r\n数据源: s\\xFF");
}

TEST(PrintRun, ASourceOfAKindThisProgramCannotReadStopsTheRun) {
    PrintFixture f;
    ScriptedPrompts prompts;
    const PromptsGuard guard(prompts);
    std::ofstream(f.folder() + "parts.txt") << "A1\nA2\n";
    LabelDocument doc = textSourceLabel(f.folder() + "parts.txt", 1, 2);
    doc.dataSources[0].kind = DataSourceKind::Sqlite;  // listed, but never made by this program
    program().currentDocument = doc;
    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Failed);
    EXPECT_TRUE(f.jobs.empty() || !f.job().complete);
}

TEST(PrintRun, PageRangeIsClampedAndClearedAfterTheRun) {
    PrintFixture f(2);
    f.set("PrinVolu", "30");
    program().currentDocument = serialBarcodeLabel("1");
    program().printRangeText = "2";
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 2u);  // sheet 2 of copy 1 and of copy 2
    EXPECT_NE(f.job().textOf(0).find("1111"), std::string::npos);
    EXPECT_TRUE(program().printRangeText.empty());
    program().printRangeText = "1-999999999";
    startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 6u);
    program().printRangeText = "7";
    const PrintOutcome none = startPrintRun();
    EXPECT_TRUE(f.job().sheets.empty());
    EXPECT_TRUE(f.job().started);
    EXPECT_EQ(f.job().nextCopies, 2);  // every copy still gets its next-copy step
    EXPECT_EQ(none.result, PrintOutcome::Result::NothingToPrint);
}

TEST(PrintRun, CancelledDialogPrintsNothing) {
    PrintFixture f(1, true);
    LabelDocument doc = serialBarcodeLabel("1");
    doc.printLayout.showPrinterDialog = true;
    program().currentDocument = doc;
    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Cancelled);
    EXPECT_TRUE(f.job().sheets.empty());
}

TEST(PrintRun, ZeroRowsWithoutAutomaticLayoutPrintsNoSheets) {
    PrintFixture f;
    LabelDocument doc = serialBarcodeLabel("1");
    doc.printLayout.autoLayout = false;
    doc.printLayout.rows = 0;
    program().currentDocument = doc;
    const PrintOutcome outcome = startPrintRun();
    EXPECT_TRUE(f.job().sheets.empty());
    EXPECT_EQ(outcome.result, PrintOutcome::Result::NothingToPrint);
    // Stored rows and "Pouto" columns are used unchecked, without a warning.
    ScriptedPrompts prompts;
    PromptsGuard guard(prompts);
    doc.printLayout.rows = 9;
    program().currentDocument = doc;
    f.set("Pouto", "3");
    f.set("PrinVolu", "30");
    startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 2u);
    EXPECT_TRUE(prompts.shown().empty());
}

// Aborts from the view once the second sheet is shown.
class AbortingView : public PrintStatusView {
  public:
    void showWindow() override {}
    void showCopy(int) override {}
    void showSheet(int sheet) override {
        if (sheet == 2) onPrintAbortClicked();
    }
    void closeWindow() override { closed = true; }
    bool closed = false;
};

TEST(PrintRun, AbortFinishesTheSheetAndEndsTheJob) {
    PrintFixture f(2);
    f.set("PrinVolu", "30");
    program().currentDocument = serialBarcodeLabel("1");
    AbortingView view;
    setPrintWindowRoutine([&](const PrintJob& job) { job(&view); });
    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(f.job().sheets.size(), 2u);  // sheet 2 finished, no sheet 3, no copy 2
    EXPECT_TRUE(f.job().ended);
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Cancelled);
}

TEST(PrintRun, StartPositionLeavesCellsEmpty) {
    PrintFixture f;
    f.set("StartPosit", "3");
    program().currentDocument = serialBarcodeLabel("1");
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 1u);
    const std::string text = f.job().textOf(0);
    EXPECT_EQ(text.find("11"), std::string::npos);  // label 1 is not printed at all
    EXPECT_NE(text.find("33"), std::string::npos);
}

TEST(PrintSheet, HeaderAndPageNumberPositions) {
    PrintFixture f;
    f.set("PrinVolu", "20");
    LabelDocument doc = serialBarcodeLabel("1");
    doc.printLayout.printHeader = true;
    doc.printLayout.header.contentKind = 0;
    doc.printLayout.header.text = "HEAD";
    doc.printLayout.header.position = 1;  // bottom
    doc.printLayout.header.verticalMargin = 10;
    doc.printLayout.header.horizontalMargin = 7;
    doc.printLayout.printPageNumbers = true;
    PageNumberSettings& p = doc.printLayout.pageNumbers;
    p.style = 0;
    p.startNumber = 1;
    p.alignment = 0;
    p.position = 0;
    p.margin = 5;
    p.printDataMark = true;
    p.markObjectName = "ABC";
    p.joiningSymbol = "~";
    p.showPageNumber = true;
    program().currentDocument = doc;
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 2u);
    const auto texts = f.job().sheets[1]->calls("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "HEAD");
    EXPECT_EQ(texts[0].args[0], 700);
    EXPECT_EQ(texts[0].args[1], 28700);  // 287 mm down the page
    EXPECT_EQ(texts[1].text, "ABC 11~20 2");
    EXPECT_EQ(texts[1].args[0], 400);
    EXPECT_EQ(texts[1].args[1], 29200);
}

TEST(PrintSheet, HeaderObjectGoesToTheAnchorOnACopy) {
    PrintFixture f;
    f.set("PrinVolu", "10");
    LabelDocument doc = serialBarcodeLabel("1");
    doc.printLayout.printHeader = true;
    doc.printLayout.header.contentKind = 1;
    doc.printLayout.header.alignment = 0;
    doc.printLayout.header.verticalMargin = 3;
    doc.printLayout.header.horizontalMargin = 100;
    doc.printLayout.header.objectRef = doc.texts[0].layer;
    doc.texts[0].outputFlag = false;  // the header prints it all the same
    program().currentDocument = doc;
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 1u);
    const auto writes = f.job().sheets[0]->calls("writeText");
    ASSERT_FALSE(writes.empty());
    // 100 mm at 96 dpi is 378 pixels: the header text starts there.
    EXPECT_EQ(writes.front().args[0], 378);
    EXPECT_EQ(program().printDocument.texts[0].x1, doc.texts[0].x1);  // the run's document is not moved
}

}  // namespace
}  // namespace pelvanto
