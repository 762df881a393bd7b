#pragma once
// Code 93 and Code 93 Extended: the 47-symbol table, the full-ASCII map and
// the C and K check characters. Check characters of value 43-46 are the shift
// symbols, written "($)", "(%)", "(/)", "(+)" in check texts of Code 93; the
// full-ASCII routines hold them in one byte each: "!", "@", "#", "&".

#include <string>

#include "barcode/other_encoders.h"

namespace pelvanto {

// Value 0-46 of a character ("0"-"9", "A"-"Z", "-", ".", " ", "$", "/", "+",
// "%", "($)", "(%)", "(/)", "(+)"); -1 otherwise.
int code93CharToValue(const std::string& character);
// The character of a value 0-46; the empty text otherwise.
std::string code93ValueToChar(int value);
// The 9-module pattern of one of the 47 characters or of "*"; empty otherwise.
std::string lookupCode93Pattern(const std::string& character);

// One-byte symbol form of the full-ASCII routines.
int code93ExtendedCharToValue(const std::string& symbol);
std::string code93ExtendedValueToChar(int value);
// The one or two symbols of a character of codes 1-127; empty above 127.
std::string expandCode93ExtendedChar(const std::string& character);
// The 9- or 18-module pattern of a character; empty when it has no entry.
std::string lookupCode93ExtendedPatterns(const std::string& character);

}  // namespace pelvanto
