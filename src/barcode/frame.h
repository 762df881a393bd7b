#pragma once
// The bar and text frame that the linear drawers share: fitting a symbol into
// the barcode box at one of four rotations, the room kept for the text, and the
// human-readable text placed by alignment with per-symbology insets.

#include <cstdint>
#include <string>
#include <vector>

#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;
struct SurfaceBar;

// The barcode box in drawing units (hundredths of a millimetre at zoom 1).
struct BarBox {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The common form of the symbology drawers.
using SymbologyDrawer = void (*)(DrawingSurface& surface, const BarcodeObject& object, int32_t x1, int32_t y1,
                                 int32_t x2, int32_t y2);

// Insets of a text routine in module widths: where left-aligned and spread
// text begins (start), where right-aligned text ends (end), and how much of
// the box length the spread alignment leaves out (spread).
struct TextInsets {
    float start = 0, end = 0, spread = 0;
};
struct InsetTable {
    TextInsets at0, at90, at180, at270;
};
inline InsetTable uniformInsets(float start, float end, float spread) {
    TextInsets t{start, end, spread};
    return {t, t, t, t};
}

// Draws the bars of a width-based symbol (widths, quiet zones) into the box.
// Whole-module elements are filled one module at a time, as the module
// strings are; an element of fractional width (a wide/narrow ratio) is one
// rectangle. With showText the bars keep th + 200 units free on the text
// side (th: height of the object's barcodeData in the current font).
// Returns the module width; 0 for a rotation other than 0/90/180/270 or a
// symbol without modules.
float drawSymbolBars(DrawingSurface& surface, const BarcodeObject& object, const Symbol& symbol,
                     const BarBox& box);

// Adds the bar from start to end along the symbol (the design-view positions,
// truncated to whole units, and the exact ones) between two edges across it.
void addBar(std::vector<SurfaceBar>& bars, bool horizontal, float start, float end, double exactStart,
            double exactEnd, float nearEdge, float farEdge);
// The same with the edges' whole units given (truncToInt32 of each), for a
// run of bars between the same edges.
void addBar(std::vector<SurfaceBar>& bars, bool horizontal, float start, float end, double exactStart,
            double exactEnd, float nearEdge, float farEdge, int32_t nearCut, int32_t farCut);

// Writes the human-readable text by rotation, textAbove and textAlignment,
// 100 units from the box edge on the text side. Leaves the font escapement
// at -10 x rotation.
void placeBarcodeText(DrawingSurface& surface, const BarcodeObject& object, const std::string& text,
                      float moduleWidth, const BarBox& box, const InsetTable& insets);

}  // namespace pelvanto
