#pragma once
// Code 128: the symbol table and its lookups, the mod-103 check character, and
// the Code 128 A/B/C and Swiss PostParcel encoders and drawers. The GS1
// family (gs1.h) builds on the same values.

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/frame.h"
#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// Symbol values with names.
inline constexpr int kCode128CodeC = 99;
inline constexpr int kCode128CodeB = 100;  // "Fnc 4" in set B, switch to set B in sets A and C
inline constexpr int kCode128Fnc1 = 102;
inline constexpr int kCode128StartA = 103;
inline constexpr int kCode128StartB = 104;
inline constexpr int kCode128StartC = 105;
inline constexpr int kCode128Stop = 106;

// The pattern ("1" bar, "0" space) of the value a key names: a set B
// character " " to "~" (0-94), a two-digit number "00"-"99" or "100"-"106",
// or one of "del", "Fnc 3", "Fnc2", "Shift", "Code C", "Fnc 4", "Code A",
// "Fnc 1", "Start A", "Start B", "Start C", "Stop". Other texts: empty.
std::string lookupCode128Pattern(const std::string& key);
// The value a key names (as lookupCode128Pattern), -1 for any other text.
int lookupCode128Value(const std::string& key);
// The pattern of a value 0-106 (106 with its final bar, 13 modules); other values: empty.
std::string lookupCode128ValuePattern(int value);
// Start pattern of a code set: 1 B, 2 C, anything else A.
std::string lookupCode128StartPattern(int codeSet);

// The values of the data characters a code set encodes, in order; a byte (or,
// in set C, a pair) that the set cannot encode is left out. Set A: ASCII
// 32-95 and the control characters 0-31; set B: 32-126; set C: digit pairs of
// a text of even length.
std::vector<int> code128DataValues(const std::string& data, int codeSet);

// The mod-103 check value of a value sequence that begins with the start
// character (weight 1) and goes on with weights 1, 2, 3, ...
int code128CheckValue(const std::vector<int>& valuesFromStart);

// The pattern of the check character of the data in a code set (1 B, 2 C,
// anything else A), counting only the characters the set encodes. In set C an
// odd-length text first gets a leading "0", in the caller's text as well.
std::string computeCode128Check(std::string& data, int codeSet);

// Appends the element widths of the values and then the stop character.
void appendCode128Widths(Symbol& symbol, const std::vector<int>& values);

// Code 128 A, B or C (symbology 7, 8, 9). The check character is always part
// of the symbol: a Code 128 symbol without it cannot be read.
Symbol buildCode128(const BarcodeObject& object);
// Swiss PostParcel (37): Code 128 set C; the text in groups 2, 2, 6, 8 joined by ".".
Symbol buildSwissPostParcel(const BarcodeObject& object);

void drawCode128(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2);
void drawSwissPostParcel(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2);

// The text insets of Code 128 and Swiss PostParcel: 11, 13, 24 module widths.
InsetTable code128TextInsets();

}  // namespace pelvanto
