/*
 * Builds PostNet and Planet symbols as bar states: a full frame bar, five states for each digit of
 * the data and its digit-sum check, then a closing frame bar. Both symbologies share one builder
 * and one check routine and differ only in the pattern table passed in. The drawers hand the
 * states to the shared bar-state layout together with the text.
 */
#include "barcode/postnet_planet.h"

#include "barcode/code39.h"
#include "barcode/four_state.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr const char* kPostNetPatterns[10] = {"11000", "00011", "00101", "00110", "01001",
                                              "01010", "01100", "10001", "10010", "10100"};
constexpr const char* kPlanetPatterns[10] = {"00111", "11100", "11010", "11001", "10110",
                                             "10101", "10011", "01110", "01101", "01011"};

inline bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Only a one-character digit is accepted; any other text, the empty one included, gets the empty
// pattern.
std::string lookupIn(const char* const* table, const std::string& character) {
    if (character.size() != 1 || !isDigit(static_cast<unsigned char>(character[0]))) return {};
    return table[character[0] - '0'];
}

// Frame bar, five bars per digit of data and check, frame bar; "F" tall, "T" short.
Symbol buildHeightModulated(const BarcodeObject& object, const char* const* table) {
    // The check digit is appended whatever the object's checkDigit says, and it stays in the shown
    // text. Example: five data digits give 6 × 5 + 2 = 32 bars.
    const std::string text = object.barcodeData + computePostNetCheck(object.barcodeData);
    Symbol symbol;
    symbol.states.reserve(5 * text.size() + 2);
    symbol.states.push_back('F');
    for (unsigned char c : text) {
        // A non-digit adds no bars but remains in the text.
        if (!isDigit(c)) continue;
        for (const char* p = table[c - '0']; *p; ++p) symbol.states.push_back(*p == '1' ? 'F' : 'T');
    }
    symbol.states.push_back('F');
    symbol.text = groupedBarcodeText(object, text);
    return symbol;
}

}  // namespace

std::string lookupPostNetPattern(const std::string& character) {
    return lookupIn(kPostNetPatterns, character);
}
std::string lookupPlanetPattern(const std::string& character) { return lookupIn(kPlanetPatterns, character); }

std::string computePostNetCheck(const std::string& data) {
    int sum = 0;
    for (unsigned char c : data)
        if (isDigit(c)) sum += c - '0';
    const int r = sum % 10;
    // Example "12345": the sum is 15, r is 5 and the check is "5". A sum ending in 0 gives "0"
    // rather than "10".
    return std::string(1, static_cast<char>('0' + (r == 0 ? 0 : 10 - r)));
}

Symbol buildPostNet(const BarcodeObject& object) { return buildHeightModulated(object, kPostNetPatterns); }
Symbol buildPlanet(const BarcodeObject& object) { return buildHeightModulated(object, kPlanetPatterns); }

void drawPostNet(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
    drawBarStateWithText(surface, object, buildPostNet(object), BarBox{x1, y1, x2, y2},
                         uniformInsets(2, 2, 4), true);
}

void drawPlanet(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    drawBarStateWithText(surface, object, buildPlanet(object), BarBox{x1, y1, x2, y2}, uniformInsets(2, 2, 4),
                         true);
}

}  // namespace pelvanto
