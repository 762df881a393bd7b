#pragma once
// Code 11: digits and "-" between the start/stop character, with the C check
// and, from ten characters on, the K check (weighted mod 11).

#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

// The module pattern of "0"-"9" or "-"; the empty text otherwise.
std::string lookupCode11Pattern(const std::string& character);
// The weighted mod-11 check of a text: C weights 1-10 (kCheck false) or K
// weights 1-9, counted from the right; "-" for a remainder of 10.
std::string computeCode11WeightedCheck(const std::string& text, bool kCheck);

}  // namespace pelvanto
