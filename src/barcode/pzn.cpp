/*
 * Builds PZN symbols. The data is fitted to six digits and given its mod-11 check, or a leading
 * "0" when there is no check, and a "-" goes in front. Each character's 12-module pattern plus a
 * one-module gap then goes between fixed start and stop patterns, and the shown text puts "PZN"
 * before the encoded characters.
 */
#include "barcode/pzn.h"

#include "barcode/code39.h"
#include "barcode/frame.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr const char* kPznPatterns[11] = {"101001101101", "110100101011", "101100101011", "110110010101",
                                          "101001101011", "110100110101", "101100110101", "101001011011",
                                          "110100101101", "101100101101", "100101011011"};

// Digits map to 0-9 and "-" maps to 10, the last table entry; -1 marks a character that has no
// pattern.
inline int patternIndex(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c == '-' ? 10 : -1;
}

// Exactly n characters: leading "0" for a shorter text, the tail cut off a longer one.
std::string fitTo(std::string text, size_t n) {
    if (text.size() < n) text.insert(0, n - text.size(), '0');
    text.resize(n);
    return text;
}

}  // namespace

std::string lookupPznPattern(const std::string& character) {
    if (character.size() != 1) return {};
    const int i = patternIndex(static_cast<unsigned char>(character[0]));
    return i < 0 ? std::string() : std::string(kPznPatterns[i]);
}

std::string computePznCheck(const std::string& digits) {
    long sum = 0;
    long weight = 2;
    // A character without a bar pattern is not encoded and takes no weight.
    for (unsigned char c : digits) {
        // Weights start at 2. A "-" takes a weight but adds nothing to the sum. Example "123456":
        // 2 + 6 + 12 + 20 + 30 + 42 = 112, and 112 % 11 = 2.
        if (patternIndex(c) < 0) continue;
        if (c >= '0' && c <= '9') sum += (c - '0') * weight;
        ++weight;
    }
    const int r = static_cast<int>(sum % 11);
    return r == 10 ? std::string("-") : std::string(1, static_cast<char>('0' + r));
}

std::string pznNumberText(const std::string& data, bool withCheck) {
    // Example: "1234567" is cut to "123456" and becomes "1234562". Without the check, the final
    // fit pads it to "0123456".
    std::string number = fitTo(data, 6);
    if (withCheck) number += computePznCheck(number);
    return fitTo(number, 7);
}

Symbol buildPzn(const BarcodeObject& object) {
    const std::string encoded = "-" + pznNumberText(object.barcodeData, object.checkDigit);
    std::string modules = "1001011011010";
    modules.reserve(13 + 13 * encoded.size() + 12);
    for (unsigned char c : encoded) {
        const int i = patternIndex(c);
        if (i >= 0) modules += kPznPatterns[i];
        // The gap module follows every character, even one that has no pattern.
        modules += '0';
    }
    modules += "100101101101";
    Symbol symbol;
    appendModulesAsWidths(symbol, modules);
    symbol.text = groupedBarcodeText(object, "PZN" + encoded);
    return symbol;
}

void drawPzn(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2) {
    drawLinearSymbol(surface, object, buildPzn(object), BarBox{x1, y1, x2, y2}, uniformInsets(16, 16, 32));
}

}  // namespace pelvanto
