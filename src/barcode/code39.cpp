/*
 * Builds Code 39 and Code 39 Extended symbols as lists of alternating bar and space widths, draws
 * them, and holds the element-pattern helpers that other symbologies reuse. One table set, built
 * on first use, maps each byte to its check value and its pattern and, below 128, to its
 * full-ASCII expansion. The build functions expand the data, may append the mod-43 check, and then
 * feed start, characters and stop through appendPatternWidths into appendElementWidth, which keeps
 * the width list alternating. The draw functions build the Symbol, draw its bars, and hand the
 * value that bar drawing returns on to the text placement.
 */
#include "barcode/code39.h"

#include <array>
#include <cmath>

#include "barcode/text_grouping.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The 43 characters in value order; "*" is the start/stop character.
constexpr char kCode39Chars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";
// Index v holds the nine-letter pattern of kCode39Chars[v], so the value table and the pattern
// table share one index.
constexpr const char* kCode39Patterns[43] = {
    "NnNwWnWnN", "WnNwNnNnW", "NnWwNnNnW", "WnWwNnNnN", "NnNwWnNnW", "WnNwWnNnN", "NnWwWnNnN", "NnNwNnWnW",
    "WnNwNnWnN", "NnWwNnWnN", "WnNnNwNnW", "NnWnNwNnW", "WnWnNwNnN", "NnNnWwNnW", "WnNnWwNnN", "NnWnWwNnN",
    "NnNnNwWnW", "WnNnNwWnN", "NnWnNwWnN", "NnNnWwWnN", "WnNnNnNwW", "NnWnNnNwW", "WnWnNnNwN", "NnNnWnNwW",
    "WnNnWnNwN", "NnWnWnNwN", "NnNnNnWwW", "WnNnNnWwN", "NnWnNnWwN", "NnNnWnWwN", "WwNnNnNnW", "NwWnNnNnW",
    "WwWnNnNnN", "NwNnWnNnW", "WwNnWnNnN", "NwWnWnNnN", "NwNnNnWnW", "WwNnNnWnN", "NwWnNnWnN", "NwNwNwNnN",
    "NwNwNnNwN", "NwNnNwNwN", "NnNwNwNwN"};
// Used for the "*" lookup and at both ends of every symbol that appendCode39Body writes.
constexpr const char* kCode39StartStop = "NwNnWnWnN";

// Three byte-indexed tables. A byte outside the 43-character set has value -1 and a null pattern,
// except "*", which has a pattern but still value -1. An expansion entry ends at its first 0.
struct Code39Tables {
    std::array<signed char, 256> value{};
    std::array<const char*, 256> pattern{};
    // Full-ASCII expansion of codes 0-127: one or two Code 39 characters.
    std::array<std::array<char, 3>, 128> expansion{};
    // The defaults are filled first and then overwritten. "*" gets its pattern after the loop
    // because it is not in kCode39Chars, so its value stays -1.
    Code39Tables() {
        value.fill(-1);
        pattern.fill(nullptr);
        for (int v = 0; v < 43; ++v) {
            auto c = static_cast<unsigned char>(kCode39Chars[v]);
            value[c] = static_cast<signed char>(v);
            pattern[c] = kCode39Patterns[v];
        }
        pattern[static_cast<unsigned char>('*')] = kCode39StartStop;
        // Every entry keeps a trailing 0, and single-character entries are padded with 0 too, so
        // readers can stop at the first 0.
        auto pair = [&](int code, char shift, char letter) { expansion[code] = {shift, letter, 0}; };
        for (int c = 0; c < 128; ++c) expansion[c] = {0, 0, 0};
        // For example, code 1 becomes "$A" and code 97 ("a") becomes "+A".
        pair(0, '%', 'U');
        for (int c = 1; c <= 26; ++c) pair(c, '$', static_cast<char>('A' + c - 1));
        for (int c = 27; c <= 31; ++c) pair(c, '%', static_cast<char>('A' + c - 27));
        expansion[32] = {' ', 0, 0};
        for (int c = 33; c <= 44; ++c) pair(c, '/', static_cast<char>('A' + c - 33));
        expansion[45] = {'-', 0, 0};
        expansion[46] = {'.', 0, 0};
        pair(47, '/', 'O');
        for (int c = 48; c <= 57; ++c) expansion[c] = {static_cast<char>(c), 0, 0};
        pair(58, '/', 'Z');
        for (int c = 59; c <= 63; ++c) pair(c, '%', static_cast<char>('F' + c - 59));
        pair(64, '%', 'V');
        for (int c = 65; c <= 90; ++c) expansion[c] = {static_cast<char>(c), 0, 0};
        for (int c = 91; c <= 95; ++c) pair(c, '%', static_cast<char>('K' + c - 91));
        pair(96, '%', 'W');
        for (int c = 97; c <= 122; ++c) pair(c, '+', static_cast<char>('A' + c - 97));
        for (int c = 123; c <= 127; ++c) pair(c, '%', static_cast<char>('P' + c - 123));
    }
};

// The function-local static is built on the first call, and C++ makes that initialisation
// thread-safe. Every lookup in this file shares it.
const Code39Tables& tables() {
    static const Code39Tables t;
    return t;
}

// Returns null for any byte without a pattern, and callers test for that.
inline const char* patternOf(unsigned char c) { return tables().pattern[c]; }

// Code 39 characters of the full-ASCII form of a text, bytes above 127 left out.
std::string expandCode39Extended(const std::string& data) {
    std::string out;
    // Each expansion has at most two characters, so twice the input size is the most this can
    // need.
    out.reserve(data.size() * 2);
    const auto& t = tables();
    for (unsigned char c : data) {
        // Bytes above 127 are dropped here. buildCode39Extended keeps a gap for them instead.
        if (c >= 128) continue;
        for (char e : t.expansion[c]) {
            if (e == 0) break;
            out.push_back(e);
        }
    }
    return out;
}

// Start, each Code 39 character followed by its narrow gap, stop. A character
// without a pattern leaves only its gap.
void appendCode39Body(Symbol& symbol, const std::string& characters, float ratio) {
    // The start pattern ends in a bar, so the narrow gap after it opens a new space element.
    appendPatternWidths(symbol, kCode39StartStop, ratio);
    appendElementWidth(symbol, false, 1);
    for (unsigned char c : characters) {
        // A character with no pattern adds only its gap, and that gap merges into the previous
        // one. For example, an unknown byte between two characters leaves a 2-module space.
        if (const char* p = patternOf(c)) appendPatternWidths(symbol, p, ratio);
        appendElementWidth(symbol, false, 1);
    }
    appendPatternWidths(symbol, kCode39StartStop, ratio);
}

}  // namespace

// Only a one-byte text can match; a longer or empty text returns empty.
std::string lookupCode39Pattern(const std::string& character) {
    if (character.size() != 1) return {};
    const char* p = patternOf(static_cast<unsigned char>(character[0]));
    return p ? std::string(p) : std::string();
}

int code39CharToValue(const std::string& character) {
    if (character.size() != 1) return -1;
    // The signed char widens to int, so -1 comes back for "*" and for every byte outside the set.
    return tables().value[static_cast<unsigned char>(character[0])];
}

std::string code39ValueToChar(int value) {
    // Only values 0-42 index kCode39Chars, which keeps the lookup inside the array.
    if (value < 0 || value > 42) return {};
    return std::string(1, kCode39Chars[value]);
}

std::string expandCode39ExtendedChar(unsigned char character) {
    // Codes 128-255 have no expansion entry, so they return empty before the table is indexed.
    if (character >= 128) return {};
    const auto& e = tables().expansion[character];
    std::string out;
    for (char c : e) {
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

// For example, "a" expands to "+A" and yields pattern("+") + "n" + pattern("A"), 9 + 1 + 9 = 19
// letters. The "n" is the narrow gap between the two characters.
std::string lookupCode39ExtendedPatterns(const std::string& character) {
    if (character.size() != 1) return {};
    const std::string chars = expandCode39ExtendedChar(static_cast<unsigned char>(character[0]));
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (i > 0) out += 'n';
        out += patternOf(static_cast<unsigned char>(chars[i]));
    }
    return out;
}

// For example, "WnN" with ratio 2.5 gives 2.5 + 1 + 1 = 4.5 modules.
float measurePatternModules(const std::string& pattern, float ratio) {
    float n = 0;
    for (char c : pattern) {
        if (c == 'W' || c == 'w')
            n += ratio;
        else if (c == 'N' || c == 'n')
            n += 1;
    }
    return n;
}

void appendElementWidth(Symbol& symbol, bool bar, float width) {
    // The widths start with a bar at index 0, so an even size means the next element must be a
    // bar. For example, [1] plus a 1-wide space becomes [1, 1], and a further 1-wide space widens
    // the last entry to give [1, 2].
    const bool expectBar = symbol.widths.size() % 2 == 0;
    if (bar == expectBar)
        symbol.widths.push_back(width);
    else if (!symbol.widths.empty())
        symbol.widths.back() += width;
    else
        symbol.leadingQuiet += width;  // a space before the first bar
}

void appendPatternWidths(Symbol& symbol, const char* pattern, float ratio) {
    // The loop stops at the terminating byte, so the pattern must be non-null. Letters other than
    // W, N, w and n add nothing.
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
            case 'W':
                appendElementWidth(symbol, true, ratio);
                break;
            case 'N':
                appendElementWidth(symbol, true, 1);
                break;
            case 'w':
                appendElementWidth(symbol, false, ratio);
                break;
            case 'n':
                appendElementWidth(symbol, false, 1);
                break;
            default:
                break;
        }
    }
}

float readWideNarrowRatio(const BarcodeObject& object) {
    const double r = textToNumber(std::string_view(object.wideNarrowRatio));
    // A NaN fails r > 0, so non-numbers, zero, negatives, infinities and values above 1e6 all
    // return 0.
    if (!(r > 0) || !std::isfinite(r) || r > 1e6) return 0;
    return static_cast<float>(r);
}

std::string groupedBarcodeText(const BarcodeObject& object, const std::string& text) {
    std::string t = text;
    // showGrouped picks grouping mode 1 or 0. The separator and the rule come from the object
    // unchanged.
    return groupText(t, object.showGrouped ? 1 : 0, object.groupSeparator, object.groupRule);
}

void drawLinearSymbol(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                      const BarBox& box, const InsetTable& insets) {
    // The value drawSymbolBars returns is passed only to placeBarcodeText, and text is placed only
    // when showText is set.
    const float m = drawSymbolBars(surface, object, symbol, box);
    if (object.showText) placeBarcodeText(surface, object, symbol.text, m, box, insets);
}

// --- Code 39 -------------------------------------------------------------------

std::string computeCode39Check(const std::string& data) {
    // Characters outside the 43-character set are not in the symbol and so
    // add nothing: the check always names one of the 43 characters.
    const auto& t = tables();
    // Example: "AB" sums 10 + 11 = 21, which selects "L". Since 21 % 43 is 21, the index always
    // stays in 0-42.
    int sum = 0;
    for (unsigned char c : data) {
        const int v = t.value[c];
        if (v >= 0) sum += v;
    }
    return std::string(1, kCode39Chars[sum % 43]);
}

// The check is computed from the typed data, appended to the encoded characters and shown in the
// text. A 10-module quiet zone goes on each side.
Symbol buildCode39(const BarcodeObject& object) {
    Symbol symbol;
    std::string encoded = object.barcodeData;
    if (object.checkDigit) encoded += computeCode39Check(object.barcodeData);
    const float ratio = readWideNarrowRatio(object);
    // Each character takes nine elements plus its gap, and the 2 covers the start and stop
    // characters.
    symbol.widths.reserve((encoded.size() + 2) * 10);
    appendCode39Body(symbol, encoded, ratio);
    // The 10 is added to any space appendElementWidth has already put into leadingQuiet; it does
    // not replace it.
    symbol.leadingQuiet += 10;
    symbol.trailingQuiet = 10;
    symbol.text = groupedBarcodeText(object, encoded);
    // These asterisks appear only in the text. The bars already hold the start and stop patterns.
    if (object.showStartStop) symbol.text = "*" + symbol.text + "*";
    return symbol;
}

void drawCode39(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    // Code 39 passes fixed insets of 10, 10 and 20 to drawLinearSymbol.
    drawLinearSymbol(surface, object, buildCode39(object), BarBox{x1, y1, x2, y2}, uniformInsets(10, 10, 20));
}

// --- Code 39 Extended -------------------------------------------------------------

std::string computeCode39ExtendedCheck(const std::string& data) {
    // A reader checks the Code 39 characters it sees, so the check runs over
    // the full-ASCII expansion, not over the characters as typed.
    return computeCode39Check(expandCode39Extended(data));
}

// Each byte below 128 becomes its one- or two-character expansion, and the check is computed over
// that expansion. For example, "a" gives "+A", and 41 + 10 = 51 % 43 = 8, so the check is "8" and
// the text reads "a8".
Symbol buildCode39Extended(const BarcodeObject& object) {
    Symbol symbol;
    // A byte without an entry (above 127) keeps its narrow gap, as in Code 39;
    // 0x80 has no pattern and no value, so it draws and counts nothing.
    std::string characters;
    characters.reserve(object.barcodeData.size() * 2 + 1);
    for (unsigned char c : object.barcodeData) {
        if (c >= 128)
            characters.push_back('\x80');
        else
            characters += expandCode39ExtendedChar(c);
    }
    // The shown text is the data as typed, not its expansion, so a lowercase letter appears as
    // itself and not as "+" plus a letter.
    std::string shown = object.barcodeData;
    if (object.checkDigit) {
        // The check is one of the 43 Code 39 characters and is drawn as that
        // character itself, never as a full-ASCII pair.
        const std::string check = computeCode39Check(characters);
        characters += check;
        shown += check;
    }
    const float ratio = readWideNarrowRatio(object);
    // This uses the same per-character estimate as buildCode39, applied to the expanded length.
    symbol.widths.reserve((characters.size() + 2) * 10);
    appendCode39Body(symbol, characters, ratio);
    symbol.text = groupedBarcodeText(object, shown);
    if (object.showStartStop) symbol.text = "*" + symbol.text + "*";
    return symbol;
}

void drawCode39Extended(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2) {
    // This does not go through drawLinearSymbol, so that the text box can be narrowed at 270
    // degrees and placed with zero insets.
    const BarBox box{x1, y1, x2, y2};
    const Symbol symbol = buildCode39Extended(object);
    const float m = drawSymbolBars(surface, object, symbol, box);
    if (!object.showText) return;
    // At 270 degrees this text keeps 125 units from the box edge instead of
    // 100; only the cross position depends on x there, so a box narrowed by
    // 25 on both sides places it.
    BarBox textBox = box;
    if (object.rotation == 270) {
        textBox.x1 = truncToInt32(static_cast<double>(box.x1) + 25);
        textBox.x2 = truncToInt32(static_cast<double>(box.x2) - 25);
    }
    placeBarcodeText(surface, object, symbol.text, m, textBox, uniformInsets(0, 0, 0));
}

}  // namespace pelvanto
