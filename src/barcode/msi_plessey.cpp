/*
 * Encodes digits as MSI Plessey. Each digit's 12-module pattern goes between the start and stop
 * patterns, optionally followed by the Luhn check digit, and the module text becomes the Symbol's
 * widths. Non-digits draw no bars but stay in the shown text.
 */
#include "barcode/msi_plessey.h"

#include "barcode/code39.h"
#include "barcode/frame.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr const char* kMsiPatterns[10] = {"100100100100", "100100100110", "100100110100", "100100110110",
                                          "100110100100", "100110100110", "100110110100", "100110110110",
                                          "110100100100", "110100100110"};

inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string lookupMsiPattern(const std::string& character) {
    // Only a one-character digit has a pattern; "12" or the empty text gets the empty text.
    if (character.size() != 1 || !isDigit(static_cast<unsigned char>(character[0]))) return {};
    return kMsiPatterns[character[0] - '0'];
}

std::string computeMsiCheck(const std::string& data, int /*mode*/) {
    // Every caller uses the one mode: Luhn's mod 10. Only the digits are in
    // the symbol, so only they count and take positions, as a reader sees them.
    int sum = 0;
    int position = 1;
    for (auto it = data.rbegin(); it != data.rend(); ++it) {
        const unsigned char c = static_cast<unsigned char>(*it);
        if (!isDigit(c)) continue;
        const int v = c - '0';
        // Position 1 is the rightmost digit, so it and every second digit to its left are doubled
        // and the digits of the product summed. Example "1234": 8 + 3 + 4 + 1 = 16, check (10 - 6)
        // % 10 = 4.
        if (position % 2 == 1) {
            const int d = 2 * v;
            sum += d / 10 + d % 10;
        } else {
            sum += v;
        }
        ++position;
    }
    // The outer % 10 turns a sum already divisible by 10 into "0" rather than a two-digit value.
    return std::string(1, static_cast<char>('0' + (10 - sum % 10) % 10));
}

Symbol buildMsiPlessey(const BarcodeObject& object) {
    std::string encoded = object.barcodeData;
    if (object.checkDigit) encoded += computeMsiCheck(object.barcodeData, 0);
    std::string modules = "110";
    // Each digit takes 12 modules, plus 3 for the start and 4 for the stop.
    modules.reserve(12 * encoded.size() + 7);
    for (unsigned char c : encoded)
        if (isDigit(c)) modules += kMsiPatterns[c - '0'];
    modules += "1001";
    Symbol symbol;
    appendModulesAsWidths(symbol, modules);
    symbol.text = groupedBarcodeText(object, object.barcodeData);  // the check digit is never shown
    return symbol;
}

void drawMsiPlessey(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2) {
    drawLinearSymbol(surface, object, buildMsiPlessey(object), BarBox{x1, y1, x2, y2},
                     uniformInsets(3, 3, object.checkDigit ? 15 : 7));
}

}  // namespace pelvanto
