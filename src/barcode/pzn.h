#pragma once
// PZN: six digits and their mod-11 check digit behind a "-", written with the
// Code 39 characters (wide elements two modules), shown as "PZN-…".

#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

// The 12-module Code 39 pattern of "0"-"9" or "-"; the empty text otherwise.
std::string lookupPznPattern(const std::string& character);
// The seven-character number text the symbol carries: the data cut or padded
// with leading "0" to six characters, then the check digit (or, without check,
// a leading "0").
std::string pznNumberText(const std::string& data, bool withCheck);

}  // namespace pelvanto
