// PZN: the mod-11 check, the fitted number text, and read-back as Code 39.
#include "barcode/pzn.h"

#include <gtest/gtest.h>

#include <numeric>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

// The weights are 2 to 7 over the six digits, so "123456" gives 2+6+12+20+30+42 = 112. "100009"
// gives 2 + 63 = 65, and 65 mod 11 = 10 is shown as "-".
TEST(Pzn, CheckAndText) {
    EXPECT_EQ(computePznCheck("123456"), "2");  // 112 mod 11
    EXPECT_EQ(computePznCheck("100009"), "-");  // 65 mod 11 = 10
    EXPECT_EQ(computeCheckCharacter(25, "123456"), "2");

    // Short data is left-padded with zeros, and only the first six digits count: "12345" becomes
    // 012345 (check 85 mod 11 = 8), and "1234567" keeps 123456. Without the check flag the text
    // still has seven digits. Every case is 129 modules wide.
    struct Case {
        const char* data;
        bool check;
        const char* text;
    } cases[] = {
        {"123456", true, "PZN-1234562"},  {"100009", true, "PZN-100009-"},  {"12345", true, "PZN-0123458"},
        {"1234567", true, "PZN-1234562"}, {"123456", false, "PZN-0123456"}, {"", true, "PZN-0000000"},
    };
    for (const auto& c : cases) {
        const Symbol s = buildPzn(otherBarcode(25, c.data, c.check));
        EXPECT_EQ(s.text, c.text) << c.data;
        EXPECT_FLOAT_EQ(std::accumulate(s.widths.begin(), s.widths.end(), 0.0f), 129.0f) << c.data;
    }
}

// The decoded Code 39 text omits the "PZN" that is shown, so it must match the shown text once
// that prefix is added back.
TEST(Pzn, ScannerReadsItAsCode39) {
    auto hints = testing::hintsFor(ZXing::BarcodeFormat::Code39);
    for (int rotation : {0, 90}) {
        for (const char* data : {"123456", "100009", "12345"}) {
            BarcodeObject o = otherBarcode(25, data, true);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 60, hints);
            EXPECT_TRUE(back.found) << data << " at " << rotation;
            EXPECT_EQ("PZN" + back.text, buildPzn(o).text);
        }
    }
}

}  // namespace
}  // namespace pelvanto
