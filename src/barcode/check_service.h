#pragma once
// The check-character service: the check character(s) a symbology computes
// over a data text, exactly as its symbol carries them.

#include <cstdint>
#include <string>

namespace pelvanto {

// The empty text for symbologies without a check character and for codes
// outside the catalogue.
std::string computeCheckCharacter(int32_t symbology, const std::string& data);

}  // namespace pelvanto
