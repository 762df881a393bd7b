/*
 * Draws the feedback of moves and resizes, and moves the point lists of curves and polygons. Both
 * list movers convert each stored pair to canvas units and shift the coordinates a predicate
 * picks. On a final call they store the result back in label units, and they always draw it. The
 * drag entry points pick every coordinate, and the edge entry points pick those near a reference.
 * Curves keep fractional positions and are drawn through a shared smooth-curve path, while
 * polygons are truncated to whole units and drawn as unfilled closed outlines.
 */
#include "canvas/drag_outline.h"

#include <cmath>

#include "render/curve_path.h"

namespace pelvanto {

namespace {

// Tolerance so a value that lands on a bound after floating-point rounding still counts as inside.
constexpr double kSlack = 1e-7;

// True when value lies in [reference - 5, reference + 5], bounds included within kSlack; reference
// 20 accepts 15 and 25 but not 25.1.
bool nearReference(double value, double reference) {
    return value - (reference - 5) >= -kSlack && value - (reference + 5) <= kSlack;
}

// The canvas points of a list, each coordinate moved by `offset` when
// `moves` says so; with whole, truncated to whole units.
template <class Moves>
std::vector<float> shiftedPoints(const CanvasFrame& frame, const PointList& points, float dx, float dy,
                                 bool whole, Moves&& moves) {
    std::vector<float> out;
    out.reserve(points.size());
    // Stops at the last full pair, so a trailing odd value is skipped.
    for (size_t i = 0; i + 1 < points.size(); i += 2) {
        double cx = frame.labelXToScreen(points[i]);
        double cy = frame.labelYToScreen(points[i + 1]);
        // The predicate sees the stored label value, not the canvas one, and each axis is tested
        // on its own, so a point's x can move while its y stays.
        if (moves(true, points[i])) cx += dx;
        if (moves(false, points[i + 1])) cy += dy;
        out.push_back(whole ? static_cast<float>(truncUnits(cx)) : static_cast<float>(cx));
        out.push_back(whole ? static_cast<float>(truncUnits(cy)) : static_cast<float>(cy));
    }
    return out;
}

// Writes the pairs back through the frame's inverse conversion, then replaces the whole default
// list with the object's.
void storePoints(const CanvasFrame& frame, const std::vector<float>& canvasPoints, PointList& points,
                 PointList& defaultPoints) {
    for (size_t i = 0; i + 1 < canvasPoints.size(); i += 2) {
        points[i] = frame.screenXToLabel(canvasPoints[i]);
        points[i + 1] = frame.screenYToLabel(canvasPoints[i + 1]);
    }
    defaultPoints = points;
}

void drawClosedPolygon(DrawingSurface& board, const std::vector<float>& canvasPoints) {
    // An empty list draws nothing rather than a degenerate polygon.
    if (canvasPoints.empty()) return;
    std::vector<SurfacePoint> polygon;
    for (size_t i = 0; i + 1 < canvasPoints.size(); i += 2)
        polygon.push_back({truncUnits(canvasPoints[i]), truncUnits(canvasPoints[i + 1])});
    board.drawPolygon(polygon);
}

template <class Moves>
void moveCurve(DrawingSurface& board, const CanvasFrame& frame, Colour colour, PointList& points, float dx,
               float dy, bool final, PointList& defaultPoints, int32_t smoothness, Moves&& moves) {
    // Unusable lists (an odd count or fewer than two values) are neither drawn nor stored.
    if (!isUsablePointList(points)) return;
    const std::vector<float> canvasPoints = shiftedPoints(frame, points, dx, dy, false, moves);
    // Storing comes first, but the drawing uses canvasPoints, so both see the same shifted
    // positions.
    if (final) storePoints(frame, canvasPoints, points, defaultPoints);
    drawSmoothCurve(board, canvasPoints, colour, smoothness);
}

template <class Moves>
void movePolygon(DrawingSurface& board, const CanvasFrame& frame, PointList& points, float dx, float dy,
                 bool final, PointList& defaultPoints, Moves&& moves) {
    if (!isUsablePointList(points)) return;
    const std::vector<float> canvasPoints = shiftedPoints(frame, points, dx, dy, true, moves);
    if (final) storePoints(frame, canvasPoints, points, defaultPoints);
    // No brush, so the closed polygon shows as an outline only.
    board.setBrushKind(kBrushNone);
    drawClosedPolygon(board, canvasPoints);
}

}  // namespace

void setOutlinePen(DrawingSurface& board) {
    board.setPenStyle(kPenDot);
    board.setDrawMode(kDrawModeInvert);
    board.setBrushKind(kBrushNone);
}

// Box (0, 0) to (10, 20) gives vertices (0, 10), (5, 20), (10, 10), (5, 0).
void drawDragOutline(DrawingSurface& board, Colour colour, float x1, float y1, float x2, float y2) {
    board.setPenColour(colour);
    const double midX = (static_cast<double>(x1) + x2) / 2, midY = (static_cast<double>(y1) + y2) / 2;
    board.drawPolygon({{truncUnits(x1), truncUnits(midY)},
                       {truncUnits(midX), truncUnits(y2)},
                       {truncUnits(x2), truncUnits(midY)},
                       {truncUnits(midX), truncUnits(y1)}});
}

void drawSmoothCurve(DrawingSurface& board, const std::vector<float>& canvasPoints, Colour colour,
                     int32_t smoothness) {
    // The path comes from curvePath() and is configured on each call for a dotted, unfilled,
    // inverted stroke of width 1 with the caller's smoothing passes.
    CurvePath& path = curvePath();
    CurveConfig config;
    config.strokeColour = colour;
    config.strokeStyle = kPenDot;
    config.strokeWidth = 1.0;
    config.fillOn = 0;
    config.smoothPasses = smoothness;
    config.drawingMode = kDrawModeInvert;
    path.configure("Curve", config);
    // An odd or too-short list appends no points; whether anything is drawn then rests on the
    // path's own point count.
    if (canvasPoints.size() >= 2 && canvasPoints.size() % 2 == 0) {
        for (size_t i = 0; i + 1 < canvasPoints.size(); i += 2) {
            CurvePoint point;
            initCurvePoint(point);
            point.setXY(canvasPoints[i], canvasPoints[i + 1]);
            path.appendPoint(point);
        }
    }
    if (path.pointCount() > 0) path.drawCurve(board);
}

bool isUsablePointList(const PointList& points) { return points.size() >= 2 && points.size() % 2 == 0; }

void dragCurvePoints(DrawingSurface& board, const CanvasFrame& frame, Colour colour, PointList& points,
                     float dx, float dy, bool final, PointList& defaultPoints, int32_t smoothness) {
    moveCurve(board, frame, colour, points, dx, dy, final, defaultPoints, smoothness,
              [](bool, double) { return true; });
}

void dragPolygonPoints(DrawingSurface& board, const CanvasFrame& frame, PointList& points, float dx, float dy,
                       bool final, PointList& defaultPoints) {
    movePolygon(board, frame, points, dx, dy, final, defaultPoints, [](bool, double) { return true; });
}

void shiftCurveEdgePoints(DrawingSurface& board, const CanvasFrame& frame, Colour colour, PointList& points,
                          float dx, float dy, float referenceX, float referenceY, bool final,
                          PointList& defaultPoints, int32_t smoothness) {
    moveCurve(board, frame, colour, points, dx, dy, final, defaultPoints, smoothness,
              [&](bool isX, double v) { return nearReference(v, isX ? referenceX : referenceY); });
}

void shiftPolygonEdgePoints(DrawingSurface& board, const CanvasFrame& frame, PointList& points, float dx,
                            float dy, float referenceX, float referenceY, bool final,
                            PointList& defaultPoints) {
    movePolygon(board, frame, points, dx, dy, final, defaultPoints,
                [&](bool isX, double v) { return nearReference(v, isX ? referenceX : referenceY); });
}

}  // namespace pelvanto
