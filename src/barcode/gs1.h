#pragma once
// The GS1 family on Code 128: EAN/UCC-128 A/B/C, the electronic supervision
// code, SSCC-18 and EAN/UCC-14. Every symbol begins with FNC1 after the start
// character and always carries its mod-103 check character.

#include <cstdint>
#include <string>

#include "barcode/frame.h"
#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// The pattern of the check character of a GS1-128 symbol (FNC1 counted) over
// the characters a code set encodes (0 A, 1 B, 2 C). In set C an odd-length
// text first gets a leading "0", in the caller's text as well.
std::string computeGs1128Check(std::string& data, int codeSet);

// The SSCC-18 / EAN/UCC-14 number: the data with its mod-10 check digit. With
// checkDigit on the digit is computed and appended; with it off data that
// already has the full length (fullDigits) is taken as it stands, shorter data
// still gets its computed digit, since a symbol without it is no valid number.
std::string completeGs1Number(const std::string& data, bool checkDigit, size_t fullDigits);

Symbol buildEanUcc128(const BarcodeObject& object);            // 14, 15, 16
Symbol buildDrugSupervisionCode(const BarcodeObject& object);  // 24
Symbol buildSscc18(const BarcodeObject& object);               // 26
Symbol buildEanUcc14(const BarcodeObject& object);             // 36

void drawEanUcc128(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2);
void drawDrugSupervisionCode(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                             int32_t x2, int32_t y2);
void drawSscc18(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);
void drawEanUcc14(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2);

// The GS1 text insets (26/26/52 at 0°, 13/13/52 at 90° and 270°, 13/13/24 at 180°).
InsetTable gs1TextInsets();

}  // namespace pelvanto
