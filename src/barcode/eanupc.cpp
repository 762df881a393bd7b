/*
 * Builds and draws the EAN/UPC family of symbols from a barcode object's data. Digit codes come
 * from the tables by digit value and check digits from weighted sums. Each layout function turns
 * the data into a module string ('1' a bar module) with a parallel long-group mask, quiet-zone
 * counts and grouped text pieces. The build functions turn a layout into a Symbol. The draw
 * functions pass it to drawEanUpcBars, whose returned module width drawEanText then needs, so text
 * is placed only after the bars; UPC-E0/E1 and the supplements skip the layout and use the common
 * linear frame.
 */
#include "barcode/eanupc.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "barcode/frame.h"
#include "barcode/text_grouping.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Code tables indexed by digit value, each entry seven module characters. kL and kG serve
// left-half digits, chosen per place by a parity pattern, and kR the right half.
const char* const kL[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                            "0110001", "0101111", "0111011", "0110111", "0001011"};
const char* const kG[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                            "0111001", "0000101", "0010001", "0001001", "0010111"};
const char* const kR[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                            "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity patterns indexed by a digit: the first EAN-13 digit, the UPC-E check digit for number
// system 0 or 1, or the supplement check value. kSupp2Parity has four entries because the 2-digit
// check is taken mod 4.
const char* const kEan13Parity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                      "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
const char* const kUpcE0Parity[10] = {"GGGLLL", "GGLGLL", "GGLLGL", "GGLLLG", "GLGGLL",
                                      "GLLGGL", "GLLLGG", "GLGLGL", "GLGLLG", "GLLGLG"};
const char* const kUpcE1Parity[10] = {"LLLGGG", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                      "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};
const char* const kSupp2Parity[4] = {"LL", "LG", "GL", "GG"};
const char* const kSupp5Parity[10] = {"GGLLL", "GLGLL", "GLLGL", "GLLLG", "LGGLL",
                                      "LLGGL", "LLLGG", "LGLGL", "LGLLG", "LLGLG"};

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Non-digits count as 0, so a caller that sums with it gives them a weight position but no value.
inline int digitValue(char c) { return isDigit(c) ? c - '0' : 0; }
inline std::string digitText(int d) { return std::string(1, static_cast<char>('0' + d)); }

// Only digits are encoded, so only digits take a weight position.
std::string weightedCheck(const std::string& digits, int oddWeight, int evenWeight) {
    int sum = 0;
    size_t position = 0;
    for (char c : digits) {
        if (!isDigit(c)) continue;
        sum += digitValue(c) * (position++ % 2 == 0 ? oddWeight : evenWeight);
    }
    // Example with weights 1, 3 on "123": 1 + 6 + 3 = 10, remainder 0, check "0". With weights 3,
    // 1: 3 + 2 + 9 = 14, check "6". Empty input gives "0".
    int r = sum % 10;
    return digitText(r == 0 ? 0 : 10 - r);
}

}  // namespace

std::string computeEan13CheckDigit(const std::string& digits) { return weightedCheck(digits, 1, 3); }
std::string computeMod10CheckDigit(const std::string& digits) { return weightedCheck(digits, 3, 1); }

std::string lookupEanLCode(char c) { return isDigit(c) ? kL[c - '0'] : ""; }
std::string lookupEanGCode(char c) { return isDigit(c) ? kG[c - '0'] : ""; }
std::string lookupEanRCode(char c) { return isDigit(c) ? kR[c - '0'] : ""; }
std::string ean13ParityPattern(char first) { return isDigit(first) ? kEan13Parity[first - '0'] : ""; }

// Stops at the shorter of pattern and digits and skips non-digits, so the result can hold fewer
// than seven modules per letter; any letter other than 'L' picks the G code.
std::string encodeWithParity(const std::string& parity, const std::string& digits) {
    std::string out;
    out.reserve(parity.size() * 7);
    for (size_t i = 0; i < parity.size() && i < digits.size(); ++i) {
        char c = digits[i];
        if (!isDigit(c)) continue;
        out += parity[i] == 'L' ? kL[c - '0'] : kG[c - '0'];
    }
    return out;
}

// Every digit takes its L code and non-digits are dropped, so four digits give 28 modules.
std::string encodeEanLeftHalf(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() * 7);
    for (char c : digits)
        if (isDigit(c)) out += kL[c - '0'];
    return out;
}

std::string encodeEanRightHalf(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() * 7);
    for (char c : digits)
        if (isDigit(c)) out += kR[c - '0'];
    return out;
}

std::string expandUpcE(const std::string& digits, char ns) {
    std::string d = digits;
    // x6 is the last character, not the sixth, so callers pass exactly six (padSix does this).
    if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
    const char x1 = d[0], x2 = d[1], x3 = d[2], x4 = d[3], x5 = d[4], x6 = d.back();
    std::string e(1, ns);
    // Example: "123456" with ns '0' takes the case of '6': "0" + "12345" + "0000" + "6" gives
    // "01234500006".
    switch (x6) {
        case '1':
        case '2':
            e += {x1, x2, x6, '0', '0', '0', '0', x3, x4, x5};
            break;
        case '3':
            e += {x1, x2, x3, '0', '0', '0', '0', '0', x4, x5};
            break;
        case '4':
            e += {x1, x2, x3, x4, '0', '0', '0', '0', '0', x5};
            break;
        case '5':
        case '6':
        case '7':
        case '8':
        case '9':
            e += {x1, x2, x3, x4, x5, '0', '0', '0', '0', x6};
            break;
        default:  // "0" and any other byte
            e += {x1, x2, '0', '0', '0', '0', '0', x3, x4, x5};
            break;
    }
    return e;
}

std::string encodeUpcEDigits(const std::string& check, const std::string& six) {
    // The check digit picks the parity pattern, so the check is carried by the L/G choice and
    // encoded as no digit of its own; a missing or non-digit check gives an empty string.
    if (check.size() != 1 || !isDigit(check[0])) return {};
    return encodeWithParity(kUpcE0Parity[check[0] - '0'], six);
}

std::string encodeUpcE1Digits(const std::string& check, const std::string& six) {
    if (check.size() != 1 || !isDigit(check[0])) return {};
    return encodeWithParity(kUpcE1Parity[check[0] - '0'], six);
}

namespace {

// The parts of a UPC-E style symbol: number system, six digits, the check
// digit carried by the parity and whether the text shows it.
struct UpcEParts {
    // ns stays '0' for data of six bytes or fewer.
    char ns = '0';
    std::string six;
    std::string check;
    bool showCheck = false;
};

// Keeps the first six bytes and pads shorter data with leading zeros: "123" becomes "000123".
std::string padSix(const std::string& s) {
    std::string d = s.substr(0, 6);
    if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
    return d;
}

// Code 31: up to six bytes are the digits (number system 0), seven or more
// begin with the number-system digit, and eight or more end with a given
// check digit. Number systems other than 1 are drawn as 0. The check digit is
// always the one of the UPC-A expansion: the parity carries it, so a symbol
// without it or with a wrong one could not be read.
UpcEParts upcEParts(const std::string& data, bool checkDigit) {
    UpcEParts p;
    if (data.size() <= 6) {
        p.six = padSix(data);
    } else {
        p.ns = data[0] == '1' ? '1' : '0';
        // For "0123456" this gives ns '0' and six "123456". A given eighth byte is never read; the
        // check is recomputed below.
        p.six = data.substr(1, 6);
    }
    p.check = computeMod10CheckDigit(expandUpcE(p.six, p.ns));
    // Eight or more bytes show the check even when checkDigit is off.
    p.showCheck = checkDigit || data.size() >= 8;
    return p;
}

// Codes 32 and 33: six digits, optionally followed by the check digit, for
// number system 0 (UPC-E0) or 1 (UPC-E1).
UpcEParts upcE0E1Parts(const std::string& data, bool checkDigit, char ns) {
    UpcEParts p;
    p.ns = ns;
    p.six = padSix(data);
    p.check = computeMod10CheckDigit(expandUpcE(p.six, ns));
    // A seventh byte turns the shown check on, but as for code 31 its value is not used.
    p.showCheck = checkDigit || data.size() >= 7;
    return p;
}

// Number system '1' uses the E1 parity table, every other value the E0 one.
std::string upcEDigitModules(const UpcEParts& p) {
    return p.ns == '1' ? encodeUpcE1Digits(p.check, p.six) : encodeUpcEDigits(p.check, p.six);
}

}  // namespace

// Asks with checkDigit on; only the check is returned.
std::string computeUpcECheck(const std::string& data) { return upcEParts(data, true).check; }

std::string computeUpcE0E1Check(const std::string& data, char ns) {
    return upcE0E1Parts(data, true, ns).check;
}

std::string computeUpc2Check(const std::string& data) {
    // The whole text read as a decimal number, mod 4, without overflow.
    size_t i = 0;
    while (i < data.size() && (data[i] == ' ' || data[i] == '\t')) ++i;
    if (i < data.size() && data[i] == '+') ++i;
    // Leading blanks and one '+' are skipped and reading stops at the first non-digit. Keeping r
    // mod 4 at each step gives the result of the full number: "34" gives 3, then 34 mod 4 = 2,
    // check "2". Empty or non-numeric data gives "0".
    int r = 0;
    for (; i < data.size() && isDigit(data[i]); ++i) r = (r * 10 + (data[i] - '0')) % 4;
    return digitText(r);
}

std::string computeUpc5Check(const std::string& data) {
    // Weights 3 and 9 alternate from the left and every byte takes a position, non-digits with
    // value 0: "12345" gives 3 + 18 + 9 + 36 + 15 = 81, check "1".
    int sum = 0;
    for (size_t i = 0; i < data.size(); ++i) sum += digitValue(data[i]) * (i % 2 == 0 ? 3 : 9);
    return digitText(sum % 10);
}

std::string encodeSupplementDigits(const std::string& parity, const std::string& data) {
    // Digit codes are joined by "01". Places past the data's end use '\0', which yields no code,
    // so only the separator is added for them.
    std::string out;
    for (size_t i = 0; i < parity.size(); ++i) {
        if (!out.empty()) out += "01";
        char c = i < data.size() ? data[i] : '\0';
        out += parity[i] == 'L' ? lookupEanLCode(c) : lookupEanGCode(c);
    }
    return out;
}

std::string encodeUpc2Supplement(const std::string& check, const std::string& data) {
    // Only '0' to '3' index the four-entry pattern table; any other check yields an empty string.
    if (check.size() != 1 || check[0] < '0' || check[0] > '3') return {};
    return encodeSupplementDigits(kSupp2Parity[check[0] - '0'], data);
}

std::string encodeUpc5Supplement(const std::string& check, const std::string& data) {
    if (check.size() != 1 || !isDigit(check[0])) return {};
    return encodeSupplementDigits(kSupp5Parity[check[0] - '0'], data);
}

// ---------------------------------------------------------------------------
// Layouts of the EAN/UPC bar scheme

namespace {

// Selects the text placement in drawEanText.
enum class EanKind { Ean13, Ean8, UpcA, UpcE };

// modules and longMask always have the same length, as addGroup appends to both; lead and trail
// are quiet-zone widths in modules added to the symbol's length.
struct EanLayout {
    EanKind kind = EanKind::Ean13;
    std::string modules;
    std::string longMask;  // '1' where a module belongs to a long group
    float lead = 0, trail = 0;
    std::string first, left, right, last;  // grouped text pieces
};

void addGroup(EanLayout& l, const std::string& modules, bool isLong) {
    l.modules += modules;
    l.longMask.append(modules.size(), isLong ? '1' : '0');
}

// Returns empty instead of throwing when from is past the end, so short data yields short or empty
// groups.
std::string sub(const std::string& s, size_t from, size_t count = std::string::npos) {
    return from < s.size() ? s.substr(from, count) : std::string();
}

std::string grouped(std::string text, const BarcodeObject& o) {
    return groupText(text, o.showGrouped, o.groupSeparator, o.groupRule);
}

EanLayout ean13Layout(const BarcodeObject& o) {
    EanLayout l;
    l.kind = EanKind::Ean13;
    std::string full = o.barcodeData;
    if (o.checkDigit != 0) full += computeEan13CheckDigit(o.barcodeData);
    // With checkDigit on, the check is appended to the data as given; twelve digits then split
    // into first 1, left 6 and right 6 (five data digits and the check).
    std::string first = sub(full, 0, 1), left = sub(full, 1, 6), right = sub(full, 7);
    // Full data gives 3 + 42 + 5 + 42 + 3 = 95 modules.
    l.modules.reserve(95);
    l.longMask.reserve(95);
    addGroup(l, "101", true);
    // The first digit is not drawn as bars: it selects the L/G pattern of the left six. A missing
    // or non-digit first digit gives an empty pattern and so no left-half modules.
    addGroup(l, encodeWithParity(ean13ParityPattern(first.empty() ? '\0' : first[0]), left), false);
    addGroup(l, "01010", true);
    addGroup(l, encodeEanRightHalf(right), false);
    addGroup(l, "101", true);
    // Quiet zones in modules at the start and end; they enter the module count N in
    // drawEanUpcBars.
    l.lead = 11;
    l.trail = 7;
    l.first = first;
    l.left = grouped(left, o);
    l.right = grouped(right, o);
    return l;
}

EanLayout ean8Layout(const BarcodeObject& o) {
    EanLayout l;
    l.kind = EanKind::Ean8;
    std::string full = o.barcodeData;
    if (o.checkDigit != 0) full += computeMod10CheckDigit(o.barcodeData);
    // Seven data digits plus the check split 4 and 4, giving 3 + 28 + 5 + 28 + 3 = 67 modules.
    std::string left = sub(full, 0, 4), right = sub(full, 4);
    addGroup(l, "101", true);
    addGroup(l, encodeEanLeftHalf(left), false);
    addGroup(l, "01010", true);
    addGroup(l, encodeEanRightHalf(right), false);
    addGroup(l, "101", true);
    l.lead = 7;
    l.trail = 7;
    l.left = grouped(left, o);
    l.right = grouped(right, o);
    return l;
}

EanLayout upcALayout(const BarcodeObject& o) {
    EanLayout l;
    l.kind = EanKind::UpcA;
    const std::string& d = o.barcodeData;
    // The check is computed over the data but kept apart from it, as it is drawn with the end
    // guard.
    std::string check = o.checkDigit != 0 ? computeMod10CheckDigit(d) : std::string();
    std::string ns = sub(d, 0, 1), left = sub(d, 1, 5), right = sub(d, 6);
    // The number-system digit and the check digit are bars of the long groups with the guards;
    // eleven digits give 10 + 35 + 5 + 35 + 10 = 95 modules.
    addGroup(l, "101" + encodeEanLeftHalf(ns), true);
    addGroup(l, encodeEanLeftHalf(left), false);
    addGroup(l, "01010", true);
    addGroup(l, encodeEanRightHalf(right), false);
    addGroup(l, encodeEanRightHalf(check) + "101", true);
    l.lead = 11;
    l.trail = 7;
    l.first = ns;
    l.left = grouped(left, o);
    l.right = grouped(right, o);
    l.last = check;
    return l;
}

EanLayout upcELayout(const BarcodeObject& o) {
    EanLayout l;
    l.kind = EanKind::UpcE;
    UpcEParts p = upcEParts(o.barcodeData, o.checkDigit != 0);
    addGroup(l, "101", true);
    addGroup(l, upcEDigitModules(p), false);
    // A six-module end guard and no right half: 3 + 42 + 6 = 51 modules.
    addGroup(l, "010101", true);
    l.lead = 7;
    l.trail = 7;
    l.first = std::string(1, p.ns);
    l.left = grouped(p.six, o);
    l.last = p.showCheck ? p.check : std::string();
    return l;
}

// Lead and trail are added to the quiet zones appendModulesAsWidths leaves, and the text pieces
// are joined without separators between them, so the Symbol holds the unspread text.
Symbol symbolOf(const EanLayout& l) {
    Symbol s;
    appendModulesAsWidths(s, l.modules);
    s.leadingQuiet += l.lead;
    s.trailingQuiet += l.trail;
    s.text = l.first + l.left + l.right + l.last;
    return s;
}

// The EAN/UPC bar scheme: q1 lead and q2 trail module widths inside the box,
// long groups reaching 5 modules further toward the text than short ones.
float drawEanUpcBars(DrawingSurface& surface, const BarcodeObject& o, const EanLayout& l, const BarBox& box,
                     float zoom) {
    const int r = o.rotation;
    // Other rotations draw nothing and return 0; drawEanText rejects the same rotations.
    if (r != 0 && r != 90 && r != 180 && r != 270) return 0;
    const float N = static_cast<float>(l.modules.size()) + l.lead + l.trail;
    const float W = std::fabs(static_cast<float>(box.x2) - static_cast<float>(box.x1));
    const float H = std::fabs(static_cast<float>(box.y2) - static_cast<float>(box.y1));
    const bool horizontal = r == 0 || r == 180;
    // m is the box's length along the symbol over all modules, quiet zones included: EAN-13 has N
    // = 95 + 11 + 7 = 113, so a box 1130 units wide gives m = 10.
    const float m = (horizontal ? W : H) / N;
    if (!std::isfinite(m)) return 0;
    // t is the height of the text band: the magnification as a number times zoom times 275.
    const float t = static_cast<float>(textToNumber(o.magnification)) * zoom * 275.0f;
    const bool textOn = o.showText != 0;
    const bool above = textOn && o.textAbove != 0;
    // Far edge and text edge across the symbol, and the inward sign of each.
    float farEdge, textEdge, farIn, textIn;
    // At rotation 0 the bars hang from the top edge y1 toward the text at y2; 180 mirrors this,
    // and 90 and 270 run across x.
    switch (r) {
        case 0:
            farEdge = box.y1;
            textEdge = box.y2;
            farIn = 1;
            break;
        case 90:
            farEdge = box.x2;
            textEdge = box.x1;
            farIn = -1;
            break;
        case 180:
            farEdge = box.y2;
            textEdge = box.y1;
            farIn = -1;
            break;
        default:
            farEdge = box.x1;
            textEdge = box.x2;
            farIn = 1;
            break;
    }
    textIn = -farIn;
    const float begin = farEdge + (above ? (m + t) * farIn : 0.0f);
    // Worked for rotation 0, y1 0, y2 1000, m 10, t 100, text below: begin 0, shortEnd 1000 - 110
    // = 890, longEnd 940. With text above, bars start m + t inside the top edge, short bars end 5m
    // above the bottom and long bars reach it. With text off, short bars still stop m + t short of
    // the text edge.
    const float shortEnd = textEdge + (textOn && o.textAbove == 1 ? 5 * m : m + t) * textIn;
    const float longEnd = shortEnd - 5 * m * textIn;
    const float shortLo = std::min(begin, shortEnd), shortHi = std::max(begin, shortEnd);
    const float longLo = std::min(begin, longEnd), longHi = std::max(begin, longEnd);
    // The same width in double, for the exact edges handed to addBar alongside the float walk
    // positions.
    const double exactM = static_cast<double>(horizontal ? W : H) / static_cast<double>(N);

    // At 180 and 270 the start edge holds the symbol's end, so modules are walked from the last
    // and the trailing quiet zone comes first.
    const bool reversed = r == 180 || r == 270;
    const float origin = static_cast<float>(horizontal ? box.x1 : box.y1);
    const double lead = reversed ? l.trail : l.lead;
    // p sums m per module in float, while exactAt gives each edge as origin + (lead + k) times m
    // in double, computed afresh from the module index rather than summed.
    float p = origin + static_cast<float>(lead) * m;
    auto exactAt = [&](size_t k) {
        return static_cast<double>(origin) + (lead + static_cast<double>(k)) * exactM;
    };
    // Runs of bar modules of one length are one bar each; the edges are
    // those of the module-by-module walk.
    std::vector<SurfaceBar> bars;
    const size_t n = l.modules.size();
    for (size_t k = 0; k < n;) {
        const size_t i = reversed ? n - 1 - k : k;
        if (l.modules[i] != '1') {
            p += m;
            ++k;
            continue;
        }
        // A run ends at a space or where the long mask changes, so a long guard bar touching a
        // short data bar becomes two bars of different lengths.
        const char kind = l.longMask[i];
        const float start = p;
        const size_t first = k;
        while (k < n) {
            const size_t j = reversed ? n - 1 - k : k;
            if (l.modules[j] != '1' || l.longMask[j] != kind) break;
            p += m;
            ++k;
        }
        const bool isLong = kind == '1';
        addBar(bars, horizontal, start, p, exactAt(first), exactAt(k), isLong ? longLo : shortLo,
               isLong ? longHi : shortHi);
    }
    // All bars go to the surface in one call; the returned m sizes the text layout.
    surface.fillBars(bars);
    return m;
}

// Writes the EAN/UPC texts along the symbol: the along position starts at the
// start edge and moves in the reading direction of the rotation.
class EanTextWriter {
  public:
    // across_ is the text line's position across the symbol: m / 10 inside the far edge when text
    // is above, else m + t in from the text edge, where the text band starts. along_ starts at the
    // start edge and dir_ gives the reading direction.
    EanTextWriter(DrawingSurface& s, const BarcodeObject& o, const BarBox& box, float m, float zoom)
        : s_(s), r_(o.rotation) {
        const float t = static_cast<float>(textToNumber(o.magnification)) * zoom * 275.0f;
        const bool above = o.textAbove == 1;
        switch (r_) {
            case 0:
                across_ = above ? box.y1 + m / 10 : box.y2 - m - t;
                along_ = box.x1;
                dir_ = 1;
                break;
            case 90:
                across_ = above ? box.x2 - m / 10 : box.x1 + m + t;
                along_ = box.y1;
                dir_ = 1;
                break;
            case 180:
                across_ = above ? box.y2 - m / 10 : box.y1 + m + t;
                along_ = box.x2;
                dir_ = -1;
                break;
            default:
                across_ = above ? box.x1 + m / 10 : box.x2 - m - t;
                along_ = box.y2;
                dir_ = -1;
                break;
        }
        // extent_ keeps its sign, since x2 - x1 may be negative; spreadStep takes the absolute
        // value.
        extent_ = (r_ == 0 || r_ == 180) ? static_cast<float>(box.x2 - box.x1)
                                         : static_cast<float>(box.y2 - box.y1);
        // The escapement is -10 times the rotation, -900 for 90, and stays set after the writer is
        // gone.
        s_.setFontEscapement(truncToInt32(-static_cast<double>(r_) * 10.0));
    }
    static bool supports(int r) { return r == 0 || r == 90 || r == 180 || r == 270; }
    void advance(float units) { along_ += dir_ * units; }
    float extent() const { return extent_; }
    // At 0 and 180 along is x and across is y; at 90 and 270 they swap.
    void write(const std::string& text) {
        if (r_ == 0 || r_ == 180)
            s_.writeText(truncToInt32(along_), truncToInt32(across_), text);
        else
            s_.writeText(truncToInt32(across_), truncToInt32(along_), text);
    }
    // Every character on its own, a step further each time.
    void spread(const std::string& text, int step) {
        std::vector<SurfaceTextPiece> pieces;
        for (size_t i = 0; i < text.size();) {
            // Each piece is one character, its length clipped to the bytes left so a cut sequence
            // at the end stays inside the string.
            size_t len =
                std::min<size_t>(utf8CharLength(static_cast<unsigned char>(text[i])), text.size() - i);
            const int a = truncToInt32(along_), c = truncToInt32(across_);
            const bool horizontal = r_ == 0 || r_ == 180;
            pieces.push_back({horizontal ? a : c, horizontal ? c : a, text.substr(i, len)});
            advance(static_cast<float>(step));
            i += len;
        }
        s_.writeTextPieces(pieces);
    }

  private:
    DrawingSurface& s_;
    int r_;
    float across_ = 0, along_ = 0, dir_ = 1, extent_ = 0;
};

// Counts by the same steps as spread, so the step divides the space among the pieces actually
// written.
size_t characterCount(const std::string& text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); i += utf8CharLength(static_cast<unsigned char>(text[i]))) ++n;
    return n;
}

// Spreads the text over the extent less the reduction, truncated: extent 1130, m 10 and EAN-13's
// reduction 29m give (1130 - 290) / 12 = 70 per character. No characters gives a step of 0.
int spreadStep(float extent, float reduction, size_t characters) {
    if (characters == 0) return 0;
    return truncToInt32(std::fabs(extent - reduction) / static_cast<float>(characters));
}

void drawEanText(DrawingSurface& s, const BarcodeObject& o, const EanLayout& l, const BarBox& box, float m,
                 float zoom) {
    if (!EanTextWriter::supports(o.rotation)) return;
    EanTextWriter w(s, o, box, m, zoom);
    // Grouping separators count as characters, so grouped text gets a smaller step.
    const size_t chars = characterCount(l.left) + characterCount(l.right);
    // Both sizes are truncated; the small one, for the UPC number-system and check digits, is two
    // below the normal one.
    const double normal = std::trunc(static_cast<double>(o.fontSize) * zoom);
    const double small = std::trunc(static_cast<double>(o.fontSize) * zoom - 2.0);
    switch (l.kind) {
        case EanKind::Ean13: {
            // The first digit is written at the start edge, before the guard, then 14 modules skip
            // to the left half and 5 more cross the centre guard after it.
            w.write(l.first);
            w.advance(14 * m);
            const int step = spreadStep(w.extent(), 29 * m, chars);
            w.spread(l.left, step);
            w.advance(5 * m);
            w.spread(l.right, step);
            if (o.showQuietZoneMarks == 1) {
                w.advance(3 * m);
                w.write(">");
            }
            break;
        }
        case EanKind::Ean8: {
            // The '<' mark goes at the start edge before the left half; the '>' mark, as for
            // EAN-13, comes 3 modules after the last digit.
            if (o.showQuietZoneMarks == 1) w.write("<");
            w.advance(10 * m);
            const int step = spreadStep(w.extent(), 25 * m, chars);
            w.spread(l.left, step);
            w.advance(5 * m);
            w.spread(l.right, step);
            if (o.showQuietZoneMarks == 1) {
                w.advance(3 * m);
                w.write(">");
            }
            break;
        }
        case EanKind::UpcA: {
            // The number-system digit and the check are written small around the two spread halves
            // at the normal size, and the font goes back to the normal size after each small text.
            s.setFontSize(small);
            w.write(l.first);
            w.advance(21 * m);
            s.setFontSize(normal);
            const int step = spreadStep(w.extent(), 43 * m, chars);
            w.spread(l.left, step);
            w.advance(5 * m);
            w.spread(l.right, step);
            w.advance(10 * m);
            s.setFontSize(small);
            w.write(l.last);
            s.setFontSize(normal);
            break;
        }
        case EanKind::UpcE: {
            s.setFontSize(small);
            w.write(l.first);
            w.advance(10 * m);
            s.setFontSize(normal);
            // One spread group, so only the left text is counted; the check text is empty when
            // showCheck is off.
            const int step = spreadStep(w.extent(), 23 * m, characterCount(l.left));
            w.spread(l.left, step);
            w.advance(6 * m);
            s.setFontSize(small);
            w.write(l.last);
            s.setFontSize(normal);
            break;
        }
    }
}

void drawEanLayout(DrawingSurface& s, const BarcodeObject& o, const EanLayout& l, const BarBox& box,
                   float zoom) {
    const float m = drawEanUpcBars(s, o, l, box, zoom);
    // Bars are drawn whatever showText is; text only when showText is exactly 1, with the module
    // width the bars used.
    if (o.showText == 1) drawEanText(s, o, l, box, m, zoom);
}

}  // namespace

// Each build function gives the unplaced symbol of the same layout its drawer uses, with the same
// modules and quiet zones.
Symbol buildEan13(const BarcodeObject& o) { return symbolOf(ean13Layout(o)); }
Symbol buildEan8(const BarcodeObject& o) { return symbolOf(ean8Layout(o)); }
Symbol buildUpcA(const BarcodeObject& o) { return symbolOf(upcALayout(o)); }
Symbol buildUpcE(const BarcodeObject& o) { return symbolOf(upcELayout(o)); }

// No quiet zones are added here, and the text is the six digits plus the shown check, without the
// number-system digit.
Symbol buildUpcE0E1(const BarcodeObject& o) {
    UpcEParts p = upcE0E1Parts(o.barcodeData, o.checkDigit != 0, o.symbology == Symbology::UpcE1 ? '1' : '0');
    Symbol s;
    appendModulesAsWidths(s, "101" + upcEDigitModules(p) + "010101");
    std::string display = p.six + (p.showCheck ? p.check : std::string());
    s.text = groupText(display, o.showGrouped, o.groupSeparator, o.groupRule);
    return s;
}

// The text is the data as given; "1011" opens the symbol before the digit codes.
Symbol buildUpcSupplement(const BarcodeObject& o) {
    const std::string& d = o.barcodeData;
    std::string digits = o.symbology == Symbology::UpcSupp2 ? encodeUpc2Supplement(computeUpc2Check(d), d)
                                                            : encodeUpc5Supplement(computeUpc5Check(d), d);
    Symbol s;
    appendModulesAsWidths(s, "1011" + digits);
    std::string text = d;
    s.text = groupText(text, o.showGrouped, o.groupSeparator, o.groupRule);
    return s;
}

void drawEan13(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
               float zoom) {
    drawEanLayout(s, o, ean13Layout(o), BarBox{x1, y1, x2, y2}, zoom);
}
void drawEan8(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              float zoom) {
    drawEanLayout(s, o, ean8Layout(o), BarBox{x1, y1, x2, y2}, zoom);
}
void drawUpcA(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              float zoom) {
    drawEanLayout(s, o, upcALayout(o), BarBox{x1, y1, x2, y2}, zoom);
}
void drawUpcE(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
              float zoom) {
    drawEanLayout(s, o, upcELayout(o), BarBox{x1, y1, x2, y2}, zoom);
}

// Uses the common linear frame, drawSymbolBars and placeBarcodeText, so there are no long bars and
// no zoom; the text waits for the module width drawSymbolBars returns.
void drawUpcE0E1(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const BarBox box{x1, y1, x2, y2};
    const Symbol symbol = buildUpcE0E1(o);
    const float m = drawSymbolBars(s, o, symbol, box);
    if (o.showText == 1) placeBarcodeText(s, o, symbol.text, m, box, uniformInsets(3, 6, 9));
}

void drawUpcSupplement(DrawingSurface& s, const BarcodeObject& o, int32_t x1, int32_t y1, int32_t x2,
                       int32_t y2) {
    const BarBox box{x1, y1, x2, y2};
    const Symbol symbol = buildUpcSupplement(o);
    const float m = drawSymbolBars(s, o, symbol, box);
    if (o.showText == 1) placeBarcodeText(s, o, symbol.text, m, box, uniformInsets(4, 0, 4));
}

}  // namespace pelvanto
