// The drawing helpers of every move and resize: the boards a drag composes
// its frames on, the diamond outline, the dotted smooth curve, and the point
// lists of curves and polygons moved whole or near an edge.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/canvas_coordinates.h"
#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// The canvas, the transfer board (the canvas as it was at the press) and the
// back board on which each frame is composed.
struct DragBoards {
    DrawingSurface& canvas;
    DrawingSurface& transfer;
    DrawingSurface& back;
};

// Dotted pen, inverting mode, no brush: every outline's pen.
void setOutlinePen(DrawingSurface& board);

// The closed rhombus through the midpoints of the box's sides (left, bottom,
// right, top), truncated to whole units. The move and the resize leave a
// diamond's stored vertices alone, so nothing is stored here.
void drawDragOutline(DrawingSurface& board, Colour colour, float x1, float y1, float x2, float y2);

// The dotted, inverted smooth curve through canvas points (x, y, ...).
void drawSmoothCurve(DrawingSurface& board, const std::vector<float>& canvasPoints, Colour colour,
                     int32_t smoothness);

// A usable point list: at least one pair and an even count.
bool isUsablePointList(const PointList& points);

// Every point moved by (dx, dy) canvas units: curves keep fractions,
// polygons pass through whole units. With final the object's list is
// rewritten in millimetres and copied over the default record's.
void dragCurvePoints(DrawingSurface& board, const CanvasFrame& frame, Colour colour, PointList& points,
                     float dx, float dy, bool final, PointList& defaultPoints, int32_t smoothness);
void dragPolygonPoints(DrawingSurface& board, const CanvasFrame& frame, PointList& points, float dx, float dy,
                       bool final, PointList& defaultPoints);

// Only the coordinates within 5 mm of the reference (mm) move, x by dx and y
// by dy: the shape stretches near the dragged edge and is not scaled.
void shiftCurveEdgePoints(DrawingSurface& board, const CanvasFrame& frame, Colour colour, PointList& points,
                          float dx, float dy, float referenceX, float referenceY, bool final,
                          PointList& defaultPoints, int32_t smoothness);
void shiftPolygonEdgePoints(DrawingSurface& board, const CanvasFrame& frame, PointList& points, float dx,
                            float dy, float referenceX, float referenceY, bool final,
                            PointList& defaultPoints);

}  // namespace pelvanto
