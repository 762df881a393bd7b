/*
 * Builds Code 93 and Code 93 Extended symbols and answers the table lookups for their characters.
 * One table set, built on first use, maps the 43 data bytes to values 0-42 and, for the full-ASCII
 * form, adds four one-byte shift symbols with values 43-46. It also expands each code below 128
 * into one or two symbols. Both build paths turn the data into a value list: dataValues drops
 * bytes outside the set, while extendedValues expands each byte. symbolOfValues then adds the C
 * and K checks and turns the whole run of modules into widths, and the shown text is the typed
 * data, grouped.
 */
#include "barcode/code93.h"

#include <array>
#include <vector>

#include "barcode/code39.h"
#include "barcode/frame.h"
#include "core/records.h"

namespace pelvanto {

namespace {

// Values 0-42 in order; 43-46 are the shift symbols ($) (%) (/) (+).
constexpr char kCode93Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// These are in value order 43-46 and are used only for the check-text form read and written by
// code93CharToValue and code93ValueToChar.
constexpr const char* kShiftTexts[4] = {"($)", "(%)", "(/)", "(+)"};
// The one-byte forms are in the same order. They are absent from kCode93Chars, so only
// extendedValue gives them a value.
constexpr char kShiftBytes[4] = {'!', '@', '#', '&'};
// Each pattern is nine modules of "1" (bar) and "0" (space), indexed by value 0-46.
constexpr const char* kCode93Patterns[47] = {
    "100010100", "101001000", "101000100", "101000010", "100101000", "100100100", "100100010", "101010000",
    "100010010", "100001010", "110101000", "110100100", "110100010", "110010100", "110010010", "110001010",
    "101101000", "101100100", "101100010", "100110100", "100011010", "101011000", "101001100", "101000110",
    "100101100", "100010110", "110110100", "110110010", "110101100", "110100110", "110010110", "110011010",
    "101101100", "101100110", "100110110", "100111010", "100101110", "111010100", "111010010", "111001010",
    "101101110", "101110110", "110101110", "100100110", "111011010", "111010110", "100110010"};
constexpr const char* kCode93StartStop = "101011110";

struct Code93Tables {
    std::array<signed char, 256> value{};          // data characters, one byte
    // This is value plus the four shift bytes, so a shift byte reads -1 as data but 43-46 as a
    // symbol.
    std::array<signed char, 256> extendedValue{};  // one-byte symbol form
    std::array<std::array<char, 3>, 128> expansion{};
    Code93Tables() {
        value.fill(-1);
        for (int v = 0; v < 43; ++v)
            value[static_cast<unsigned char>(kCode93Chars[v])] = static_cast<signed char>(v);
        // The copy is made before the shift bytes are added, so value stays limited to the 43 data
        // characters.
        extendedValue = value;
        for (int k = 0; k < 4; ++k)
            extendedValue[static_cast<unsigned char>(kShiftBytes[k])] = static_cast<signed char>(43 + k);
        // These names must match kShiftBytes in order, so that each expansion symbol gets the
        // right value through extendedValue.
        const char dollar = '!', percent = '@', slash = '#', plus = '&';
        auto pair = [&](int c, char shift, char letter) { expansion[c] = {shift, letter, 0}; };
        // Every entry is cleared first, so any code the loops below skip expands to nothing.
        for (auto& e : expansion) e = {0, 0, 0};
        pair(0, percent, 'U');
        for (int c = 1; c <= 26; ++c) pair(c, dollar, static_cast<char>('A' + c - 1));
        for (int c = 27; c <= 31; ++c) pair(c, percent, static_cast<char>('A' + c - 27));
        expansion[32] = {' ', 0, 0};
        for (int c = 33; c <= 47; ++c) pair(c, slash, static_cast<char>('A' + c - 33));
        for (int c = 48; c <= 57; ++c) expansion[c] = {static_cast<char>(c), 0, 0};
        pair(58, slash, 'Z');
        for (int c = 59; c <= 63; ++c) pair(c, percent, static_cast<char>('F' + c - 59));
        pair(64, percent, 'V');
        for (int c = 65; c <= 90; ++c) expansion[c] = {static_cast<char>(c), 0, 0};
        for (int c = 91; c <= 95; ++c) pair(c, percent, static_cast<char>('K' + c - 91));
        pair(96, percent, 'W');
        for (int c = 97; c <= 122; ++c) pair(c, plus, static_cast<char>('A' + c - 97));
        for (int c = 123; c <= 127; ++c) pair(c, percent, static_cast<char>('P' + c - 123));
    }
};

const Code93Tables& tables() {
    static const Code93Tables t;
    return t;
}

// C and K over a sequence of symbol values (weights counted from the right).
void checkValues(const std::vector<int>& values, int& c, int& k) {
    long sum = 0;
    const size_t n = values.size();
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<long>(values[n - 1 - i]) * static_cast<long>(i % 20 + 1);
    c = static_cast<int>(sum % 47);
    sum = c;  // C has weight 1 in K
    for (size_t i = 0; i < n; ++i)
        sum += static_cast<long>(values[n - 1 - i]) * static_cast<long>((i + 1) % 15 + 1);
    k = static_cast<int>(sum % 47);
}

// Values of the bytes the symbol encodes; the others are not in the symbol
// and so stay out of both checks.
std::vector<int> dataValues(const std::string& data) {
    std::vector<int> values;
    values.reserve(data.size());
    const auto& t = tables();
    // Bytes without a data value, including the shift bytes, are skipped, so they count in neither
    // the symbol nor the checks.
    for (unsigned char ch : data)
        if (t.value[ch] >= 0) values.push_back(t.value[ch]);
    return values;
}

std::vector<int> extendedValues(const std::string& data) {
    std::vector<int> values;
    values.reserve(data.size() * 2);
    const auto& t = tables();
    for (unsigned char ch : data) {
        // Bytes above 127 are dropped from the symbol and from both checks.
        if (ch >= 128) continue;
        for (char s : t.expansion[ch]) {
            if (s == 0) break;
            // Each expansion symbol is a data character or a shift byte, so it reads as a value
            // 0-46 through extendedValue.
            values.push_back(t.extendedValue[static_cast<unsigned char>(s)]);
        }
    }
    return values;
}

// Start, the symbols, C, K, stop and the termination bar.
Symbol symbolOfValues(const std::vector<int>& values) {
    int c = 0, k = 0;
    checkValues(values, c, k);
    std::string modules;
    // This covers nine modules for each value, plus start, C, K and stop (the 4), plus the
    // termination bar.
    modules.reserve(9 * (values.size() + 4) + 1);
    modules += kCode93StartStop;
    for (int v : values) modules += kCode93Patterns[v];
    modules += kCode93Patterns[c];
    modules += kCode93Patterns[k];
    modules += kCode93StartStop;
    modules += '1';
    Symbol symbol;
    symbol.widths.reserve(6 * (values.size() + 4) + 1);
    // The whole run of "1"/"0" modules is handed over at once, so neighbouring modules of the same
    // kind join into one width.
    appendModulesAsWidths(symbol, modules);
    return symbol;
}

std::string shownText(const BarcodeObject& object) {
    // This is the data as typed, grouped. It shows neither the expansion nor the C and K checks.
    std::string t = groupedBarcodeText(object, object.barcodeData);
    if (object.showStartStop) t = "*" + t + "*";
    return t;
}

}  // namespace

int code93CharToValue(const std::string& character) {
    // A single byte reads through the data table, so a shift byte such as "!" gives -1 here. A
    // longer text matches only one of the four shift texts.
    if (character.size() == 1) return tables().value[static_cast<unsigned char>(character[0])];
    for (int k = 0; k < 4; ++k)
        if (character == kShiftTexts[k]) return 43 + k;
    return -1;
}

std::string code93ValueToChar(int value) {
    if (value < 0 || value > 46) return {};
    // Values 43-46 come back as three-character texts, while 0-42 come back as single characters.
    if (value >= 43) return kShiftTexts[value - 43];
    return std::string(1, kCode93Chars[value]);
}

std::string lookupCode93Pattern(const std::string& character) {
    // "*" is tested first because it has no value of its own.
    if (character == "*") return kCode93StartStop;
    const int v = code93CharToValue(character);
    return v < 0 ? std::string() : std::string(kCode93Patterns[v]);
}

int code93ExtendedCharToValue(const std::string& symbol) {
    if (symbol.size() != 1) return -1;
    // Only one byte can match; the shift bytes read 43-46 through extendedValue.
    return tables().extendedValue[static_cast<unsigned char>(symbol[0])];
}

std::string code93ExtendedValueToChar(int value) {
    if (value < 0 || value > 46) return {};
    if (value >= 43) return std::string(1, kShiftBytes[value - 43]);
    return std::string(1, kCode93Chars[value]);
}

std::string expandCode93ExtendedChar(const std::string& character) {
    if (character.size() != 1) return {};
    const auto ch = static_cast<unsigned char>(character[0]);
    // Codes 128-255 have no entry and return empty before the table is indexed.
    if (ch >= 128) return {};
    std::string out;
    for (char s : tables().expansion[ch]) {
        if (s == 0) break;
        out.push_back(s);
    }
    return out;
}

// A pair's two patterns are joined directly with no gap, giving 18 modules. A byte with no entry
// gives the empty text.
std::string lookupCode93ExtendedPatterns(const std::string& character) {
    std::string out;
    for (char s : expandCode93ExtendedChar(character))
        out += kCode93Patterns[code93ExtendedCharToValue(std::string(1, s))];
    return out;
}

std::string computeCode93Checks(const std::string& data) {
    int c = 0, k = 0;
    checkValues(dataValues(data), c, k);
    // Each check value 43-46 becomes a three-character shift text, so the result runs from 2 to 6
    // characters.
    return code93ValueToChar(c) + code93ValueToChar(k);
}

std::string computeCode93ExtendedChecks(const std::string& data) {
    int c = 0, k = 0;
    checkValues(extendedValues(data), c, k);
    // Unlike computeCode93Checks, this returns the two 9-module patterns joined, 18 modules, and
    // not characters.
    return std::string(kCode93Patterns[c]) + kCode93Patterns[k];
}

Symbol buildCode93(const BarcodeObject& object) {
    Symbol symbol = symbolOfValues(dataValues(object.barcodeData));
    symbol.text = shownText(object);
    return symbol;
}

Symbol buildCode93Extended(const BarcodeObject& object) {
    Symbol symbol = symbolOfValues(extendedValues(object.barcodeData));
    symbol.text = shownText(object);
    return symbol;
}

void drawCode93(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    // Code 93 passes zero insets, so the text is placed against the box.
    drawLinearSymbol(surface, object, buildCode93(object), BarBox{x1, y1, x2, y2}, uniformInsets(0, 0, 0));
}

void drawCode93Extended(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2) {
    drawLinearSymbol(surface, object, buildCode93Extended(object), BarBox{x1, y1, x2, y2},
                     uniformInsets(0, 0, 0));
}

}  // namespace pelvanto
