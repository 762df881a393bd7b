#pragma once
// PostNet and Planet: five bars a digit between two full frame bars, the
// digit-sum check digit; Planet's patterns are PostNet's complement.
// Patterns use "1" for a full bar and "0" for a half bar.

#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

std::string lookupPostNetPattern(const std::string& character);
std::string lookupPlanetPattern(const std::string& character);

}  // namespace pelvanto
