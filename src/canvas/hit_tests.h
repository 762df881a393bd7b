// What lies under a point of the canvas: the five geometric tests, the
// object hit test (topmost layer first) and the guide-line hit test. A hit
// makes the object or guide line current, as the press expects.
#pragma once

#include <cstdint>

#include "canvas/canvas_coordinates.h"
#include "canvas/canvas_state.h"

namespace pelvanto {

bool isPointInBox(double x1, double y1, double x2, double y2, double px, double py);
bool isPointNearLine(double x1, double y1, double x2, double y2, double px, double py);
bool isPointInEllipse(double x1, double y1, double x2, double y2, double px, double py);
bool isNearHorizontalSegment(double x1, double y1, double x2, double y2, double px, double py);
bool isNearVerticalSegment(double x1, double y1, double x2, double y2, double px, double py);

// Whether the kind's test hits the object's canvas box (corners as stored).
bool objectKindHit(int32_t typeCode, double x1, double y1, double x2, double y2, double px, double py);

// The object hit test at (x, y) canvas units: true when the object hit was
// already selected. Whether anything was hit is state.objectHit.
bool hitTestObjects(CanvasState& state, const CanvasFrame& frame, int32_t x, int32_t y);

// The guide-line hit test across the canvas (width and height in canvas
// units): the guide line hit (the last of several) becomes the selection;
// false, and no guide line selected, when none is hit.
bool hitTestGuideLines(const CanvasFrame& frame, int32_t canvasWidth, int32_t canvasHeight, int32_t x,
                       int32_t y);

}  // namespace pelvanto
