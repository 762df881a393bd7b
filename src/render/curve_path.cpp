/*
 * Implements CurvePath, which keeps control points as doubles and turns them into an integer
 * polyline that every drawing method reads. Smoothing repeats each inner point by its extraCopies
 * count, then runs passes that replace the list with its end points and the midpoints of
 * neighbours. The polyline is a cache: buildPolyline, drawCurve with rebuild set, smoothingOn and
 * smoothingOff refill it, while stampPicture, drawInvertedCurve and the segment drawing use it as
 * last built, and smoothedBounds empties it. One program-wide path lives in a function-local
 * static and goes back to its start-up settings on every program reset.
 */
#include "render/curve_path.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/program.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// Differs from a value-initialised CurvePoint, whose extraCopies and weight are 0; smoothed() sets
// up its midpoints with it.
void initCurvePoint(CurvePoint& point) {
    point.x = 0.0;
    point.y = 0.0;
    point.extraCopies = 8;
    point.weight = 1.0;
    point.marked = 0;
}

void CurveBounds::setBox(double x1, double y1, double x2, double y2) {
    // Orders each pair; setBox(10, 0, 2, 5) gives minX 2, maxX 10, minY 0, maxY 5, and values
    // within kCurveTolerance of each other keep x1 or y1 for both ends.
    minX = x1 - x2 > kCurveTolerance ? x2 : x1;
    maxX = x1 - x2 < -kCurveTolerance ? x2 : x1;
    minY = y1 - y2 > kCurveTolerance ? y2 : y1;
    maxY = y1 - y2 < -kCurveTolerance ? y2 : y1;
}

void CurveBounds::include(double x, double y) {
    // Grows a side only when the point lies beyond it by more than kCurveTolerance.
    if (minX - x > kCurveTolerance) minX = x;
    if (maxX - x < -kCurveTolerance) maxX = x;
    if (minY - y > kCurveTolerance) minY = y;
    if (maxY - y < -kCurveTolerance) maxY = y;
}

void CurvePath::centreOrigin() {
    // Uses bounds as they stand; changing points does not update bounds.
    originX = bounds.centreX();
    originY = bounds.centreY();
}

void CurvePath::configure(const std::string& pathName, const CurveConfig& config) {
    name = pathName;
    strokeOn = config.strokeOn;
    strokeColour = config.strokeColour;
    strokeWidth = config.strokeWidth;
    strokeStyle = config.strokeStyle;
    // Any non-zero fillOn is stored as 1; the other settings are copied as given.
    fillOn = config.fillOn != 0 ? 1 : 0;
    fillColour = config.fillColour;
    fillBrush = config.fillBrush;
    spareFlag = config.spareFlag;
    smoothOn = config.smoothOn;
    closeOn = config.closeOn;
    smoothPasses = config.smoothPasses;
    drawingMode = config.drawingMode;
}

void CurvePath::clearPoints() {
    points.clear();
    polyline.clear();
}

void CurvePath::offsetPoints(double dx, double dy) {
    for (CurvePoint& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

// Moving the origin from (10, 10) to (15, 5) shifts every point by (5, −5); originX and originY
// themselves are not changed.
void CurvePath::moveOriginTo(double x, double y) { offsetPoints(x - originX, y - originY); }

int CurvePath::removeLastPoints(int k) {
    // Removes from the end: with 5 points, k = 2 leaves 3. A k below 1 or above the count changes
    // nothing and returns 0.
    if (k < 1 || k > pointCount()) return 0;
    points.resize(points.size() - static_cast<std::size_t>(k));
    return k;
}

void CurvePath::insertPoint(const CurvePoint& point, int position) {
    // Positions count from 1; pointCount() + 1 appends, and any other position is ignored.
    if (position < 1 || position > pointCount() + 1) return;
    points.insert(points.begin() + (position - 1), point);
}

std::vector<CurvePoint> CurvePath::smoothed(int passes) const {
    std::vector<CurvePoint> list;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // End points are never repeated. With A, B, C and B.extraCopies 1, the list is A, B, B, C,
        // and one pass gives A, mid(A,B), B, mid(B,C), C; each pass adds one point.
        if (i > 0 && i + 1 < n) {
            // Extra copies are capped like the passes, for the same reason.
            const int copies = std::clamp(points[i].extraCopies, 0, kMaxSmoothPasses);
            list.insert(list.end(), static_cast<std::size_t>(copies), points[i]);
        }
        list.push_back(points[i]);
    }
    const int rounds = std::clamp(passes, 0, kMaxSmoothPasses);
    std::vector<CurvePoint> next;
    // The empty check keeps front() and back() from being called on an empty list.
    for (int r = 0; r < rounds && !list.empty(); ++r) {
        next.clear();
        next.reserve(list.size() + 1);
        next.push_back(list.front());
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            CurvePoint mid;
            initCurvePoint(mid);
            mid.x = (list[i].x + list[i + 1].x) / 2.0;
            mid.y = (list[i].y + list[i + 1].y) / 2.0;
            next.push_back(mid);
        }
        next.push_back(list.back());
        list.swap(next);
    }
    return list;
}

void CurvePath::buildPolyline(std::optional<int> passes) {
    polyline.clear();
    const int n = pointCount();
    if (n == 0) return;
    auto append = [this](double x, double y) {
        polyline.push_back(truncToInt32(x));
        polyline.push_back(truncToInt32(y));
    };
    // Two points or fewer, or smoothing off, use the control points directly, truncated.
    if (n <= 2 || smoothOn == 0) {
        for (const CurvePoint& p : points) append(p.x, p.y);
        return;
    }
    const std::vector<CurvePoint> list = smoothed(passes.value_or(smoothPasses));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Consecutive points that truncate to the same whole point are kept once: (10.8, 5.1)
        // followed by (10.2, 5.9) both give (10, 5).
        if (i > 0 && truncToInt32(list[i].x) == truncToInt32(list[i - 1].x) &&
            truncToInt32(list[i].y) == truncToInt32(list[i - 1].y))
            continue;
        append(list[i].x, list[i].y);
    }
}

void CurvePath::smoothedBounds(int& minX, int& minY, int& maxX, int& maxY, std::optional<int> passes) {
    // Leaves the polyline empty whichever branch returns; a later drawing needs buildPolyline or
    // drawCurve with rebuild first. With no points the outputs are not written.
    polyline.clear();
    const int n = pointCount();
    if (n == 0) return;
    if (n == 1) {
        minX = maxX = truncToInt32(points[0].x);
        minY = maxY = truncToInt32(points[0].y);
        return;
    }
    if (n == 2) {
        // Two points give the minima from the first point and the maxima from the second, as
        // stored.
        minX = truncToInt32(points[0].x);
        minY = truncToInt32(points[0].y);
        maxX = truncToInt32(points[1].x);
        maxY = truncToInt32(points[1].y);
        return;
    }
    const std::vector<CurvePoint> list = smoothed(passes.value_or(smoothPasses));
    minX = maxX = truncToInt32(list[0].x);
    minY = maxY = truncToInt32(list[0].y);
    for (std::size_t i = 1; i < list.size(); ++i) {
        const double x = list[i].x;
        const double y = list[i].y;
        // Compares the integer bound with the unrounded coordinate, then stores the truncated
        // value.
        if (minX - x > kCurveTolerance) minX = truncToInt32(x);
        if (minY - y > kCurveTolerance) minY = truncToInt32(y);
        if (maxX - x < -kCurveTolerance) maxX = truncToInt32(x);
        if (maxY - y < -kCurveTolerance) maxY = truncToInt32(y);
    }
}

void CurvePath::smoothingOff() {
    // Rebuilds with smoothPasses only when the setting actually changes.
    if (smoothOn != 0) {
        smoothOn = 0;
        buildPolyline(smoothPasses);
    }
}

void CurvePath::smoothingOn() {
    if (smoothOn == 0) {
        smoothOn = 1;
        buildPolyline(smoothPasses);
    }
}

void CurvePath::drawPolylineSegments(DrawingSurface& surface) {
    // The polyline holds x, y pairs; each step joins one pair to the next, so fewer than two
    // points draw nothing.
    for (std::size_t i = 0; i + 3 < polyline.size(); i += 2) {
        surface.drawLine(polyline[i], polyline[i + 1], polyline[i + 2], polyline[i + 3]);
    }
}

void CurvePath::drawCurve(DrawingSurface& surface, std::optional<int> passes, int rebuild) {
    surface.setBrushKind(fillBrush);
    surface.setBrushColour(fillColour);
    surface.setDrawMode(drawingMode);
    if (rebuild != 0) buildPolyline(passes);
    // The fill colour is also the pen colour, so the polygon's edge matches its fill; the stroke
    // below is drawn over it.
    if (fillOn != 0) {
        surface.setPenColour(fillColour);
        std::vector<SurfacePoint> polygon;
        polygon.reserve(polyline.size() / 2);
        for (std::size_t i = 0; i + 1 < polyline.size(); i += 2)
            polygon.push_back({polyline[i], polyline[i + 1]});
        surface.drawPolygon(polygon);
    }
    if (strokeOn == 0) return;
    surface.setPenStyle(strokeStyle);
    surface.setPenWidth(truncToInt32(strokeWidth));
    surface.setPenColour(strokeColour);
    drawPolylineSegments(surface);
    // Closing adds a segment from the first point to the last.
    if (closeOn != 0 && polyline.size() >= 2) {
        surface.drawLine(polyline[0], polyline[1], polyline[polyline.size() - 2],
                         polyline[polyline.size() - 1]);
    }
}

void CurvePath::stampPicture(DrawingSurface& surface, const std::string& file, std::optional<int> step) {
    // An empty name or a missing file draws nothing and loads nothing.
    if (file.empty() || !QFileInfo::exists(QString::fromStdString(file))) return;
    const int picture = surface.loadPicture(file);
    const double w = strokeWidth;
    // A step of 0 (the default for strokes narrower than 2) would stamp the
    // first point forever; it counts as 1.
    const long long stride = 2LL * std::max(1, step.value_or(truncToInt32(strokeWidth / 2.0)));
    for (long long i = 0; i + 1 < static_cast<long long>(polyline.size()); i += stride) {
        const double x = polyline[static_cast<std::size_t>(i)];
        const double y = polyline[static_cast<std::size_t>(i) + 1];
        // Each stamp is a w × w square centred on the polyline point.
        surface.drawPicture(picture, truncToInt32(x - w / 2.0), truncToInt32(y - w / 2.0), truncToInt32(w),
                            truncToInt32(w));
    }
    surface.releasePicture(picture);
}

void CurvePath::drawInvertedCurve(DrawingSurface& surface, std::optional<int> width) {
    // Draws the polyline as last built; nothing here rebuilds it.
    surface.setBrushKind(kBrushNone);
    surface.setPenWidth(width.value_or(1));
    surface.setDrawMode(kDrawModeInvert);
    drawPolylineSegments(surface);
}

void CurvePath::drawControlPolygon(DrawingSurface& surface, Colour colour) {
    // The control polygon joins the raw control points, and is drawn only while smoothing is on.
    if (smoothOn == 0) return;
    surface.setPenColour(colour);
    surface.setPenWidth(1);
    surface.setPenStyle(kPenSolid);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        surface.drawLine(truncToInt32(points[i].x), truncToInt32(points[i].y), truncToInt32(points[i + 1].x),
                         truncToInt32(points[i + 1].y));
    }
}

void CurvePath::drawControlPoints(DrawingSurface& surface, Colour colour, Colour markedColour,
                                  double radius) {
    surface.setBrushKind(kBrushSolid);
    surface.setPenStyle(kPenSolid);
    surface.setPenColour(colour);
    for (const CurvePoint& p : points) {
        // A marked point takes markedColour for both brush and pen.
        const Colour c = p.marked != 0 ? markedColour : colour;
        surface.setBrushColour(c);
        surface.setPenColour(c);
        surface.drawEllipse(truncToInt32(p.x - radius), truncToInt32(p.y - radius),
                            truncToInt32(p.x + radius), truncToInt32(p.y + radius));
    }
}

void CurvePath::drawPointNumbers(DrawingSurface& surface, Colour colour, Colour markedColour, int fontSize,
                                 int offset) {
    surface.setBrushKind(kBrushSolid);
    surface.setFontSize(fontSize);
    surface.setPenColour(colour);
    // Numbers count from 1, the same positions insertPoint takes.
    int number = 1;
    for (const CurvePoint& p : points) {
        surface.setTextColour(p.marked != 0 ? markedColour : colour);
        surface.drawText(truncToInt32(p.x + offset), truncToInt32(p.y + offset), std::to_string(number));
        ++number;
    }
}

namespace {
CurvePath startUpPath() {
    CurvePath path;
    path.fillOn = 1;
    path.strokeColour = 0;
    path.strokeStyle = 1;
    path.strokeWidth = 1.0;
    path.fillColour = 0xff0000;
    path.fillBrush = 1;
    path.drawingMode = 12;
    return path;
}
// Built on first use, so the reset hook and every caller share the one instance.
CurvePath& pathStorage() {
    static CurvePath path = startUpPath();
    return path;
}

// Registers the reset during static initialisation; the bool only exists so that the registration
// runs.
[[maybe_unused]] const bool kPathResets = (addProgramResetHook([] { pathStorage() = startUpPath(); }), true);
}  // namespace

CurvePath& curvePath() { return pathStorage(); }
// Does the same as the reset hook, for callers outside a program reset.
void resetCurvePath() { pathStorage() = startUpPath(); }

}  // namespace pelvanto
