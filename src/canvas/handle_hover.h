// The handle of the selected object under the pointer, and the selected
// guide line under it, found between gestures so that the pointer can
// change shape before the press. Handles: 0 none, 1 top-left (a line's first
// end), 2 bottom-left, 3 top-right, 4 bottom-right (a line's second end),
// 5 top, 6 bottom, 7 left, 8 right, 9 the body (move).
#pragma once

#include <cstdint>

#include "canvas/canvas_coordinates.h"
#include "canvas/canvas_state.h"

namespace pelvanto {

// The pointer a drawing tool shows (10000000 = the pointer tool).
CanvasCursor toolCursorFor(int32_t tool);

// The handle squares of one object's canvas box; sets hoverHandle and
// hoverCursor in every case.
bool hitTestHandles(CanvasState& state, int32_t tool, int32_t typeCode, double x1, double y1, double x2,
                    double y2, double px, double py);

// Over the selected objects, topmost first: sets handleUnderPointer and
// returns the found object's height / width, or 1 (also for a width of 0).
float findHandleUnderPointer(CanvasState& state, const CanvasFrame& frame, int32_t ux, int32_t uy);

// Whether the pointer lies on a selected guide line; sets
// guideLineUnderPointer and hoverCursor.
bool findGuideLineUnderPointer(CanvasState& state, const CanvasFrame& frame, int32_t canvasWidth,
                               int32_t canvasHeight, int32_t ux, int32_t uy);

}  // namespace pelvanto
