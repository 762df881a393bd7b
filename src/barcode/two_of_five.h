#pragma once
// The 2-of-5 family: Industrial 2 of 5, Interleaved 2 of 5 and ITF-14, OPC
// (an Interleaved 2 of 5 symbol with its own check digit), Matrix 2 of 5.

#include <cstdint>
#include <string>

#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// The wide/narrow pattern of a digit ("NNWWN" for "0"); empty for anything else.
std::string lookup2of5WidthPattern(char c);
// Industrial encoding of the digits: "110" per wide and "10" per narrow bar.
std::string encodeIndustrial2of5Digits(const std::string& digits);
// The modules of interleaved digit pairs (a leading "0" for an odd length).
std::string interleaveDigitPairs(const std::string& digits);
// The 7-module Matrix 2 of 5 pattern of a digit; empty for anything else.
std::string lookupMatrix2of5Pattern(char c);
// Mod-10 with doubling of the odd positions counted from the left.
std::string computeOpcCheckDigit(const std::string& digits);

// The digits an Interleaved 2 of 5 (opc false) or OPC (opc true) symbol
// carries: the digits of the data (other characters cannot be encoded, so
// they take no place in a pair); with checkDigit, an even count gets a
// leading "0" before its check digit is appended; then an odd count gets a
// leading "0". The check service takes its digit from here, so it always
// matches the bars.
std::string completeInterleavedData(const std::string& data, bool checkDigit, bool opc);

Symbol buildIndustrial2of5(const BarcodeObject& object);   // 17
Symbol buildInterleaved2of5(const BarcodeObject& object);  // 18, 29
Symbol buildOpc(const BarcodeObject& object);              // 28
Symbol buildMatrix2of5(const BarcodeObject& object);       // 21

void drawIndustrial2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2);
void drawInterleaved2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2);
void drawOpc(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2);
void drawMatrix2of5(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2);

}  // namespace pelvanto
