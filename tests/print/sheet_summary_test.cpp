// The print settings window's summary line and miniature sheet, and the
// outlines, marks and offsets of a printed cell.
#include "print/sheet_summary.h"

#include <gtest/gtest.h>

#include "core/program.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

SheetSettingsValues a4() {
    SheetSettingsValues v;
    v.paperWidth = "210";
    v.paperHeight = "297";
    v.autoLayout = true;
    v.quantity = "25";
    v.horizontalGap = v.verticalGap = "2";
    v.topMargin = "4";
    v.leftMargin = "5";
    v.startPosition = "1";
    v.labelWidth = "90";
    v.labelHeight = "55";
    return v;
}

TEST(SheetSummary, SummaryLineAndWarnings) {
    SheetSettingsValues v = a4();
    EXPECT_EQ(updateSheetSummary(v, true, true), "当前设置可以打印 3 页/每页 10 个( 5 行× 2列)");
    EXPECT_EQ(v.rows, "5");
    EXPECT_EQ(v.columns, "2");
    v.quantity = "0";
    EXPECT_EQ(updateSheetSummary(v, true, true), "当前设置可以打印 0 页/每页 10 个( 5 行× 2列)");
    // Typed rows are not overwritten; "0" warns and becomes "1".
    v.autoLayout = false;
    v.rows = "0";
    EXPECT_EQ(updateSheetSummary(v, false, false), "警告：纸张尺寸小于标签尺寸！");
    EXPECT_EQ(v.rows, "1");
    // A label wider than the paper: "-1" first, then the warning and "1".
    SheetSettingsValues narrow = a4();
    narrow.paperWidth = "50";
    EXPECT_EQ(updateSheetSummary(narrow, true, true), "警告：纸张尺寸小于标签尺寸！");
    EXPECT_EQ(narrow.columns, "1");
}

TEST(SheetSummary, PaperPreviewNumbersTheCellsFromTheStartPosition) {
    SheetSettingsValues v = a4();
    v.quantity = "10";
    v.startPosition = "3";
    v.cutLines = true;
    updateSheetSummary(v, true, true);
    RecordingSurface board(166, 210, 96.0, true);
    drawPaperPreview(board, v);
    std::vector<std::string> numbers;
    for (const auto& c : board.calls("drawText")) numbers.push_back(c.text);
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(board.calls("drawLine").size(), 8u * 8u);  // eight strokes round each drawn cell
    // The A4 sheet is reduced to the board's height, its proportions kept.
    const auto sheet = board.calls("drawRectangle").front();
    const double h = static_cast<double>(sheet.args[3] - sheet.args[1]);
    const double w = static_cast<double>(sheet.args[2] - sheet.args[0]);
    EXPECT_NEAR(h / w, 297.0 / 210.0, 0.01);
}

TEST(PrintSheet, OffsetsMoveOutlinesExactlyAndContentsByWholeMillimetres) {
    test::PrintFixture f;
    f.set("PitchMigrat", "1.5");
    f.set("PrinBorder", "1");
    f.set("PrinVolu", "1");
    LabelDocument doc = serialBarcodeLabel("1");
    doc.page.showBackground = true;
    program().currentDocument = doc;
    startPrintRun();
    ASSERT_EQ(f.job().sheets.size(), 1u);
    const auto rectangles = f.job().sheets[0]->calls("drawRectangle");
    ASSERT_GE(rectangles.size(), 2u);
    EXPECT_EQ(rectangles.front().args[0], 600);  // the label's background at 6 mm
    EXPECT_EQ(rectangles.back().args[0], 650);   // its outline at 6.5 mm
    EXPECT_EQ(rectangles.back().args[2], 650 + 9000);
}

TEST(PrintSheet, CornerMarksAndNoCopies) {
    test::PrintFixture f;
    f.set("PrinBorder", "3");
    f.set("PrinVolu", "1");
    program().currentDocument = serialBarcodeLabel("1");
    startPrintRun();
    const auto lines = f.job().sheets.at(0)->calls("drawLine");
    ASSERT_GE(lines.size(), 8u);
    const auto& first = lines[lines.size() - 8];
    EXPECT_EQ(first.args, (std::vector<long long>{500, 400, 550, 400}));  // 0.5 mm strokes

    test::PrintFixture none(0);
    program().currentDocument = serialBarcodeLabel("1");
    const PrintOutcome outcome = startPrintRun();
    EXPECT_TRUE(none.job().sheets.empty());  // a printer reporting 0 copies prints no sheet
    EXPECT_EQ(outcome.result, PrintOutcome::Result::NothingToPrint);
}

}  // namespace
}  // namespace pelvanto
