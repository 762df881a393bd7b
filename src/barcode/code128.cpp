/*
 * Implements Code 128: the widths of values 0-106, lookups from characters or names to values and
 * module patterns, the mod-103 check, and the symbol builders. buildCode128Set is the common path.
 * It pads set C data to an even length and turns the data into values of one code set, never
 * switching sets. It then puts the start value first, adds the check value and expands everything,
 * plus the stop, into element widths. buildCode128 keeps its last result per thread, and the
 * drawers draw the bars before placing the text with the Code 128 insets.
 */
#include "barcode/code128.h"

#include <array>
#include <cstring>

#include "barcode/text_grouping.h"
#include "core/records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Bar and space widths of the published symbol characters, values 0-106
// (106 with its final two-module bar).
const char* const kWidths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

const char* const kNames[12] = {"del",    "Fnc 3", "Fnc2",    "Shift",   "Code C",  "Fnc 4",
                                "Code A", "Fnc 1", "Start A", "Start B", "Start C", "Stop"};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string lookupCode128ValuePattern(int value) {
    if (value < 0 || value > 106) return {};
    std::string out;
    out.reserve(13);
    bool bar = true;
    // Width digits alternate bar and space, starting with a bar. Value 0 "212222" becomes
    // "11011001100", 11 modules, and the stop "2331112" gives 13.
    for (const char* w = kWidths[value]; *w; ++w) {
        out.append(static_cast<size_t>(*w - '0'), bar ? '1' : '0');
        bar = !bar;
    }
    return out;
}

int lookupCode128Value(const std::string& key) {
    if (key.size() == 1) {
        unsigned char c = static_cast<unsigned char>(key[0]);
        // A single character is its set B value: " " is 0 and "~" is 94. So "5" names 21, not 5.
        if (c >= 32 && c <= 126) return c - 32;
        return -1;
    }
    // Two digits name the value they spell, 0-99.
    if (key.size() == 2 && isDigit(key[0]) && isDigit(key[1])) return (key[0] - '0') * 10 + (key[1] - '0');
    if (key.size() == 3 && key[0] == '1' && key[1] == '0' && key[2] >= '0' && key[2] <= '6')
        return 100 + (key[2] - '0');
    // The names take values 95-106 in table order: "Fnc 4" is 100 (kCode128CodeB) and "Stop" is
    // 106.
    for (int i = 0; i < 12; ++i)
        if (key == kNames[i]) return 95 + i;
    return -1;
}

std::string lookupCode128Pattern(const std::string& key) {
    return lookupCode128ValuePattern(lookupCode128Value(key));
}

std::string lookupCode128StartPattern(int codeSet) {
    return lookupCode128ValuePattern(codeSet == 1   ? kCode128StartB
                                     : codeSet == 2 ? kCode128StartC
                                                    : kCode128StartA);
}

std::vector<int> code128DataValues(const std::string& data, int codeSet) {
    std::vector<int> values;
    values.reserve(codeSet == 2 ? data.size() / 2 + 1 : data.size());
    if (codeSet == 2) {
        // Set C takes the text in pairs. A trailing odd digit is dropped, and so is any pair
        // holding a non-digit: "12a4" gives only 12.
        for (size_t i = 0; i + 1 < data.size(); i += 2)
            if (isDigit(data[i]) && isDigit(data[i + 1]))
                values.push_back((data[i] - '0') * 10 + (data[i + 1] - '0'));
        return values;
    }
    for (unsigned char c : data) {
        if (codeSet == 1) {
            if (c >= 32 && c <= 126) values.push_back(c - 32);
        } else {
            // Set A: bytes 32-95 map to 0-63 and control bytes 0-31 to 64-95, so a tab (9) gives
            // 73. Bytes from 96 up are dropped.
            if (c >= 32 && c <= 95)
                values.push_back(c - 32);
            else if (c < 32)
                values.push_back(c + 64);
        }
    }
    return values;
}

int code128CheckValue(const std::vector<int>& valuesFromStart) {
    if (valuesFromStart.empty()) return 0;
    // The start value and the first data value both have weight 1. Start B (104) and "A" (33) give
    // 137 % 103 = 34.
    long long sum = valuesFromStart[0];
    for (size_t i = 1; i < valuesFromStart.size(); ++i)
        sum += static_cast<long long>(valuesFromStart[i]) * static_cast<long long>(i);
    return static_cast<int>(sum % 103);
}

std::string computeCode128Check(std::string& data, int codeSet) {
    int set = codeSet == 1 ? 1 : codeSet == 2 ? 2 : 0;
    // Pads the caller's text in place, so the caller sees the same leading "0" the symbol encodes.
    if (set == 2 && data.size() % 2 == 1) data.insert(data.begin(), '0');
    std::vector<int> values{set == 0 ? kCode128StartA : set == 1 ? kCode128StartB : kCode128StartC};
    std::vector<int> dv = code128DataValues(data, set);
    values.insert(values.end(), dv.begin(), dv.end());
    return lookupCode128ValuePattern(code128CheckValue(values));
}

void appendCode128Widths(Symbol& symbol, const std::vector<int>& values) {
    symbol.widths.reserve(symbol.widths.size() + values.size() * 6 + 7);
    for (int v : values) {
        // Values outside 0-105 are skipped. The stop is always appended from the table.
        if (v < 0 || v > 105) continue;
        for (const char* w = kWidths[v]; *w; ++w) symbol.widths.push_back(static_cast<float>(*w - '0'));
    }
    for (const char* w = kWidths[kCode128Stop]; *w; ++w)
        symbol.widths.push_back(static_cast<float>(*w - '0'));
}

namespace {

// The encoded text of a code set (set C padded to an even length) and its symbol.
Symbol buildCode128Set(const std::string& data, int set, std::string& encodedText) {
    encodedText = data;
    // The padded text is handed back, so the shown text carries the leading "0" as well.
    if (set == 2 && encodedText.size() % 2 == 1) encodedText.insert(encodedText.begin(), '0');
    std::vector<int> values{set == 0 ? kCode128StartA : set == 1 ? kCode128StartB : kCode128StartC};
    std::vector<int> dv = code128DataValues(encodedText, set);
    values.insert(values.end(), dv.begin(), dv.end());
    // The check is computed over the start and data values and then appended after them.
    values.push_back(code128CheckValue(values));
    Symbol symbol;
    appendCode128Widths(symbol, values);
    return symbol;
}

int codeSetOf(const BarcodeObject& object) {
    return object.symbology == Symbology::Code128B ? 1 : object.symbology == Symbology::Code128C ? 2 : 0;
}

}  // namespace

InsetTable code128TextInsets() { return uniformInsets(11, 13, 24); }

Symbol buildCode128(const BarcodeObject& object) {
    // A label's fit check and its drawing build the same symbol: the last
    // one built is kept with what it was built from.
    struct Built {
        std::string data;
        int set = -1;
        bool grouped = false;
        std::string separator, rule;
        Symbol symbol;
    };
    // Per-thread cache keyed on every input the build reads: data, set and the three grouping
    // settings. It starts with set -1, which matches no call, so the first call always builds. A
    // hit returns the stored symbol.
    thread_local Built last;
    const int set = codeSetOf(object);
    if (last.set == set && last.grouped == object.showGrouped && last.data == object.barcodeData &&
        last.separator == object.groupSeparator && last.rule == object.groupRule)
        return last.symbol;
    std::string d;
    Symbol symbol = buildCode128Set(object.barcodeData, set, d);
    symbol.text = groupText(d, object.showGrouped, object.groupSeparator, object.groupRule);
    last =
        Built{object.barcodeData, set, object.showGrouped, object.groupSeparator, object.groupRule, symbol};
    return symbol;
}

Symbol buildSwissPostParcel(const BarcodeObject& object) {
    std::string d;
    Symbol symbol = buildCode128Set(object.barcodeData, 2, d);
    // The digits are first grouped 2, 2, 6, 8 with "." as the separator, and the object's own
    // grouping settings are then applied to that dotted text.
    std::string t1 = groupText(d, 1, ".", "2,2,6,8");
    symbol.text = groupText(t1, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

namespace {

void drawWithCode128Text(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                         const BarBox& box) {
    float m = drawSymbolBars(surface, object, symbol, box);
    // The bars are always drawn, but the text only when showText is 1; the value drawSymbolBars
    // returns is passed on to text placement.
    if (object.showText == 1) placeBarcodeText(surface, object, symbol.text, m, box, code128TextInsets());
}

}  // namespace

void drawCode128(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
    drawWithCode128Text(surface, object, buildCode128(object), BarBox{x1, y1, x2, y2});
}

void drawSwissPostParcel(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2) {
    drawWithCode128Text(surface, object, buildSwissPostParcel(object), BarBox{x1, y1, x2, y2});
}

}  // namespace pelvanto
