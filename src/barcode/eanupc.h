#pragma once
// The EAN/UPC family: EAN-13, EAN-8, UPC-A, UPC-E, UPC-E0/E1 and the 2- and
// 5-digit supplements, with their check digits, digit codes and the EAN/UPC
// bar scheme (long guard bars, a text band sized by the magnification).

#include <cstdint>
#include <string>

#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// Weights 1, 3, 1, ... from the left (the EAN-13 digit for twelve digits).
std::string computeEan13CheckDigit(const std::string& digits);
// Weights 3, 1, 3, ... from the left (EAN-8, UPC-A, 2 of 5, SSCC-18 ...).
std::string computeMod10CheckDigit(const std::string& digits);

std::string lookupEanLCode(char c);
std::string lookupEanGCode(char c);
std::string lookupEanRCode(char c);
// "L"/"G" letters of the left half by the first digit; empty for a non-digit.
std::string ean13ParityPattern(char first);
// For each letter of the pattern the L or G code of the digit at that place.
std::string encodeWithParity(const std::string& parity, const std::string& digits);
std::string encodeEanLeftHalf(const std::string& digits);
std::string encodeEanRightHalf(const std::string& digits);

// The eleven UPC-A digits of six UPC-E digits (padded at the front with "0"
// to six), beginning with the number-system digit ns ('0' or '1').
std::string expandUpcE(const std::string& digits, char ns = '0');
// The UPC-E parity of a check digit for number system 0 or 1; empty when the
// check is no digit.
std::string encodeUpcEDigits(const std::string& check, const std::string& six);
std::string encodeUpcE1Digits(const std::string& check, const std::string& six);

// The check digit a UPC-E symbol (31) carries for the data, as its bars do.
std::string computeUpcECheck(const std::string& data);
// The check digit of a UPC-E0 (ns '0') or UPC-E1 (ns '1') symbol for the data.
std::string computeUpcE0E1Check(const std::string& data, char ns);

std::string computeUpc2Check(const std::string& data);
std::string computeUpc5Check(const std::string& data);
std::string encodeSupplementDigits(const std::string& parity, const std::string& data);
std::string encodeUpc2Supplement(const std::string& check, const std::string& data);
std::string encodeUpc5Supplement(const std::string& check, const std::string& data);

Symbol buildEan13(const BarcodeObject& object);
Symbol buildEan8(const BarcodeObject& object);
Symbol buildUpcA(const BarcodeObject& object);
Symbol buildUpcE(const BarcodeObject& object);
Symbol buildUpcE0E1(const BarcodeObject& object);
Symbol buildUpcSupplement(const BarcodeObject& object);

// Drawers with the zoom (the EAN/UPC text band and font sizes follow it).
void drawEan13(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
               int32_t y2, float zoom);
void drawEan8(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, float zoom);
void drawUpcA(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, float zoom);
void drawUpcE(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2, float zoom);
// Drawers of the common linear frame.
void drawUpcE0E1(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2);
void drawUpcSupplement(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2);

}  // namespace pelvanto
