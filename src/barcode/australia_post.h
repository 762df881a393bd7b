#pragma once
// Australia Post 4-state customer barcode (standard customer, customer 2,
// customer 3, reply paid): the N and C tables, the bar builder, and the
// Reed-Solomon parity over GF(64) (x^6 + x + 1, generator roots alpha^1..4).
//
// Bar digits: "0" full, "1" ascender, "2" descender, "3" tracker.

#include <array>
#include <string>
#include <vector>

#include "barcode/other_encoders.h"

namespace pelvanto {

// The customer information every customer-2 and customer-3 symbol carries.
inline constexpr const char* kAusPostCustomerText = "Aus 4";

// Two bars of a digit (the digit in base 3; "9" gives "30"); empty otherwise.
std::string lookupAusPostNBars(const std::string& character);
// Three bars of one of the 64 customer characters; empty otherwise.
std::string lookupAusPostCBars(const std::string& character);
// Three bars read as a base-4 number (first bar highest); 0 for anything else.
int lookupAusPostSymbolValue(const std::string& bars);
// The three bars of a value 0-63; empty otherwise.
std::string lookupAusPostSymbolBars(int value);

// The bar digits of a symbol: format 0 standard customer, 1 customer 2, 2
// customer 3, 3 reply paid. Writes the format control code into fcc and
// appends " " and each parity value to parityList. A DPID that is not 8 bytes,
// a customer text too long for its field (5 bytes in format 1, 10 in format 2)
// or a format outside 0-3 gives the empty text and leaves fcc and parityList
// alone.
std::string buildAusPostBars(int format, std::string& fcc, const std::string& dpid,
                             const std::string& customer, std::string& parityList);

// The product of two field elements 0-63 of GF(64); other values give 0.
int gf64Multiply(int a, int b);
// The four parity symbols of data symbols d1 ... dk (values 0-63, at most 27;
// more than 27 give all zeros since the code has no room for them).
std::array<int, 4> computeAusPostParity(const std::vector<int>& symbols);

}  // namespace pelvanto
