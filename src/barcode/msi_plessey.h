#pragma once
// MSI Plessey: four bits a digit ("100" for 0, "110" for 1), start "110",
// stop "1001", and the mod-10 check digit with doubling from the right.

#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

// The 12-module pattern of a digit "0"-"9"; the empty text otherwise.
std::string lookupMsiPattern(const std::string& character);

}  // namespace pelvanto
