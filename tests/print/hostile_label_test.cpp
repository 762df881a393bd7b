// Labels whose numbers lie at the int and float limits (a damaged or hostile
// file, or absurd print settings) print, or are refused with a reason, and
// never start an unbounded walk. These tests run under a ctest time limit
// of their own: a walk over every layer, row or cell number would not end.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/program.h"
#include "print/print_run.h"
#include "print/sheet_layout.h"
#include "print/sheet_walk.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::PrintFixture;
using Result = PrintOutcome::Result;

struct HostileCase {
    const char* name;
    std::function<void(LabelDocument&, PrintFixture&)> change;
    Result expected;
    const char* printedText;  // a text that the first sheet shows, or nullptr
};

TEST(HostileLabel, PrintsOrIsRefusedWithoutAnUnboundedWalk) {
    const HostileCase cases[] = {
        {"layer count and layers at the int limit",
         [](LabelDocument& d, PrintFixture&) {
             d.page.layerCount = INT_MAX;
             d.barcodes[0].layer = INT_MAX;
             d.texts[0].layer = INT_MIN;
         },
         Result::Printed, "1"},
        {"header object on the highest layer",
         [](LabelDocument& d, PrintFixture&) {
             d.page.layerCount = INT_MAX;
             d.printLayout.printHeader = true;
             d.printLayout.header.contentKind = 1;
             d.printLayout.header.objectRef = INT_MAX;
             d.texts[0].layer = INT_MAX;
             d.printLayout.header.horizontalMargin = FLT_MAX;
             d.printLayout.header.verticalMargin = -FLT_MAX;
             d.printLayout.header.alignment = 2;
             d.printLayout.header.position = 1;
         },
         Result::Printed, "1"},
        {"header label file that is a device",
         [](LabelDocument& d, PrintFixture&) {
             d.printLayout.printHeader = true;
             d.printLayout.header.contentKind = 2;
             d.printLayout.header.labelFile = "/dev/zero";
         },
         Result::Failed, nullptr},
        {"stored rows and columns at the int limit",
         [](LabelDocument& d, PrintFixture& f) {
             d.printLayout.autoLayout = false;
             d.printLayout.rows = INT_MAX;
             f.set("Pouto", "2147483647");
             f.set("PrinVolu", "2147483647");
         },
         Result::Printed, "1"},
        {"page number at the limits",
         [](LabelDocument& d, PrintFixture&) {
             d.printLayout.printPageNumbers = true;
             d.printLayout.pageNumbers.startNumber = INT_MAX;
             d.printLayout.pageNumbers.margin = FLT_MAX;
         },
         Result::Printed, "1"},
        {"a label too small to advance a cell",
         [](LabelDocument& d, PrintFixture& f) {
             d.page.labelWidth = d.page.labelHeight = "0.0001";
             f.set("PitchLevel", "0");
             f.set("VerticSpac", "0");
         },
         Result::Printed, nullptr},
        {"paper at the float limit",
         [](LabelDocument& d, PrintFixture&) { d.printLayout.paperWidth = "3.4028235e38"; }, Result::Failed,
         nullptr},
        {"paper beyond the double range",
         [](LabelDocument& d, PrintFixture&) { d.printLayout.paperHeight = "1e999"; }, Result::Failed,
         nullptr},
        {"paper at the int limit",
         [](LabelDocument& d, PrintFixture&) { d.printLayout.paperWidth = "2147483647"; }, Result::Failed,
         nullptr},
        {"label at the int limit",
         [](LabelDocument& d, PrintFixture&) { d.page.labelHeight = "-2147483648"; }, Result::Failed,
         nullptr},
        {"margins at the float limit", [](LabelDocument&, PrintFixture& f) { f.set("TopSpac", "3.4e38"); },
         Result::Failed, nullptr},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::getenv("PELVANTO_SHOW_CASES")) std::fprintf(stderr, "case: %s\n", c.name);
        PrintFixture f;
        LabelDocument doc = serialBarcodeLabel("1");
        c.change(doc, f);
        program().currentDocument = doc;
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, c.expected) << c.name << ": " << outcome.message;
        if (c.expected == Result::Failed) {
            EXPECT_FALSE(outcome.message.empty()) << c.name;
            EXPECT_TRUE(f.jobs.empty() || f.job().sheets.empty()) << c.name;
        }
        if (c.printedText) {
            ASSERT_FALSE(f.jobs.empty()) << c.name;
            ASSERT_FALSE(f.job().sheets.empty()) << c.name;
            EXPECT_NE(f.job().textOf(0).find(c.printedText), std::string::npos) << c.name;
        }
    }
}

TEST(HostileLabel, CountAcrossRefusesWhatCannotBeLaidOut) {
    struct Case {
        float length, size, margin, gap;
        int expected;
    } cases[] = {
        {FLT_MAX, 90, 5, 2, -1},
        {210, FLT_MAX, 5, 2, -1},
        {210, 90, -FLT_MAX, 2, -1},
        {210, 90, 5, FLT_MAX, -1},
        {210, std::numeric_limits<float>::quiet_NaN(), 5, 2, -1},
        {std::numeric_limits<float>::infinity(), 90, 5, 2, -1},
        {100000, 0.01f, 0, 0, 10000000},  // computed, not counted off one by one
        {100000, 1e-30f, 0, 0, INT_MAX},  // saturates
    };
    for (const Case& c : cases)
        EXPECT_NEAR(countLabelsAcross(c.length, c.size, c.margin, c.gap), c.expected, c.expected / 1000000)
            << c.length << " " << c.size << " " << c.margin << " " << c.gap;
}

TEST(HostileLabel, SheetWalkVisitsOnlyCellsOnThePaper) {
    SheetWalk w;
    w.paperRight = 21000;
    w.paperBottom = 29700;
    w.labelWidth = 90;
    w.labelHeight = 55;
    w.rows = 1000000;
    w.columns = 1000000;
    w.horizontalGap = w.verticalGap = 2;
    w.leftMargin = 5;
    w.topMargin = 4;
    w.labelCount = INT_MAX;
    w.last = static_cast<int64_t>(INT_MAX) * INT_MAX;
    int cells = 0;
    int64_t lastNumber = 0;
    walkSheetCells(w, [&](const SheetCell& c) {
        ++cells;
        lastNumber = c.number;
        EXPECT_LT(c.left(), 21000);
        EXPECT_LT(c.top(), 29700);
    });
    // Three columns start on A4 (the third partly off it) and six rows; the
    // rows keep their numbers, a million cells each.
    EXPECT_EQ(cells, 3 * 6);
    EXPECT_EQ(lastNumber, 5LL * 1000000 + 3);

    // Mirrored and column first: the same cells, walked the other way.
    w.mirrored = true;
    w.rowFirst = false;
    cells = 0;
    walkSheetCells(w, [&](const SheetCell& c) {
        ++cells;
        EXPECT_GT(c.right(), 0);
    });
    EXPECT_EQ(cells, 3 * 6);

    // Cells that move away from the paper end the walk; cells that stand
    // still are bounded by the label count.
    w.mirrored = false;
    w.rowFirst = true;
    w.horizontalGap = -200;
    w.columns = 10;
    w.labelCount = 1000;
    cells = 0;
    walkSheetCells(w, [&](const SheetCell&) { ++cells; });
    EXPECT_EQ(cells, 6);  // one cell a row: the next lies left of the paper
    w.labelWidth = w.labelHeight = 0;
    w.horizontalGap = w.verticalGap = 0;
    cells = 0;
    walkSheetCells(w, [&](const SheetCell&) { ++cells; });
    EXPECT_EQ(cells, 1000);
}

}  // namespace
}  // namespace pelvanto
