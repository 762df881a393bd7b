#pragma once
// Drawing a barcode object: the data-format rule, the box in drawing units,
// background, pen and font, then the drawer of the object's symbology; the
// symbology dispatch of buildSymbol; and the box/module-width conversions.

#include <cstdint>
#include <string>

#include "barcode/frame.h"
#include "barcode/symbol.h"

namespace pelvanto {

class DrawingSurface;
struct BarcodeObject;

// Draws one barcode object at the zoom, scroll position (mm) and page origin
// (mm, taken by its magnitude). A barcode with variable data gets a red dotted
// outline. Leaves pen solid width 1, copy mode, foreground pen, solid brush,
// escapement 0.
void drawBarcodeObject(DrawingSurface& surface, const BarcodeObject& barcode, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t originX, int32_t originY);

// The part of drawBarcodeObject after the box is known, for the preview and
// the print run, which resolve the data themselves: the object's barcodeData
// must already carry the data-format rule. Fills the background, sets pen,
// brush, text colour and font (size x zoom, x magnification for EAN-13, EAN-8,
// UPC-A and UPC-E), draws the symbol and resets the escapement. No
// variable-data mark.
void drawBarcodeSymbolInBox(DrawingSurface& surface, const BarcodeObject& formatted, const BarBox& box,
                            float zoom);

// Draws the symbol of the object into the box with the drawer of its
// symbology, after the caller has set pen, brush and font (the preview and
// the print run call this with their resolved data). The zoom sizes the text
// band of EAN-13, EAN-8, UPC-A and UPC-E. Codes outside 0 to 39 draw nothing.
void drawSymbology(DrawingSurface& surface, const BarcodeObject& object, const BarBox& box, float zoom);

// length x 0.3937 (hundredths of a millimetre to mils).
float hundredthsMmToMils(float length);

// The narrow module width in mils of the symbol the symbology makes of the
// data, when drawn into a box of width x height hundredths of a millimetre
// (the width at rotation 0 and 180, else the height, divided by the symbol's
// modules, quiet zones included). 0 when there is nothing to divide by.
float computeBarcodeModuleWidth(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                                const std::string& wideNarrowRatio, float width, float height);

// The symbol's length in millimetres at a module width in hundredths of a
// millimetre, written into width (rotation 0 and 180) or height (else). A
// code outside 0 to 39 writes 0; a symbol without bars leaves both alone.
void computeBarcodeLength(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                          const std::string& wideNarrowRatio, float moduleWidth, float& width, float& height);

// Installs the barcode engine's module-width computation into the program's
// hooks (the object factory asks it for a new barcode's narrow width).
void installBarcodeHooks();

}  // namespace pelvanto
