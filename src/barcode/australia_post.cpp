/*
 * Encodes Australia Post 4-state barcodes as text of bar digits. The format control code and the
 * eight DPID digits become bar pairs from the N table, and formats 1 and 2 add customer text as
 * bar triples from the C table, padded with trackers. All bars are then read three at a time as
 * symbols 0-63, and a Reed-Solomon code over GF(64) adds four parity symbols. Start and stop bars
 * "13" frame the result. The GF(64) product table and the C table are built once, on first use, as
 * function-local statics.
 */
#include "barcode/australia_post.h"

#include <array>

#include "barcode/code39.h"
#include "barcode/four_state.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr int kFieldSize = 64;
constexpr int kPrimitive = 67;                      // x^6 + x + 1
constexpr int kGenerator[5] = {48, 17, 29, 30, 1};  // coefficients of x^0 .. x^4

// Multiplies by alpha: shift left one bit and reduce by the primitive polynomial when the result
// leaves six bits. For example, 32 gives 64, and 64 ^ 67 = 3.
constexpr int doubled(int v) {
    v *= 2;
    return v >= kFieldSize ? v ^ kPrimitive : v;
}

struct Gf64Table {
    std::array<std::array<unsigned char, 64>, 64> product{};
    // Fills product[a][b] column by column along the powers of alpha. Column 0 is all zero and
    // column 1 is the identity. Each next column is the previous column doubled, because a *
    // alpha^(i+1) = (a * alpha^i) * alpha.
    Gf64Table() {
        for (int a = 0; a < 64; ++a) {
            product[a][0] = 0;
            product[a][1] = static_cast<unsigned char>(a);
        }
        // Column alpha^(i+1) is column alpha^i doubled; 63 steps reach every
        // non-zero element.
        int b = 1;
        for (int step = 0; step < 63; ++step) {
            const int x = b;
            b = doubled(x);
            for (int a = 0; a < 64; ++a) product[a][b] = static_cast<unsigned char>(doubled(product[a][x]));
        }
    }
};

const Gf64Table& gf64() {
    static const Gf64Table t;
    return t;
}

// groups[v] holds the three base-4 digits of v, first digit highest, as text. Values are handed
// out in increasing order to characters by how many trackers ('3') their bars hold. The 27 values
// with none go to "A"-"Z" and "0", the 9 that start with '3' and hold exactly one go to "1"-"9",
// and the other 28 go to the third list. So 0 "000" is "A", and 48 "300" is "1".
struct CTable {
    std::array<const char*, 256> bars{};
    std::array<std::array<char, 4>, 64> groups{};
    CTable() {
        bars.fill(nullptr);
        for (int v = 0; v < 64; ++v)
            groups[v] = {static_cast<char>('0' + v / 16), static_cast<char>('0' + v / 4 % 4),
                         static_cast<char>('0' + v % 4), 0};
        const std::string first = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0";
        const std::string second = "123456789";
        const std::string third = " #abcdefghijklmnopqrstuvwxyz";
        size_t i1 = 0, i2 = 0, i3 = 0;
        for (int v = 0; v < 64; ++v) {
            const auto& g = groups[v];
            const int threes = (g[0] == '3') + (g[1] == '3') + (g[2] == '3');
            unsigned char c;
            if (threes == 0)
                c = static_cast<unsigned char>(first[i1++]);
            else if (threes == 1 && g[0] == '3')
                c = static_cast<unsigned char>(second[i2++]);
            else
                c = static_cast<unsigned char>(third[i3++]);
            // These pointers aim into groups of the same static object, so they stay valid for the
            // whole run. Bytes with no entry stay null.
            bars[c] = groups[v].data();
        }
    }
};

const CTable& cTable() {
    static const CTable t;
    return t;
}

constexpr const char* kNBars[10] = {"00", "01", "02", "10", "11", "12", "20", "21", "22", "30"};

inline const char* nBars(unsigned char c) { return c >= '0' && c <= '9' ? kNBars[c - '0'] : nullptr; }

// Maps the four Australia Post symbologies to formats 0-3. Any other code gives -1, and
// buildAusPost4State then builds no bars.
int formatOf(int32_t symbology) {
    switch (symbology) {
        case Symbology::AusPostStandard:
            return 0;
        case Symbology::AusPostCustomer2:
            return 1;
        case Symbology::AusPostCustomer3:
            return 2;
        case Symbology::AusPostReplyPaid:
            return 3;
        default:
            return -1;
    }
}

}  // namespace

int gf64Multiply(int a, int b) {
    if (a < 0 || a > 63 || b < 0 || b > 63) return 0;
    return gf64().product[a][b];
}

std::array<int, 4> computeAusPostParity(const std::vector<int>& symbols) {
    std::array<int, 4> parity{0, 0, 0, 0};
    const size_t k = symbols.size();
    // s has room for 27 data and 4 parity coefficients, which is why longer input is refused.
    if (k > 27) return parity;
    const auto& table = gf64().product;
    // The data go into s[4..] with the last symbol at the lowest position, so the polynomial is
    // the data times x^4 with the first data symbol as the highest coefficient. Long division by
    // the monic generator, from the top coefficient down, leaves the remainder in s[0..3].
    int s[31] = {};
    for (size_t i = 0; i < k; ++i) s[4 + i] = symbols[k - 1 - i] & 63;
    for (size_t t = k; t-- > 0;) {
        const int lead = s[t + 4];
        // Subtracting lead times the shifted generator clears s[t+4], since the top coefficient is
        // 1. In GF(2^6), subtraction is XOR.
        for (int j = 0; j <= 4; ++j) s[t + j] ^= table[lead][kGenerator[j]];
    }
    // The parity is listed from the highest remainder coefficient down.
    parity = {s[3], s[2], s[1], s[0]};
    return parity;
}

std::string lookupAusPostNBars(const std::string& character) {
    if (character.size() != 1) return {};
    const char* b = nBars(static_cast<unsigned char>(character[0]));
    return b ? std::string(b) : std::string();
}

std::string lookupAusPostCBars(const std::string& character) {
    if (character.size() != 1) return {};
    const char* b = cTable().bars[static_cast<unsigned char>(character[0])];
    return b ? std::string(b) : std::string();
}

int lookupAusPostSymbolValue(const std::string& bars) {
    if (bars.size() != 3) return 0;
    int v = 0;
    for (char c : bars) {
        if (c < '0' || c > '3') return 0;
        v = v * 4 + (c - '0');
    }
    return v;
}

std::string lookupAusPostSymbolBars(int value) {
    if (value < 0 || value > 63) return {};
    return cTable().groups[value].data();
}

std::string buildAusPostBars(int format, std::string& fcc, const std::string& dpid,
                             const std::string& customer, std::string& parityList) {
    static constexpr const char* kFcc[4] = {"11", "59", "62", "45"};
    if (format < 0 || format > 3 || dpid.size() != 8) return {};
    if (format == 1 && customer.size() > 5) return {};
    if (format == 2 && customer.size() > 10) return {};
    fcc = kFcc[format];

    std::string data;
    data.reserve(51);
    // Two FCC digits give 4 bars and eight DPID digits give 16. A DPID byte that is not a digit is
    // skipped silently, so the 8-byte length check alone does not ensure 16 bars.
    for (unsigned char c : fcc) data += nBars(c);
    for (unsigned char c : dpid)
        if (const char* b = nBars(c)) data += b;
    // Bar counts: formats 0 and 3 have 4 + 16 + 1 = 21 bars (7 symbols), format 1 has 4 + 16 + 16
    // = 36 (12 symbols), and format 2 has 4 + 16 + 31 = 51 (17 symbols), hence the reserve of 51.
    if (format == 0 || format == 3) {
        data += '3';
    } else {
        std::string customerBars;
        for (unsigned char c : customer)
            if (const char* b = cTable().bars[c]) customerBars += b;
        // Characters with no C entry are skipped. The rest is filled with trackers and cut to the
        // field size: "Aus 4" gives 15 bars, which become 16 for format 1 or 31 for format 2.
        customerBars.append(31, '3');
        customerBars.resize(format == 1 ? 16 : 31);
        data += customerBars;
    }
    // Fills out the last triple with trackers, in case skipped bytes left the length off a
    // multiple of three.
    if (data.size() % 3 != 0) data.append(3 - data.size() % 3, '3');

    std::vector<int> symbols;
    symbols.reserve(data.size() / 3);
    for (size_t i = 0; i < data.size(); i += 3)
        symbols.push_back(lookupAusPostSymbolValue(data.substr(i, 3)));
    const std::array<int, 4> parity = computeAusPostParity(symbols);
    std::string parityBars;
    // parityList gets a space and the decimal value of each parity symbol, and parityBars gets
    // three bars per symbol.
    for (int p : parity) {
        parityList += ' ';
        parityList += std::to_string(p);
        parityBars += lookupAusPostSymbolBars(p);
    }
    // For format 0 this gives 2 + 21 + 12 + 2 = 37 bars.
    return "13" + data + parityBars + "13";
}

Symbol buildAusPost4State(const BarcodeObject& object) {
    std::string fcc, parityList;
    std::string bars;
    const int format = formatOf(object.symbology);
    if (format >= 0)
        bars = buildAusPostBars(format, fcc, object.barcodeData, kAusPostCustomerText, parityList);
    Symbol symbol;
    symbol.states.reserve(bars.size());
    appendBarDigitsAsStates(symbol.states, bars.c_str());
    // The shown text is the FCC, the DPID and the parity values. For an unsupported symbology, fcc
    // and parityList stay empty, so only " " and the data remain.
    symbol.text = groupedBarcodeText(object, fcc + " " + object.barcodeData + parityList);
    return symbol;
}

void drawAusPost4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2) {
    drawBarStateWithText(surface, object, buildAusPost4State(object), BarBox{x1, y1, x2, y2},
                         uniformInsets(4, 4, 8), false);
}

}  // namespace pelvanto
