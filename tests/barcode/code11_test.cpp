// Code 11: the C and K checks and the module strings.
#include "barcode/code11.h"

#include <gtest/gtest.h>

#include <numeric>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

float modules(const Symbol& s) { return std::accumulate(s.widths.begin(), s.widths.end(), 0.0f); }

TEST(Code11, CheckCharacterTable) {
    struct Case {
        const char* data;
        const char* checks;
    } cases[] = {
        {"123-45", "5"},       // weighted sum 71
        {"12345678", "-"},     // 120 mod 11 = 10
        {"0123456789", "03"},  // ten characters: C and K
        {"123456789", "0"},    // nine: C alone (165 mod 11)
        {"", "0"},
        {"12 3", "-"},  // spaces are left out of the checks: as "123"
        {"1A2", "4"},   // so is any character outside the set: as "12"
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCode11Checks(c.data), c.checks) << c.data;
        EXPECT_EQ(computeCheckCharacter(19, c.data), c.checks) << c.data;
    }
    EXPECT_EQ(computeCode11Checks("123"), "-");
    EXPECT_EQ(computeCode11Checks("12"), "4");
    EXPECT_EQ(computeCode11WeightedCheck("01234567890", true), "3");
}

TEST(Code11, ModuleStrings) {
    BarcodeObject o = otherBarcode(19, "123-45", true);
    Symbol s = buildCode11(o);
    EXPECT_FLOAT_EQ(modules(s) + s.trailingQuiet, 70.0f);
    EXPECT_EQ(s.text, "123-455");

    o.barcodeData = "0123456789";
    s = buildCode11(o);
    EXPECT_FLOAT_EQ(modules(s), 108.0f);
    EXPECT_EQ(s.text, "012345678903");

    o.barcodeData = "";
    EXPECT_FLOAT_EQ(modules(buildCode11(o)), 22.0f);
    o.checkDigit = false;
    EXPECT_FLOAT_EQ(modules(buildCode11(o)), 15.0f);

    // A space stays in the symbol as one space module and in the text.
    o.barcodeData = "12 3";
    s = buildCode11(o);
    EXPECT_FLOAT_EQ(modules(s), modules(buildCode11(otherBarcode(19, "123"))) + 1.0f);
    EXPECT_EQ(s.text, "12 3");
}

}  // namespace
}  // namespace pelvanto
