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
