/*
 * Builds the Royal Mail / Singapore four-state and KIX symbols and draws any bar-state symbol into
 * the barcode box. Every lookup goes through one set of byte-indexed tables, built on first use,
 * that map each of the 36 table characters to its four bar digits and its row and column values.
 * The builders turn bar digits into the state letters F, A, D and T; RM4SCC also adds a check
 * character and start and stop bars. drawBarStates lays the states out as bars one pitch wide with
 * a pitch of space between them, and picks each bar's span across the symbol from its letter and
 * the rotation. The pitch it returns serves as the module width for the text.
 */
#include "barcode/four_state.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "barcode/code39.h"
#include "barcode/frame.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The 36 characters in table order with their bar groups; row and column
// values follow from the position: row (i / 6 + 1) mod 6, column (i % 6 + 1) mod 6.
constexpr char kRm4sccChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Each entry holds the four bar digits of the character at the same index of kRm4sccChars, so the
// two arrays must stay in step.
constexpr const char* kRm4sccBars[36] = {
    "3300", "3210", "3201", "2310", "2301", "2211", "3120", "3030", "3021", "2130", "2121", "2031",
    "3102", "3012", "3003", "2112", "2103", "2013", "1320", "1230", "1221", "0330", "0321", "0231",
    "1302", "1212", "1203", "0312", "0303", "0213", "1122", "1032", "1023", "0132", "0123", "0033"};
// Check table, row by row.
constexpr char kCheckTable[] = "ZUVWXY501234B6789AHCDEFGNIJKLMTOPQRS";

// Tables indexed by byte. For any byte outside the table, bars is null and row and column are 0.
struct Rm4sccTables {
    std::array<const char*, 256> bars{};
    std::array<signed char, 256> row{};
    std::array<signed char, 256> column{};
    Rm4sccTables() {
        bars.fill(nullptr);
        row.fill(0);
        column.fill(0);
        for (int i = 0; i < 36; ++i) {
            const auto c = static_cast<unsigned char>(kRm4sccChars[i]);
            bars[c] = kRm4sccBars[i];
            // For example, '0' at index 0 gets row 1 and column 1; 'Z' at index 35 gets row (5 +
            // 1) % 6 = 0 and column 0.
            row[c] = static_cast<signed char>((i / 6 + 1) % 6);
            column[c] = static_cast<signed char>((i % 6 + 1) % 6);
        }
        // The brackets get single bars but keep row and column 0, so they add nothing to a check
        // sum.
        bars['('] = "1";
        bars[')'] = "0";
    }
};

const Rm4sccTables& tables() {
    // A function-local static, built once on the first call; C++11 makes its initialization
    // thread-safe.
    static const Rm4sccTables t;
    return t;
}

// The 0 returned for any other digit tells appendBarDigitsAsStates to skip it.
char stateLetter(char barDigit) {
    switch (barDigit) {
        case '0':
            return 'F';
        case '1':
            return 'A';
        case '2':
            return 'D';
        case '3':
            return 'T';
        default:
            return 0;
    }
}

void appendGroupsOf(std::string& states, const std::string& text) {
    const auto& t = tables();
    for (unsigned char c : text)
        if (const char* b = t.bars[c]) appendBarDigitsAsStates(states, b);
}

}  // namespace

std::string lookupRm4sccBars(const std::string& character) {
    // Only one-byte strings are looked up. Empty or multi-byte input yields the empty string,
    // which encodes takes as a rejection.
    if (character.size() != 1) return {};
    const char* b = tables().bars[static_cast<unsigned char>(character[0])];
    return b ? std::string(b) : std::string();
}

int lookupRm4sccRowValue(const std::string& character) {
    return character.size() == 1 ? tables().row[static_cast<unsigned char>(character[0])] : 0;
}

int lookupRm4sccColumnValue(const std::string& character) {
    return character.size() == 1 ? tables().column[static_cast<unsigned char>(character[0])] : 0;
}

std::string lookupRm4sccCharacter(int row, int column) {
    // Brings any int into 0..5, negative ones included: -1 gives ((-1 % 6) + 6) % 6 = 5, and 7
    // gives 1.
    row = ((row % 6) + 6) % 6;
    column = ((column % 6) + 6) % 6;
    return std::string(1, kCheckTable[row * 6 + column]);
}

std::string computeRm4sccCheck(const std::string& data) {
    const auto& t = tables();
    int rowSum = 0, columnSum = 0;
    for (unsigned char c : data) {
        // Bytes outside the table add 0. For data "0Z", the row sum is 1 + 0 = 1 and the column
        // sum is 1 + 0 = 1, so the check is the character at index 7 of kCheckTable.
        rowSum += t.row[c];
        columnSum += t.column[c];
    }
    return lookupRm4sccCharacter(rowSum % 6, columnSum % 6);
}

void appendBarDigitsAsStates(std::string& states, const char* barDigits) {
    for (const char* p = barDigits; *p; ++p)
        if (char s = stateLetter(*p)) states.push_back(s);
}

Symbol buildRoyalMail4State(const BarcodeObject& object) {
    std::string text = object.barcodeData;
    // The check is computed over the raw data and appended to text, so it gets bars and also
    // appears in the shown text.
    if (object.checkDigit) text += computeRm4sccCheck(object.barcodeData);
    Symbol symbol;
    // Four states per character plus start and stop. A bracket needs only one state, so the
    // reserve can exceed the final size.
    symbol.states.reserve(4 * text.size() + 2);
    symbol.states.push_back('A');  // start bar
    appendGroupsOf(symbol.states, text);
    symbol.states.push_back('F');  // stop bar
    symbol.text = groupedBarcodeText(object, text);
    return symbol;
}

// No start or stop bar and no check character, so k table characters give exactly 4k states.
Symbol buildKix4State(const BarcodeObject& object) {
    Symbol symbol;
    symbol.states.reserve(4 * object.barcodeData.size());
    appendGroupsOf(symbol.states, object.barcodeData);
    symbol.text = groupedBarcodeText(object, object.barcodeData);
    return symbol;
}

float drawBarStateSymbol(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                         const BarBox& box) {
    // Only PostNet and Planet read "T" as the short bar; every other symbology drawn here reads it
    // as the four-state tracker.
    return drawBarStates(surface, object, symbol, box,
                         object.symbology == Symbology::PostNet || object.symbology == Symbology::Planet);
}

float drawBarStates(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                    const BarBox& box, bool heightModulated) {
    const int rotation = object.rotation;
    // Only right angles are handled. Any other rotation draws nothing and returns a pitch of 0.
    if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270) return 0;
    const size_t n = symbol.states.size();
    if (n == 0) return 0;
    const bool horizontal = rotation == 0 || rotation == 180;
    const float length = horizontal ? std::fabs(static_cast<float>(box.x2) - static_cast<float>(box.x1))
                                    : std::fabs(static_cast<float>(box.y2) - static_cast<float>(box.y1));
    // n bars and n - 1 gaps, each one pitch wide, fill the length. For a length of 3900 and 20
    // states, P = 3900 / 39 = 100, and bar k starts at 200k.
    const float P = length / (2.0f * static_cast<float>(n) - 1.0f);
    if (!std::isfinite(P)) return 0;

    float nearEdge = static_cast<float>(horizontal ? box.y1 : box.x1);
    float farEdge = static_cast<float>(horizontal ? box.y2 : box.x2);
    if (object.showText) {
        // The room is the height of barcodeData rather than symbol.text, plus 200 units, and is
        // taken off the text side so the bars stop short of the text.
        const float room = static_cast<float>(surface.textHeight(object.barcodeData)) + 200.0f;
        const bool above = object.textAbove;
        // Text below the bars lies at the bottom (0), left (90), top (180) or right (270).
        const bool textOnFar = (rotation == 0 || rotation == 270) ? !above : above;
        if (textOnFar)
            farEdge -= room;
        else
            nearEdge += room;
    }
    const float s = farEdge - nearEdge;
    // The symbol's top side (where ascenders reach) is the near edge at 0 and
    // 270 degrees and the far edge at 90 and 180.
    const bool topIsNear = rotation == 0 || rotation == 270;
    // With s = 2100: upper is 1300 and lower is 800. The ascender covers 0..1300 from the top, the
    // descender 800..2100, and the tracker 800..1300, so all three share the middle 5/21.
    const float upper = s * 13.0f / 21.0f;  // multiply first, then divide
    const float lower = s * 8.0f / 21.0f;
    // Three fifths of the span; the short bar starts this far from the top and so covers the
    // remaining two fifths.
    const float shortBar = (farEdge - nearEdge) / 5.0f * 3.0f;

    const bool reversed = rotation == 180 || rotation == 270;
    float p = static_cast<float>(horizontal ? box.x1 : box.y1);
    const double origin = p;
    const double exactP = static_cast<double>(length) / (2.0 * static_cast<double>(n) - 1.0);
    std::vector<SurfaceBar> bars;
    bars.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        // At 180 and 270 the position axis runs the other way, so the states are walked from the
        // end to keep the first state at the start of reading.
        const char state = symbol.states[reversed ? n - 1 - k : k];
        float a = 0, b = 0;
        bool fill = true;
        switch (state) {
            case 'F':
                a = nearEdge;
                b = farEdge;
                break;
            case 'A':
                if (topIsNear) {
                    a = nearEdge;
                    b = nearEdge + upper;
                } else {
                    a = nearEdge + lower;
                    b = farEdge;
                }
                break;
            case 'D':
                if (topIsNear) {
                    a = nearEdge + lower;
                    b = farEdge;
                } else {
                    a = nearEdge;
                    b = nearEdge + upper;
                }
                break;
            case 'T':
                if (heightModulated) {
                    // The short bar: the two fifths on the text-below side.
                    if (topIsNear) {
                        a = nearEdge + shortBar;
                        b = farEdge;
                    } else {
                        a = nearEdge;
                        b = farEdge - shortBar;
                    }
                } else {
                    a = nearEdge + lower;
                    b = nearEdge + upper;
                }
                break;
            default:
                // A letter other than F, A, D or T leaves a gap but still takes up its pitch.
                fill = false;
                break;
        }
        if (fill) {
            // The exact start is recomputed from the origin in double, while p adds 2P in float at
            // each step; addBar receives both positions.
            const double exactStart = origin + 2.0 * static_cast<double>(k) * exactP;
            addBar(bars, horizontal, p, p + P, exactStart, exactStart + exactP, a, b);
        }
        p = p + 2.0f * P;
    }
    surface.fillBars(bars);
    return P;
}

void drawBarStateWithText(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                          const BarBox& box, const InsetTable& insets, bool heightModulated) {
    const float P = drawBarStates(surface, object, symbol, box, heightModulated);
    // The text is placed with the pitch as its module width, so the insets count in pitches.
    if (object.showText) placeBarcodeText(surface, object, symbol.text, P, box, insets);
}

void drawRoyalMail4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2) {
    // Royal Mail text is inset 2 pitches at the start and end, with 4 left out for spread
    // alignment, at every rotation.
    drawBarStateWithText(surface, object, buildRoyalMail4State(object), BarBox{x1, y1, x2, y2},
                         uniformInsets(2, 2, 4), false);
}

void drawKix4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
    // KIX text has no insets at any rotation.
    drawBarStateWithText(surface, object, buildKix4State(object), BarBox{x1, y1, x2, y2},
                         uniformInsets(0, 0, 0), false);
}

}  // namespace pelvanto
