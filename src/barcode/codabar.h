#pragma once
// Codabar: the character table, the start/stop set, the mod-16 check and the
// random start and stop characters of data that brings none.

#include <cstdint>
#include <random>
#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

// True when the text is exactly one of "A", "B", "C", "D", "E", "N", "T", "*".
bool isCodabarStartStop(const std::string& text);
// The value 0-19 of a Codabar character ("T", "N", "*", "E" count as "A"-"D"); -1 otherwise.
int codabarCharToValue(const std::string& character);
// The character of a value 0-19 ("A"-"D" for 16-19); the empty text otherwise.
std::string codabarValueToChar(int value);
// The seven-letter element pattern of a Codabar character; the empty text otherwise.
std::string lookupCodabarPattern(const std::string& character);

// Codabar with the random start and stop drawn from the given generator: a
// number from 1 to 8 picks from "ABCDENT*", first the start, then the stop.
Symbol buildCodabar(const BarcodeObject& object, std::mt19937& generator);

}  // namespace pelvanto
