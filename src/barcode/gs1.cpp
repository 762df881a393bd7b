/*
 * Builds and draws GS1-128 symbols, meaning Code 128 with FNC1 right after the start character. It
 * covers plain EAN/UCC 128 data, drug supervision codes, SSCC-18 and EAN/UCC-14. Each builder
 * turns the object's data into Code 128 values (start, FNC1, data, then the check value), converts
 * them to widths, and sets the human-readable text through groupText. drawGs1 draws the bars and,
 * when showText is exactly 1, the text with gs1TextInsets. Set C data of odd length gets a leading
 * '0' so that the digits pair up.
 */
#include "barcode/gs1.h"

#include <vector>

#include "barcode/code128.h"
#include "barcode/eanupc.h"
#include "barcode/text_grouping.h"
#include "core/records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Set 1 is Code B, set 2 is Code C, and any other value is Code A.
int startValue(int set) { return set == 1 ? kCode128StartB : set == 2 ? kCode128StartC : kCode128StartA; }

// Start, FNC1 and the data values of a code set, then the check value.
Symbol gs1Symbol(const std::string& encoded, int set) {
    std::vector<int> values{startValue(set), kCode128Fnc1};
    std::vector<int> dv = code128DataValues(encoded, set);
    values.insert(values.end(), dv.begin(), dv.end());
    // The check covers the start, FNC1 and data values, so FNC1 counts toward it.
    values.push_back(code128CheckValue(values));
    Symbol symbol;
    appendCode128Widths(symbol, values);
    return symbol;
}

// An application identifier and its number in set C. An odd digit count ends
// in set B (Code B, then the last digit), so no digit is lost and the
// identifier keeps its place at the front.
Symbol gs1NumberSymbol(const std::string& digits) {
    std::vector<int> values{kCode128StartC, kCode128Fnc1};
    const size_t pairs = digits.size() / 2;
    for (size_t k = 0; k < pairs; ++k) {
        char a = digits[2 * k], b = digits[2 * k + 1];
        // A pair containing a non-digit adds no value, which shortens the symbol instead of
        // failing.
        if (a >= '0' && a <= '9' && b >= '0' && b <= '9') values.push_back((a - '0') * 10 + (b - '0'));
    }
    if (digits.size() % 2 == 1) {
        unsigned char last = static_cast<unsigned char>(digits.back());
        // A last character outside printable ASCII is dropped.
        if (last >= 32 && last <= 126) {
            values.push_back(kCode128CodeB);
            // In Code B the value is the byte minus 32; for example, '7' (55) becomes 23.
            values.push_back(last - 32);
        }
    }
    values.push_back(code128CheckValue(values));
    Symbol symbol;
    appendCode128Widths(symbol, values);
    return symbol;
}

void drawGs1(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol, const BarBox& box) {
    float m = drawSymbolBars(surface, object, symbol, box);
    if (object.showText == 1) placeBarcodeText(surface, object, symbol.text, m, box, gs1TextInsets());
}

}  // namespace

// {start, end, spread} in modules for 0, 90, 180 and 270 degrees, in that order.
InsetTable gs1TextInsets() { return InsetTable{{26, 26, 52}, {13, 13, 52}, {13, 13, 24}, {13, 13, 52}}; }

std::string computeGs1128Check(std::string& data, int codeSet) {
    // Maps codeSet the same way startValue does: 1 to B, 2 to C, anything else to A.
    int set = codeSet == 1 ? 1 : codeSet == 2 ? 2 : 0;
    // data is changed in place, so the caller sees the padded string: "123" becomes "0123".
    if (set == 2 && data.size() % 2 == 1) data.insert(data.begin(), '0');
    std::vector<int> values{startValue(set), kCode128Fnc1};
    std::vector<int> dv = code128DataValues(data, set);
    values.insert(values.end(), dv.begin(), dv.end());
    // Returns the bar pattern of the check value, not the value itself; the check is not appended
    // to data.
    return lookupCode128ValuePattern(code128CheckValue(values));
}

std::string completeGs1Number(const std::string& data, bool checkDigit, size_t fullDigits) {
    // The data passes unchanged only when no check digit is asked for and it already has
    // fullDigits digits. Otherwise a mod 10 digit is appended: 17 digits for SSCC-18 without
    // checkDigit become 18, and 18 digits with checkDigit become 19.
    if (!checkDigit && data.size() >= fullDigits) return data;
    return data + computeMod10CheckDigit(data);
}

Symbol buildEanUcc128(const BarcodeObject& object) {
    const int set = object.symbology == Symbology::EanUcc128B   ? 1
                    : object.symbology == Symbology::EanUcc128C ? 2
                                                                : 0;
    std::string d = object.barcodeData;
    if (set == 2 && d.size() % 2 == 1) d.insert(d.begin(), '0');
    Symbol symbol = gs1Symbol(d, set);
    // The text is taken from the padded data, so the shown digits match the bars.
    symbol.text = groupText(d, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

Symbol buildDrugSupervisionCode(const BarcodeObject& object) {
    std::string d = object.barcodeData;
    if (d.size() % 2 == 1) d.insert(d.begin(), '0');
    Symbol symbol = gs1Symbol(d, 2);
    // The shown text drops the first two characters of the padded data: "1234567" becomes
    // "01234567", shown as "234567".
    std::string shown = d.size() > 2 ? d.substr(2) : std::string();
    symbol.text = groupText(shown, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

namespace {

Symbol buildAiNumber(const BarcodeObject& object, const char* ai, size_t fullDigits) {
    std::string number = completeGs1Number(object.barcodeData, object.checkDigit != 0, fullDigits);
    // The AI digits go in front of the number; an 18-digit SSCC gives "00" plus 18 digits = 20,
    // all in pairs in set C.
    Symbol symbol = gs1NumberSymbol(std::string(ai) + number);
    std::string shown = std::string("(") + ai + ")" + number;
    symbol.text = groupText(shown, object.showGrouped, object.groupSeparator, object.groupRule);
    return symbol;
}

}  // namespace

Symbol buildSscc18(const BarcodeObject& object) { return buildAiNumber(object, "00", 18); }

Symbol buildEanUcc14(const BarcodeObject& object) { return buildAiNumber(object, "01", 14); }

void drawEanUcc128(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2) {
    drawGs1(surface, object, buildEanUcc128(object), BarBox{x1, y1, x2, y2});
}

void drawDrugSupervisionCode(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2) {
    drawGs1(surface, object, buildDrugSupervisionCode(object), BarBox{x1, y1, x2, y2});
}

void drawSscc18(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2) {
    drawGs1(surface, object, buildSscc18(object), BarBox{x1, y1, x2, y2});
}

void drawEanUcc14(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2) {
    drawGs1(surface, object, buildEanUcc14(object), BarBox{x1, y1, x2, y2});
}

}  // namespace pelvanto
