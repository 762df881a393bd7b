/*
 * Encodes the 2-of-5 family as strings of modules ("1" is bar, "0" is space) and turns them into a
 * Symbol with appendModulesAsWidths. The human-readable text is grouped from the same digits the
 * bars carry. Check digits are appended before encoding, so the bars and the text agree. Each draw
 * function builds its symbol, draws the bars and then, if showText is 1, places the text using a
 * symbology-specific inset.
 */
#include "barcode/two_of_five.h"

#include "barcode/eanupc.h"
#include "barcode/frame.h"
#include "barcode/text_grouping.h"
#include "core/records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Indexed by digit value; each pattern has five elements, exactly two of them wide.
const char* const kWidthPatterns[10] = {"NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
                                        "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"};
// Seven modules per digit, bar first.
const char* const kMatrixPatterns[10] = {"1011001", "1101011", "1001011", "1100101", "1011011",
                                         "1101101", "1001101", "1010011", "1101001", "1001001"};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string lookup2of5WidthPattern(char c) { return isDigit(c) ? kWidthPatterns[c - '0'] : ""; }

std::string lookupMatrix2of5Pattern(char c) { return isDigit(c) ? kMatrixPatterns[c - '0'] : ""; }

std::string encodeIndustrial2of5Digits(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() * 12);
    for (char c : digits) {
        if (!isDigit(c)) continue;
        // Each bar is followed by a narrow space. With two wide bars and three narrow ones, every
        // digit takes 2×3+3×2 = 12 modules, matching the reserve. Non-digits contribute nothing.
        for (const char* p = kWidthPatterns[c - '0']; *p; ++p) out += *p == 'W' ? "110" : "10";
    }
    return out;
}

std::string interleaveDigitPairs(const std::string& digits) {
    std::string t = digits;
    // An odd count gets a leading zero so every digit has a partner: "123" becomes "0123".
    if (t.size() % 2 == 1) t.insert(t.begin(), '0');
    std::string out;
    out.reserve(t.size() * 7);
    // The first digit of each pair sets the bar widths and the second sets the spaces between
    // them. Wide is 2 modules and narrow is 1, so each pair takes 7 bar modules plus 7 space
    // modules.
    for (size_t i = 0; i + 1 < t.size(); i += 2) {
        std::string bars = lookup2of5WidthPattern(t[i]);
        std::string spaces = lookup2of5WidthPattern(t[i + 1]);
        for (size_t e = 0; e < bars.size(); ++e) {
            out += bars[e] == 'W' ? "11" : "1";
            if (e < spaces.size()) out += spaces[e] == 'W' ? "00" : "0";
        }
    }
    return out;
}

std::string computeOpcCheckDigit(const std::string& digits) {
    // Only digits are encoded, so only digits take a position.
    int total = 0;
    size_t i = 0;
    for (char c : digits) {
        if (!isDigit(c)) continue;
        const int v = c - '0';
        // Positions 0, 2, 4… are doubled and their digits summed. For "12": 1×2 = 2, plus 2, gives
        // 4, so r is 4 and the check digit is 6.
        if (i++ % 2 == 0) {
            int d = v * 2;
            total += d / 10 + d % 10;
        } else {
            total += v;
        }
    }
    int r = total % 10;
    return std::string(1, static_cast<char>('0' + (r == 0 ? 0 : 10 - r)));
}

std::string completeInterleavedData(const std::string& data, bool checkDigit, bool opc) {
    // A stray character in a pair would drop its partner digit or leave five
    // bars without spaces: the symbol would read as other data or not at all.
    std::string f;
    f.reserve(data.size() + 2);
    for (char c : data)
        if (isDigit(c)) f += c;
    if (checkDigit) {
        // Example: "1234" is padded to "01234", then the check digit makes the count even. An odd
        // count such as "123" plus its check digit is already even, so the final padding only
        // matters without a check digit.
        if (f.size() % 2 == 0) f.insert(f.begin(), '0');
        f += opc ? computeOpcCheckDigit(f) : computeMod10CheckDigit(f);
    }
    if (f.size() % 2 == 1) f.insert(f.begin(), '0');
    return f;
}

namespace {

std::string withMod10(const BarcodeObject& object) {
    std::string d = object.barcodeData;
    // Industrial and Matrix take the data as entered, without filtering out non-digits, before the
    // check digit is appended.
    if (object.checkDigit != 0) d += computeMod10CheckDigit(d);
    return d;
}

Symbol interleavedSymbol(const std::string& f) {
    Symbol symbol;
    // The start guard "1010" and the stop guard "1101" frame the interleaved pairs.
    appendModulesAsWidths(symbol, "1010" + interleaveDigitPairs(f) + "1101");
    return symbol;
}

void drawLinear(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol, const BarBox& box,
                float inset) {
    // The value returned by the bar drawing is handed to the text placement. The text is drawn
    // only when showText is exactly 1.
    float m = drawSymbolBars(surface, object, symbol, box);
    if (object.showText == 1)
        placeBarcodeText(surface, object, symbol.text, m, box, uniformInsets(inset, inset, 2 * inset));
}

}  // namespace

Symbol buildIndustrial2of5(const BarcodeObject& object) {
    std::string d = withMod10(object);
    Symbol symbol;
    appendModulesAsWidths(symbol, "11011010" + encodeIndustrial2of5Digits(d) + "11010110");
    // groupText takes d by reference and may replace it with its half-width form. The modules have
    // already been built from d at this point.
    symbol.text = groupText(d, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

Symbol buildMatrix2of5(const BarcodeObject& object) {
    std::string d = withMod10(object);
    std::string modules = "11101010";
    modules.reserve(16 + d.size() * 8);
    for (char c : d) {
        if (isDigit(c)) modules += kMatrixPatterns[c - '0'];
        // Every character, digit or not, adds one space module; a non-digit adds only that space.
        modules += '0';
    }
    modules += "1110101";
    Symbol symbol;
    appendModulesAsWidths(symbol, modules);
    symbol.text = groupText(d, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

Symbol buildInterleaved2of5(const BarcodeObject& object) {
    std::string f = completeInterleavedData(object.barcodeData, object.checkDigit != 0, false);
    Symbol symbol = interleavedSymbol(f);
    symbol.text = groupText(f, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

Symbol buildOpc(const BarcodeObject& object) {
    std::string f = completeInterleavedData(object.barcodeData, object.checkDigit != 0, true);
    Symbol symbol = interleavedSymbol(f);
    // The carried digits are first hyphenated 5-4-1, so "1234567890" becomes "12345-6789-0". The
    // user's own grouping is then applied on top of that text.
    std::string hyphenated = groupText(f, 1, "-", "5,4,1");
    symbol.text = groupText(hyphenated, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

void drawIndustrial2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2) {
    // The insets differ per symbology: 8 here, 4 for Interleaved and OPC, 7 for Matrix.
    drawLinear(surface, object, buildIndustrial2of5(object), BarBox{x1, y1, x2, y2}, 8);
}

void drawInterleaved2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2) {
    drawLinear(surface, object, buildInterleaved2of5(object), BarBox{x1, y1, x2, y2}, 4);
}

void drawOpc(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2) {
    drawLinear(surface, object, buildOpc(object), BarBox{x1, y1, x2, y2}, 4);
}

void drawMatrix2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2) {
    drawLinear(surface, object, buildMatrix2of5(object), BarBox{x1, y1, x2, y2}, 7);
}

}  // namespace pelvanto
