#pragma once
// The encoders of the "other" linear and postal symbologies: Code 39 and its
// full-ASCII form, Codabar, Code 93 and its full-ASCII form, MSI Plessey,
// PostNet and Planet, the Royal Mail/Singapore and KIX 4-state codes, the
// Australia Post 4-state formats, Code 11 and PZN.
//
// Each symbology has
//  - a pure build function (`buildXxx`) that turns the object's data into a
//    Symbol: element widths (or, for the postal symbols, bar states), the quiet
//    zones it keeps inside the box and the human-readable text as drawn;
//  - a drawer of the SymbologyDrawer form (`drawXxx`) that builds the symbol
//    and lays out bars and text in the box with the shared frame and its own
//    text insets;
//  - where it has one, the check routine the check-character service shows.
//
// Texts are walked byte by byte. Every byte of a non-ASCII (UTF-8) character is
// 0x80 or above and has no entry in any table here, so such characters draw no
// bars and enter no check sum; they stay in the human-readable text.

#include <cstdint>
#include <string>

#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;
struct BarBox;

// --- build functions ------------------------------------------------------------
Symbol buildCode39(const BarcodeObject& object);           // symbology 3
Symbol buildCode39Extended(const BarcodeObject& object);   // symbology 4
Symbol buildCodabar(const BarcodeObject& object);          // symbology 2
Symbol buildCode93(const BarcodeObject& object);           // symbology 5
Symbol buildCode93Extended(const BarcodeObject& object);   // symbology 6
Symbol buildMsiPlessey(const BarcodeObject& object);       // symbology 10
Symbol buildPostNet(const BarcodeObject& object);          // symbology 11
Symbol buildPlanet(const BarcodeObject& object);           // symbology 39
Symbol buildRoyalMail4State(const BarcodeObject& object);  // symbologies 27 and 38
Symbol buildKix4State(const BarcodeObject& object);        // symbology 20
Symbol buildAusPost4State(const BarcodeObject& object);    // symbologies 0, 1, 22, 23
Symbol buildCode11(const BarcodeObject& object);           // symbology 19
Symbol buildPzn(const BarcodeObject& object);              // symbology 25

// --- drawers (build, then bars and text into the box x1,y1 - x2,y2) ------------
void drawCode39(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);
void drawCode39Extended(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2);
void drawCodabar(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2);
void drawCode93(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);
void drawCode93Extended(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                        int32_t x2, int32_t y2);
void drawMsiPlessey(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                    int32_t y2);
void drawPostNet(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                 int32_t y2);
void drawPlanet(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);
void drawRoyalMail4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                         int32_t x2, int32_t y2);
void drawKix4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                   int32_t y2);
void drawAusPost4State(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                       int32_t x2, int32_t y2);
void drawCode11(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
                int32_t y2);
void drawPzn(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1, int32_t x2,
             int32_t y2);

// --- postal (bar-state) symbols ---------------------------------------------------
// Lays the bars of symbol.states into the box: every bar and every gap one
// pitch P = box length / (2n - 1) wide, the first bar at the box start (the
// last at 180 and 270 degrees). 4-state letters: F full, A ascender (top to
// 13/21 of the span), D descender (8/21 to the bottom), T tracker (8/21 to
// 13/21). For PostNet and Planet (symbology 11 and 39) T is the short bar, the
// two fifths of the span on the text-below side. With showText the span keeps
// th + 200 units free on the text side (th: height of barcodeData). Returns P;
// 0 for no bars or a rotation other than 0/90/180/270.
float drawBarStateSymbol(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                         const BarBox& box);

// --- check routines (what the check-character service shows) ----------------------
// Every check sums only characters the symbol encodes; others add nothing.
std::string computeCode39Check(const std::string& data);             // code 3: mod 43
std::string computeCode39ExtendedCheck(const std::string& data);     // code 4: mod 43 of the expansion
std::string computeCodabarCheck(const std::string& data);            // code 2: mod 16, data only
std::string computeCode93Checks(const std::string& data);            // code 5: "C" "K" characters
std::string computeCode93ExtendedChecks(const std::string& data);    // code 6: 18 modules of C and K
std::string computeMsiCheck(const std::string& data, int mode = 0);  // code 10: mod 10 (Luhn)
std::string computePostNetCheck(const std::string& data);            // codes 11, 39
std::string computeRm4sccCheck(const std::string& data);             // codes 27, 38
std::string computeCode11Checks(const std::string& data);            // code 19: C, and K from 10 characters
std::string computePznCheck(const std::string& digits);              // code 25: mod 11, "-" for 10

// --- Codabar start/stop generator ---------------------------------------------------
// Data without its own start or stop character gets random ones from one
// program-wide generator, seeded from the system at first use; tests reseed it
// to make the drawn characters repeatable.
void seedCodabarStartStop(uint32_t seed);

}  // namespace pelvanto
