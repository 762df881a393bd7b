// Every symbology of the EAN/UPC, GS1, Code 128 and Interleaved 2 of 5
// families drawn onto a 300-dpi board at 0 and 90 degrees and read back by
// zxing-cpp.
#include <gtest/gtest.h>

#include <QImage>

#include "barcode/dispatch.h"
#include "barcode/eanupc.h"
#include "barcode_test_support.h"
#include "support/barcode_reading.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

struct Decoded {
    bool found = false;
    std::string text;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
};

// Draws the barcode into a box lengthMm along the symbol and 18 mm across,
// 8 mm from the board edges (the board's white margin is the quiet zone).
Decoded drawAndDecode(BarcodeObject o, float lengthMm, ZXing::BarcodeFormats formats) {
    const bool upright = o.rotation == 90 || o.rotation == 270;
    const float w = upright ? 18.0f : lengthMm, h = upright ? lengthMm : 18.0f;
    o.x1 = 8;
    o.y1 = 8;
    o.x2 = 8 + w;
    o.y2 = 8 + h;
    const double dpi = 300;
    PainterSurface board(static_cast<int>((w + 16) / 25.4 * dpi), static_cast<int>((h + 16) / 25.4 * dpi),
                         dpi, dpi);
    board.clear();
    drawBarcodeObject(board, o, 0, 0, 1.0f, 0, 0);
    const ZXing::Result r = test::readBarcode(board.image(), formats);
    Decoded d;
    d.found = r.isValid();
    d.text = test::bytesOf(r);
    d.format = r.format();
    return d;
}

struct DecodeCase {
    int code;
    std::string data;
    bool check;
    float lengthMm;
    ZXing::BarcodeFormat format;
    std::string expected;
};

using F = ZXing::BarcodeFormat;

const DecodeCase kCases[] = {
    {12, "692034571862", true, 37.29f, F::EAN13, "6920345718627"},
    {12, "400638133393", true, 37.29f, F::EAN13, "4006381333931"},
    {12, "0000000000000", false, 37.29f, F::EAN13, "0000000000000"},
    {13, "9638507", true, 26.73f, F::EAN8, "96385074"},
    {13, "5512345", true, 26.73f, F::EAN8, "55123457"},
    {30, "03600029145", true, 37.29f, F::UPCA, "036000291452"},
    {30, "12345678901", true, 37.29f, F::UPCA, "123456789012"},
    {31, "123456", true, 22.0f, F::UPCE, "01234565"},
    {31, "654321", true, 22.0f, F::UPCE, "06543217"},
    {31, "1425261", true, 22.0f, F::UPCE, ""},  // number system 1: expected filled in below
    {32, "654321", true, 22.0f, F::UPCE, "06543217"},
    {32, "425261", true, 22.0f, F::UPCE, "04252614"},
    {33, "654321", true, 22.0f, F::UPCE, ""},
    {18, "123456789012", true, 50.0f, F::ITF, "01234567890128"},
    {18, "12345", false, 30.0f, F::ITF, "012345"},
    {29, "1234567890123", true, 50.0f, F::ITF, "12345678901231"},
    {28, "123456789", true, 40.0f, F::ITF, "1234567897"},
    // Characters other than digits are not encoded and take no place in a pair.
    {18, "12a345", false, 30.0f, F::ITF, "012345"},
    {18, "1234 5678 9012", true, 50.0f, F::ITF, "01234567890128"},
    {29, "1-234567-89012-3", true, 50.0f, F::ITF, "12345678901231"},
    {28, "12345-6789", true, 40.0f, F::ITF, "1234567897"},
    {28, "x98765432", true, 40.0f, F::ITF, "0987654324"},
    {14, "ABC123", true, 40.0f, F::Code128, "ABC123"},
    {15, "abc123", true, 40.0f, F::Code128, "abc123"},
    {16, "0112345678901231", true, 45.0f, F::Code128, "0112345678901231"},
    {16, "12345", false, 30.0f, F::Code128, "012345"},
    {26, "12345678901234567", true, 60.0f, F::Code128, "00123456789012345675"},
    {26, "00000000000000001", false, 60.0f, F::Code128, ""},
    {36, "1234567890123", true, 55.0f, F::Code128, "0112345678901231"},
    {36, "123456789012", true, 55.0f, F::Code128, ""},
    {24, "1234567890123456789012", true, 60.0f, F::Code128, "1234567890123456789012"},
    {7, "CODE-128 A", true, 50.0f, F::Code128, "CODE-128 A"},
    {7, "TAB\tCR\r", true, 50.0f, F::Code128, "TAB\tCR\r"},  // control characters by their set A values
    {7, "Ab", true, 30.0f, F::Code128, "A"},  // lower case is not in set A: left out, check still right
    {8, "Code 128 b!", true, 50.0f, F::Code128, "Code 128 b!"},
    {8, "AB", false, 25.0f, F::Code128, "AB"},
    {9, "123", true, 25.0f, F::Code128, "0123"},
    {9, "12345678901234", false, 40.0f, F::Code128, "12345678901234"},
    {37, "991234567812345678", true, 50.0f, F::Code128, "991234567812345678"},
};

std::string expectedOf(const DecodeCase& c) {
    if (!c.expected.empty()) return c.expected;
    switch (c.code) {
        case 31:
            return c.data + computeUpcECheck(c.data);
        case 33:
            return "1" + c.data + computeUpcE0E1Check(c.data, '1');
        case 26:
            return "00" + c.data + computeMod10CheckDigit(c.data);
        case 36:
            return "01" + c.data + computeMod10CheckDigit(c.data);
        default:
            return {};
    }
}

// zxing reports a GS1 symbol's FNC1 separators as GS characters; none of the
// fixed-length numbers here has one.
std::string withoutGroupSeparators(std::string s) {
    std::erase(s, '\x1d');
    return s;
}

TEST(Decode, EverySymbologyAtZeroAndNinetyDegrees) {
    for (const DecodeCase& c : kCases) {
        for (int rotation : {0, 90}) {
            BarcodeObject o = testing::makeBarcode(c.code, c.data, c.check);
            o.rotation = rotation;
            o.backgroundColour = 0xFFFFFF;
            const Decoded d = drawAndDecode(o, c.lengthMm, c.format);
            EXPECT_TRUE(d.found) << c.code << " " << c.data << " at " << rotation;
            EXPECT_EQ(withoutGroupSeparators(d.text), expectedOf(c))
                << c.code << " " << c.data << " at " << rotation;
        }
    }
}

TEST(Decode, TextAboveAndTurnedSymbolsStillRead) {
    BarcodeObject o = testing::makeBarcode(12, "692034571862");
    o.textAbove = true;
    for (int rotation : {180, 270}) {
        o.rotation = rotation;
        const Decoded d = drawAndDecode(o, 37.29f, F::EAN13);
        EXPECT_EQ(d.text, "6920345718627") << rotation;
    }
    BarcodeObject c = testing::makeBarcode(8, "Pelvanto 128");
    c.rotation = 270;
    EXPECT_EQ(drawAndDecode(c, 50.0f, F::Code128).text, "Pelvanto 128");
}

}  // namespace
}  // namespace pelvanto
