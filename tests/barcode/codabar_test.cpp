// Codabar: the mod-16 check, start and stop from the data or from the
// seedable generator, element widths and read-back by a scanner library.
#include "barcode/codabar.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "barcode/check_service.h"
#include "barcode/other_symbol_reader.h"

namespace pelvanto {
namespace {

using testing::otherBarcode;

TEST(Codabar, CheckCharacterTable) {
    struct Case {
        const char* data;
        const char* check;
    } cases[] = {
        {"12345", "1"},               // 15: r 15, 16 - 15 = 1
        {"-$", "$"},                  // 21: r 5, value 11
        {"97", "0"},                  // 16
        {"", "0"},      {"a1", "+"},  // the lower-case letter is not in the symbol: 1 alone, value 15
        {"1A2", "/"},                 // a start/stop letter inside the data counts 16: 19, r 3, value 13
    };
    for (const auto& c : cases) {
        EXPECT_EQ(computeCodabarCheck(c.data), c.check) << c.data;
        EXPECT_EQ(computeCheckCharacter(2, c.data), c.check) << c.data;
    }
}

TEST(Codabar, StartAndStopFromTheData) {
    BarcodeObject o = otherBarcode(2, "A12345B", true);
    Symbol s = buildCodabar(o);
    EXPECT_EQ(s.text, "A123451B");

    o.checkDigit = false;
    s = buildCodabar(o);
    EXPECT_EQ(s.text, "A12345B");
    // 2 x 10 (start, stop) + 5 x 9 (digits) + 6 gaps; 10 quiet modules each side.
    EXPECT_FLOAT_EQ(std::accumulate(s.widths.begin(), s.widths.end(), 0.0f), 71.0f);
    EXPECT_FLOAT_EQ(symbolModuleCount(s), 91.0f);
}

TEST(Codabar, RandomStartAndStopAreSeedable) {
    const std::string set = "ABCDENT*";
    BarcodeObject o = otherBarcode(2, "12345", true);
    seedCodabarStartStop(7);
    const Symbol first = buildCodabar(o);
    seedCodabarStartStop(7);
    const Symbol again = buildCodabar(o);
    EXPECT_EQ(first.text, again.text);
    EXPECT_EQ(first.widths, again.widths);
    ASSERT_EQ(first.text.size(), 8u);
    EXPECT_NE(set.find(first.text.front()), std::string::npos);
    EXPECT_NE(set.find(first.text.back()), std::string::npos);
    EXPECT_EQ(first.text.substr(1, 6), "123451");  // the check never counts start or stop

    // Every one of the eight characters is drawn, and all have the same width.
    std::mt19937 generator(1);
    std::string seen;
    float width = -1;
    for (int i = 0; i < 200; ++i) {
        const Symbol s = buildCodabar(o, generator);
        seen += s.text.front();
        const float w = std::accumulate(s.widths.begin(), s.widths.end(), 0.0f);
        if (width < 0) width = w;
        EXPECT_FLOAT_EQ(w, width);
    }
    for (char c : set) EXPECT_NE(seen.find(c), std::string::npos) << c;

    // A lone start character: random stop, empty data, check "0".
    o.barcodeData = "A";
    const Symbol lone = buildCodabar(o, generator);
    ASSERT_EQ(lone.text.size(), 3u);
    EXPECT_EQ(lone.text.substr(0, 2), "A0");
    // Lower-case ends are no start or stop, draw nothing, and stay in the text.
    o.barcodeData = "a12345b";
    o.checkDigit = false;
    const Symbol lower = buildCodabar(o, generator);
    EXPECT_EQ(lower.text.substr(1, 7), "a12345b");
    EXPECT_EQ(lower.widths.size(), 7u * 8 - 1);  // start, five digits, stop
}

TEST(Codabar, ScannerReadsTheDrawnSymbols) {
    auto hints = testing::hintsFor(ZXing::BarcodeFormat::Codabar);
    seedCodabarStartStop(2026);
    for (int rotation : {0, 90}) {
        struct Case {
            const char* data;
            bool check;
            const char* read;
        } cases[] = {
            {"A12345B", false, "12345"},
            {"A12345B", true, "123451"},
            {"C40156-$:/.+D", false, "40156-$:/.+"},
            {"31117013206375", false, "31117013206375"},  // random start and stop
        };
        for (const auto& c : cases) {
            BarcodeObject o = otherBarcode(2, c.data, c.check);
            o.rotation = rotation;
            auto back = testing::drawAndRead(o, 90, hints);
            EXPECT_TRUE(back.found) << c.data << " at " << rotation;
            EXPECT_EQ(back.text, c.read);
        }
    }
}

}  // namespace
}  // namespace pelvanto
