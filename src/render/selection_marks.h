// Selection marks on the visible design canvas: a centre mark and handle
// glyphs around each selected object's box (two handles for a line), and the
// dotted auxiliary lines of the auxiline setting. The glyph positions are also
// where the canvas hit test finds the resize and move handles.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "surface/drawing_surface.h"

namespace pelvanto {

// Mark variables shared with the canvas interaction: the surface coordinates
// of the first (left, top) and second (right, bottom) corners of the object
// whose marks are drawn, not sorted; -10 = no box. The hit flags hold the
// locked and hidden flags of the object last hit on the canvas.
struct SelectionMarkState {
    int32_t markLeft = -10;
    int32_t markTop = -10;
    int32_t markRight = -10;
    int32_t markBottom = -10;
    int32_t hitObjectLocked = 0;
    int32_t hitObjectHidden = 0;
};
SelectionMarkState& selectionMarkState();
void resetSelectionMarkState();

inline constexpr int32_t kNoMark = -10;
inline constexpr int kHandleBoxSize = 320;  // handles 1 to 8
inline constexpr int kCentreBoxSize = 280;  // handle 9, move

enum class MarkGlyph { GreenHandle, GreyHandle, LockHandle, GreenCentre, GreyCentre };

// The glyph's pixels (24-bit, own size 8 x 8 or 7 x 7) as picture bytes.
const std::vector<uint8_t>& markGlyphPicture(MarkGlyph glyph);

// Top-left corner of handle `number` (1 top-left / first end, 2 bottom-left,
// 3 top-right, 4 bottom-right / second end, 5 top, 6 bottom, 7 left, 8 right,
// 9 centre) of a box in mark coordinates; none for handles a line does not have.
std::optional<SurfacePoint> handleGlyphPosition(int number, int32_t typeCode, int x1, int y1, int x2, int y2);

// The handle whose box (320 x 320 for 1 to 8, 280 x 280 for 9) holds the
// point, 0 for none; later handles in drawing order win where boxes overlap.
int handleAt(int32_t typeCode, int x1, int y1, int x2, int y2, int x, int y);

void drawHandleGlyphs(DrawingSurface& canvas, int32_t typeCode, int x1, int y1, int x2, int y2,
                      int centrePicture, int handlePicture);

void drawObjectSelectionMarks(DrawingSurface& canvas, int32_t style, Colour colour, int left, int top,
                              int right, int bottom, int32_t typeCode, int32_t locked, int32_t visible,
                              int32_t& selectionFlag);

// Marks of every selected object of the current document.
void drawSelectionMarks(DrawingSurface& canvas, int32_t scrollX, int32_t scrollY, float zoom,
                        int32_t& selectionFlag);
// What drawSelectionMarks does where the caller knows that no object is
// selected (no marks; the canvas and the mark variables left as it leaves
// them), without its walk over every object.
void drawNoSelectionMarks(DrawingSurface& canvas, int32_t scrollX, int32_t scrollY, float zoom);

// Takes the named object (kind, 1-based index) out of the selection and
// draws the marks of every other selected object, making each the current
// object of its kind.
void drawAllSelectionMarks(int32_t typeCode, int32_t index, DrawingSurface& canvas, int32_t scrollX,
                           int32_t scrollY, float zoom, int32_t& selectionFlag);

// Wipes all marks from the design canvas, draws those of the box in the mark
// variables and turns the property panel to the kind (10000000 = the page).
void refreshSelectionMarks(int32_t typeCode);

}  // namespace pelvanto
