// MSI Plessey: the mod-10 check digit, module strings and the text insets
// that follow the check box.
#include "barcode/msi_plessey.h"

#include <gtest/gtest.h>

#include <numeric>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

// Sums the module widths of a built symbol, which is its length in modules.
float modules(const Symbol& s) { return std::accumulate(s.widths.begin(), s.widths.end(), 0.0f); }

// The empty string gives "0". "A1" and "1A" give the same digit, so the letter takes no position
// in the weighting.
TEST(MsiPlessey, CheckDigitTable) {
    struct Case {
        const char* data;
        const char* check;
    } cases[] = {{"1234567", "4"}, {"80", "2"}, {"99", "2"}, {"", "0"}, {"A1", "8"}, {"1A", "8"}};
    for (const auto& c : cases) {
        EXPECT_EQ(computeMsiCheck(c.data, 0), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(10, c.data), c.check) << c.data;
    }
}

// Each digit takes 12 modules and start plus stop take 7: 7 × 12 + 7 = 91 without the check, and
// 12 more (103) with it.
TEST(MsiPlessey, ModuleStrings) {
    BarcodeObject o = otherBarcode(10, "1234567", true);
    EXPECT_FLOAT_EQ(modules(buildMsiPlessey(o)), 103.0f);
    o.checkDigit = false;
    EXPECT_FLOAT_EQ(modules(buildMsiPlessey(o)), 91.0f);
    o.barcodeData = "";
    EXPECT_FLOAT_EQ(modules(buildMsiPlessey(o)), 7.0f);
    o.checkDigit = true;
    Symbol s = buildMsiPlessey(o);
    // The widths are the start (2,1 = 3 modules), the four bits of "0" (12 modules) and the stop
    // (1,2,1 = 4 modules).
    EXPECT_EQ(s.widths, (std::vector<float>{2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1}));  // 110 + "0" + 1001
    EXPECT_FLOAT_EQ(s.trailingQuiet, 0.0f);
    EXPECT_FLOAT_EQ(modules(s), 19.0f);

    // The check digit is drawn but never shown.
    o.barcodeData = "1234567";
    // Grouping by 3 with "-" shows "123-4567", and the appended check digit is absent from the
    // text.
    o.showGrouped = true;
    o.groupRule = "3";
    o.groupSeparator = "-";
    EXPECT_EQ(buildMsiPlessey(o).text, "123-4567");
}

// The text is placed at 100 units a module, starting after the 3-module start pattern at 300. The
// step between digits depends on the check flag.
TEST(MsiPlessey, SpreadTextFollowsTheCheckBox) {
    for (bool check : {true, false}) {
        RecordingSurface surface;
        surface.setFixedTextMetrics(50, 300);
        BarcodeObject o = otherBarcode(10, "1234567", check);
        const int length = check ? 10300 : 9100;  // 100 units a module
        drawMsiPlessey(surface, o, 0, 0, length, 2000);
        auto writes = surface.calls("writeText");
        ASSERT_EQ(writes.size(), 7u);
        EXPECT_EQ(writes[0].args[0], 300);  // after the start pattern
        // Without the check: (9100 - 700) / 7 = 1200, the 12 modules of one digit. With it: (10300
        // - 1500) / 7 = 1257.
        const int step = (length - (check ? 1500 : 700)) / 7;
        EXPECT_EQ(writes[1].args[0], 300 + step) << check;
    }
}

}  // namespace
}  // namespace pelvanto
