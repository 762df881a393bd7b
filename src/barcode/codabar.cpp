/*
 * Encodes Codabar: start character, data, an optional mod-16 check and a stop character, each as a
 * seven-element pattern, with a one-unit gap between characters. Start and stop come from the
 * data's first and last bytes when those are start/stop letters. Otherwise they are drawn at
 * random from a generator kept in the program state, which seedCodabarStartStop reseeds. A table
 * built once maps every byte to its value 0-19, and T, N, * and E share the values of A-D.
 */
#include "barcode/codabar.h"

#include <array>

#include "barcode/code39.h"
#include "core/program.h"
#include "core/records.h"

namespace pelvanto {

namespace {

constexpr char kCodabarChars[] = "0123456789-$:/.+ABCD";
// Indexed by value 0-19, in the same order as kCodabarChars, which is also how T, N, * and E reach
// the patterns of A-D.
constexpr const char* kCodabarPatterns[20] = {"NnNnNwW", "NnNnWwN", "NnNwNnW", "WwNnNnN", "NnWnNwN",
                                              "WnNnNwN", "NwNnNnW", "NwNnWnN", "NwWnNnN", "WnNwNnN",
                                              "NnNwWnN", "NnWwNnN", "WnNnWnW", "WnWnNnW", "WnWnWnN",
                                              "NnWnWnW", "NnWwNwN", "NwNwNnW", "NnNwNwW", "NnNwWwN"};
// The random picks 1-8 in this order.
constexpr char kStartStopOrder[] = "ABCDENT*";

struct CodabarTables {
    std::array<signed char, 256> value{};
    CodabarTables() {
        value.fill(-1);
        for (int v = 0; v < 20; ++v)
            value[static_cast<unsigned char>(kCodabarChars[v])] = static_cast<signed char>(v);
        value['T'] = 16;
        value['N'] = 17;
        value['*'] = 18;
        value['E'] = 19;
    }
};

const CodabarTables& tables() {
    static const CodabarTables t;
    return t;
}

inline int valueOf(unsigned char c) { return tables().value[c]; }
inline bool isStartStopByte(unsigned char c) {
    return c == 'A' || c == 'B' || c == 'C' || c == 'D' || c == 'E' || c == 'N' || c == 'T' || c == '*';
}

// Uniform over 1-8, so E, N, T and * can be picked as random start or stop just like A-D.
char pickStartStop(std::mt19937& generator) {
    std::uniform_int_distribution<int> oneToEight(1, 8);
    return kStartStopOrder[oneToEight(generator) - 1];
}

}  // namespace

bool isCodabarStartStop(const std::string& text) {
    return text.size() == 1 && isStartStopByte(static_cast<unsigned char>(text[0]));
}

int codabarCharToValue(const std::string& character) {
    if (character.size() != 1) return -1;
    return valueOf(static_cast<unsigned char>(character[0]));
}

std::string codabarValueToChar(int value) {
    if (value < 0 || value > 19) return {};
    return std::string(1, kCodabarChars[value]);
}

std::string lookupCodabarPattern(const std::string& character) {
    const int v = codabarCharToValue(character);
    return v < 0 ? std::string() : std::string(kCodabarPatterns[v]);
}

std::string computeCodabarCheck(const std::string& data) {
    // Characters outside the table are not in the symbol and add nothing, so
    // the check is always one of "0"-"9", "-", "$", ":", "/", ".", "+".
    int sum = 0;
    for (unsigned char c : data) {
        const int v = valueOf(c);
        if (v >= 0) sum += v;
    }
    // The sum is made up to a multiple of 16. For "123" the sum is 6, so the check is value 10,
    // "-". Empty data gives "0".
    const int r = sum % 16;
    return codabarValueToChar(r == 0 ? 0 : 16 - r);
}

Symbol buildCodabar(const BarcodeObject& object, std::mt19937& generator) {
    // Both picks are always made, even when the data supplies its own start and stop, so each
    // build moves the generator on by exactly two draws.
    char start = pickStartStop(generator);
    char stop = pickStartStop(generator);
    std::string data = object.barcodeData;
    // Only one byte is taken from each end. A lone "A" becomes the start and leaves the data
    // empty, so the stop is then the random one.
    if (!data.empty() && isStartStopByte(static_cast<unsigned char>(data.front()))) {
        start = data.front();
        data.erase(0, 1);
    }
    if (!data.empty() && isStartStopByte(static_cast<unsigned char>(data.back()))) {
        stop = data.back();
        data.pop_back();
    }
    std::string encoded;
    encoded.reserve(data.size() + 3);
    encoded += start;
    encoded += data;
    // The check covers only the data, without the start and stop.
    if (object.checkDigit) encoded += computeCodabarCheck(data);
    encoded += stop;

    Symbol symbol;
    const float ratio = readWideNarrowRatio(object);
    symbol.widths.reserve(encoded.size() * 8);
    for (size_t i = 0; i < encoded.size(); ++i) {
        // A narrow gap of width 1 comes before every character except the first.
        if (i > 0) appendElementWidth(symbol, false, 1);
        const int v = valueOf(static_cast<unsigned char>(encoded[i]));
        // Bytes with no value, such as lowercase letters, draw no bars but stay in encoded and so
        // in the shown text.
        if (v >= 0) appendPatternWidths(symbol, kCodabarPatterns[v], ratio);
    }
    symbol.leadingQuiet += 10;
    symbol.trailingQuiet = 10;
    symbol.text = groupedBarcodeText(object, encoded);
    return symbol;
}

// Uses the shared program generator, so successive builds get different random start and stop
// characters unless it is reseeded.
Symbol buildCodabar(const BarcodeObject& object) { return buildCodabar(object, program().codabarStartStop); }

void seedCodabarStartStop(uint32_t seed) { program().codabarStartStop.seed(seed); }

void drawCodabar(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2) {
    drawLinearSymbol(surface, object, buildCodabar(object), BarBox{x1, y1, x2, y2},
                     uniformInsets(10, 10, 20));
}

}  // namespace pelvanto
