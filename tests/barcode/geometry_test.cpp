// Module width and symbol length from the same symbol the drawers draw.
#include <gtest/gtest.h>

#include <cmath>

#include "barcode/dispatch.h"
#include "core/program.h"

namespace pelvanto {
namespace {

// Box sizes are in hundredths of a millimetre and the expected width is in mils. The length is
// taken from the width at 0 and 180 degrees and from the height at 90 and 270 degrees. Example:
// code 9 spread over 680 gives 680 / 68 = 10 hundredths, which is 0.1 mm or 3.937 mils. Code 12
// gives 3729 / 113 = 33 hundredths, or 12.9921 mils.
TEST(ModuleWidth, Table) {
    struct Case {
        int code;
        std::string data;
        bool check;
        int rotation;
        float width, height, expected;
    } cases[] = {
        {12, "123456789012", true, 0, 3729, 1000, 12.9921f},
        {12, "123456789012", true, 90, 1000, 3729, 12.9921f},
        {9, "12345", true, 0, 680, 0, 3.937f},     // 68 modules
        {18, "1234", true, 0, 500, 0, 3.937f},     // 50 modules
        {18, "1234", false, 0, 360, 0, 3.937f},    // 36 modules
        {31, "123456", false, 0, 650, 0, 3.937f},  // 65: the parity always carries the check
        {26, "12345678901234567", true, 0, 1560, 0, 3.937f},
        {26, "12345678901234567", false, 0, 1560, 0, 3.937f},
        {13, "1234567", true, 180, 810, 0, 3.937f},
        {30, "03600029145", true, 270, 0, 1130, 3.937f},
        {36, "1234567890123", true, 0, 1340, 0, 3.937f},
        {37, "991234567812345678", true, 0, 1340, 0, 3.937f},
    };
    // Each case is reported with its code and data, so a failing row can be told apart from the
    // others.
    for (const Case& c : cases)
        EXPECT_NEAR(computeBarcodeModuleWidth(c.code, c.data, c.check, c.rotation, "2.0", c.width, c.height),
                    c.expected, 1e-4)
            << c.code << " " << c.data;
    // 25.4 hundredths of a millimetre is 0.254 mm, which is 10 mils; float rounding leaves
    // 9.99998.
    EXPECT_FLOAT_EQ(hundredthsMmToMils(25.4f), 9.99998f);
}

// An unknown symbology (45) and a zero box both give 0 rather than a division result.
TEST(ModuleWidth, NothingToDivideGivesZero) {
    EXPECT_EQ(computeBarcodeModuleWidth(45, "123", true, 0, "2.0", 1000, 1000), 0.0f);
    EXPECT_EQ(computeBarcodeModuleWidth(12, "123456789012", true, 0, "2.0", 0, 0), 0.0f);
    // A box of 1e38 with empty data must still give a finite width, not an infinity from the
    // division.
    const float w = computeBarcodeModuleWidth(12, "", false, 0, "2.0", 1e38f, 1e38f);
    EXPECT_TRUE(std::isfinite(w));
}

TEST(SymbolLength, WritesTheExtentAlongTheSymbol) {
    float width = -1, height = -1;
    computeBarcodeLength(8, "ABC", true, 0, "2.0", 25.4f, width, height);
    EXPECT_NEAR(width, 17.272f, 1e-4);
    EXPECT_EQ(height, -1);
    width = -1;
    computeBarcodeLength(8, "ABC", true, 90, "2.0", 25.4f, width, height);
    EXPECT_NEAR(height, 17.272f, 1e-4);
    EXPECT_EQ(width, -1);
    height = -1;
    // At 45 degrees the height is written, as it is at 90.
    computeBarcodeLength(8, "ABC", true, 45, "2.0", 25.4f, width, height);
    EXPECT_NEAR(height, 17.272f, 1e-4);
    // 33.02 is 0.3302 mm a module, and 113 modules give 37.3126 mm.
    computeBarcodeLength(12, "123456789012", true, 0, "2.0", 33.02f, width, height);
    EXPECT_NEAR(width, 37.3126f, 1e-4);
    computeBarcodeLength(45, "1", true, 0, "2.0", 33.02f, width, height);
    EXPECT_EQ(width, 0.0f);
}

// Feeding the computed mils back as hundredths (× 2.54) gives about 113 × 0.33 = 37.29 mm, so the
// two functions invert each other within 1e-3.
TEST(SymbolLength, InverseOfTheModuleWidth) {
    const float mils = computeBarcodeModuleWidth(12, "123456789012", true, 0, "2.0", 3729, 2000);
    float width = 0, height = 0;
    computeBarcodeLength(12, "123456789012", true, 0, "2.0", mils * 2.54f, width, height);
    EXPECT_NEAR(width, 37.2899f, 1e-3);
}

// The program state is reset on both sides so the installed hook does not carry into other tests.
TEST(Hooks, InstallSetsTheFactoryHook) {
    resetProgram();
    installBarcodeHooks();
    EXPECT_NEAR(program().hooks.computeBarcodeModuleWidth(9, "12345", true, 0, "2.0", 680, 0), 3.937f, 1e-4);
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
