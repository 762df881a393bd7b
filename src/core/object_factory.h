#pragma once
// Making a new object from a box dragged on the design canvas.
#include <cstdint>

#include "core/object_records.h"

namespace pelvanto {

// The data-format rule of a new barcode: no prefix, suffix or insertions.
inline constexpr const char* kDefaultBarcodeFormatRule = "★1☆★1□0♀♂0";

// Creates one object of kind `typeCode` (10010000 ... 10130000; any other
// code does nothing) and appends it to the current document.
//
// The corners are in drawing units of the design canvas (0.01 mm at zoom 1);
// a canvas point X maps to label x = X / 100 / zoom - |rulerMinX| +
// horizontalScroll (scroll positions in whole millimetres), likewise y.
// A barcode's box is made as wide as a default EAN-13 symbol at
// magnification 1.20 (44.748 mm); the corner that lies right is rewritten for
// the caller. A data source is always 8.40 x 8.80 mm.
//
// The kind's default record is reset to the built-in defaults (fields that
// have none keep what the record holds), named with the kind name and the
// count of that kind + 1, placed on the new top layer, and a copy appended.
// Its entry goes on top of the object list. Nothing is redrawn, selected or
// recorded for undo: callers do that. A zoom that is not above 0 creates
// nothing.
void createNewObject(int32_t typeCode, int32_t& x1Ref, int32_t& y1Ref, int32_t& x2Ref, int32_t& y2Ref,
                     int32_t horizontalScroll, int32_t verticalScroll, float zoom);

// The paragraph defaults record with the built-in defaults that
// createNewObject gives a new paragraph (its font, colours and content type):
// what a paragraph made now is drawn with. Changes nothing.
ParagraphObject newParagraphDefaults();

}  // namespace pelvanto
