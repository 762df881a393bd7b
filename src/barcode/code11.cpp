/*
 * Encodes Code 11 as a string of modules ("1" bar, "0" space) and turns it into element widths.
 * The data, optionally followed by one or two weighted mod-11 checks, sits between fixed start and
 * stop patterns, and a one-module gap follows each data byte. Characters other than digits and "-"
 * add no bars and take no check weight, but they stay in the shown text.
 */
#include "barcode/code11.h"

#include "barcode/code39.h"
#include "barcode/frame.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr const char* kCode11Patterns[11] = {"101011",  "1101011", "1001011", "1100101", "1011011", "1101101",
                                             "1001101", "1010011", "1101001", "110101",  "101101"};

// Value 0-10 of a Code 11 character, -1 for anything else.
inline int valueOf(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    return c == '-' ? 10 : -1;
}

}  // namespace

std::string lookupCode11Pattern(const std::string& character) {
    if (character.size() != 1) return {};
    const int v = valueOf(static_cast<unsigned char>(character[0]));
    return v < 0 ? std::string() : std::string(kCode11Patterns[v]);
}

std::string computeCode11WeightedCheck(const std::string& text, bool kCheck) {
    const int cycle = kCheck ? 9 : 10;
    long sum = 0;
    int weight = 1;
    // Weights count from the rightmost character: 1, 2, ... up to cycle, then start again at 1.
    // For "123" the C check is 3*1 + 2*2 + 1*3 = 10, which gives "-".
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const int v = valueOf(static_cast<unsigned char>(*it));
        // Characters outside the set are not in the symbol: no value, no weight.
        if (v < 0) continue;
        sum += static_cast<long>(weight) * v;
        weight = weight == cycle ? 1 : weight + 1;
    }
    const int r = static_cast<int>(sum % 11);
    return r == 10 ? std::string("-") : std::string(1, static_cast<char>('0' + r));
}

std::string computeCode11Checks(const std::string& data) {
    std::string s;
    s.reserve(data.size());
    // Spaces are dropped before the checks, so they never shift the weights.
    for (char c : data)
        if (c != ' ') s.push_back(c);
    std::string checks = computeCode11WeightedCheck(s, false);
    // K is added only when ten or more characters remain. It is taken over the data followed by
    // its C check.
    if (s.size() >= 10) checks += computeCode11WeightedCheck(s + checks, true);
    return checks;
}

Symbol buildCode11(const BarcodeObject& object) {
    std::string encoded = object.barcodeData;
    if (object.checkDigit) encoded += computeCode11Checks(object.barcodeData);
    // The start character plus its one-module gap. The stop added at the end has no gap after it.
    std::string modules = "10110010";
    modules.reserve(8 + 8 * encoded.size() + 7);
    for (unsigned char c : encoded) {
        const int v = valueOf(c);
        if (v >= 0) modules += kCode11Patterns[v];
        // This gap follows every byte of encoded, whether or not the byte drew a pattern.
        modules += '0';
    }
    modules += "1011001";
    Symbol symbol;
    appendModulesAsWidths(symbol, modules);
    symbol.text = groupedBarcodeText(object, encoded);
    return symbol;
}

void drawCode11(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    drawLinearSymbol(surface, object, buildCode11(object), BarBox{x1, y1, x2, y2}, uniformInsets(7, 7, 14));
}

}  // namespace pelvanto
