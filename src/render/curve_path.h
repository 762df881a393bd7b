// The smooth-curve engine behind curve objects: control points, a box, and
// the path that rounds off the control polygon by repeated halving passes and
// keeps the result as a polyline of whole-number points to stroke, fill and
// decorate on a drawing surface (a board or the printer page alike).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/object_types.h"

namespace pelvanto {

class DrawingSurface;

// Comparisons of computed coordinates: larger only when larger by more than this.
inline constexpr double kCurveTolerance = 1e-7;

struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
    int32_t extraCopies = 0;  // copies the smoothing puts in front of an inner point
    double weight = 0.0;      // kept with the point; nothing reads it
    int32_t marked = 0;

    void setX(double value) { x = value; }
    void setY(double value) { y = value; }
    void setExtraCopies(int32_t n) { extraCopies = n; }
    void setWeight(double value) { weight = value; }
    double getX() const { return x; }
    double getY() const { return y; }
    int32_t getExtraCopies() const { return extraCopies; }
    double getWeight() const { return weight; }
    void setXY(double newX, double newY) {
        x = newX;
        y = newY;
    }
    void mark() { marked = 1; }
    void unmark() { marked = 0; }
    int32_t isMarked() const { return marked; }

    bool operator==(const CurvePoint&) const = default;
};

// Sets a new point to its defaults: (0, 0), 8 extra copies, weight 1, unmarked.
void initCurvePoint(CurvePoint& point);

struct CurveBounds {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;

    void setBox(double x1, double y1, double x2, double y2);
    double left() const { return minX; }
    double top() const { return minY; }
    double right() const { return maxX; }
    double bottom() const { return maxY; }
    double centreX() const { return (minX + maxX) / 2.0; }
    double centreY() const { return (minY + maxY) / 2.0; }
    void include(double x, double y);
    void includePoint(const CurvePoint& point) { include(point.getX(), point.getY()); }

    bool operator==(const CurveBounds&) const = default;
};

// The settings of CurvePath::configure; a member left as it is takes the
// default of a setting left out.
struct CurveConfig {
    int32_t strokeOn = 1;
    Colour strokeColour = 0;
    double strokeWidth = 1.0;
    int32_t strokeStyle = 1;
    int32_t fillOn = 1;
    Colour fillColour = 65280;
    int32_t fillBrush = 1;
    uint8_t spareFlag = 0;
    int32_t smoothOn = 1;
    int32_t closeOn = 0;
    int32_t smoothPasses = 100;
    int32_t drawingMode = 12;
};

// Halving passes beyond this are not run: a stored smoothness far outside
// the 1 to 100 the property panel offers would otherwise stall the program.
inline constexpr int32_t kMaxSmoothPasses = 1000;

class CurvePath {
  public:
    std::string name;
    double originX = 0.0;
    double originY = 0.0;
    CurveBounds bounds;
    std::vector<CurvePoint> points;
    int32_t strokeOn = 0;
    Colour strokeColour = 0;
    int32_t strokeStyle = 1;
    double strokeWidth = 1.0;
    int32_t fillOn = 1;
    Colour fillColour = 0xff0000;
    int32_t fillBrush = 1;
    int32_t spareFlag = 0;
    int32_t smoothOn = 0;
    int32_t closeOn = 0;
    int32_t smoothPasses = 0;
    int32_t drawingMode = 12;
    std::vector<int32_t> polyline;  // x1, y1, x2, y2, ... in surface units

    void centreOrigin();
    void setName(const std::string& text) { name = text; }
    std::string getName() const { return name; }
    double getOriginX() const { return originX; }
    double getOriginY() const { return originY; }
    void configure(const std::string& pathName, const CurveConfig& config = {});
    void clearPoints();
    void offsetPoints(double dx, double dy);
    void moveOriginTo(double x, double y);
    void appendPoint(const CurvePoint& point) { points.push_back(point); }
    int removeLastPoints(int k = 1);
    void insertPoint(const CurvePoint& point, int position);
    void smoothedBounds(int& minX, int& minY, int& maxX, int& maxY, std::optional<int> passes = std::nullopt);
    void buildPolyline(std::optional<int> passes = std::nullopt);
    void smoothingOff();
    void smoothingOn();
    int pointCount() const { return static_cast<int>(points.size()); }

    // The smoothing of the control points (n >= 3) with the given passes.
    std::vector<CurvePoint> smoothed(int passes) const;

    // Drawing, on a board or on the printer page (the print forms below are
    // the same operations).
    void drawCurve(DrawingSurface& surface, std::optional<int> passes = std::nullopt, int rebuild = 1);
    void stampPicture(DrawingSurface& surface, const std::string& file,
                      std::optional<int> step = std::nullopt);
    void drawInvertedCurve(DrawingSurface& surface, std::optional<int> width = std::nullopt);
    void drawControlPolygon(DrawingSurface& surface, Colour colour = 6316128);
    void drawControlPoints(DrawingSurface& surface, Colour colour = 6316128, Colour markedColour = 255,
                           double radius = 2.0);
    void drawPointNumbers(DrawingSurface& surface, Colour colour = 6316128, Colour markedColour = 255,
                          int fontSize = 8, int offset = 5);

    void printCurve(DrawingSurface& page, std::optional<int> passes = std::nullopt, int rebuild = 1) {
        drawCurve(page, passes, rebuild);
    }
    void printStampPicture(DrawingSurface& page, const std::string& file,
                           std::optional<int> step = std::nullopt) {
        stampPicture(page, file, step);
    }
    void printInvertedCurve(DrawingSurface& page, std::optional<int> width = std::nullopt) {
        drawInvertedCurve(page, width);
    }
    void printControlPolygon(DrawingSurface& page, Colour colour = 6316128) {
        drawControlPolygon(page, colour);
    }
    void printControlPoints(DrawingSurface& page, Colour colour = 6316128, Colour markedColour = 255,
                            double radius = 2.0) {
        drawControlPoints(page, colour, markedColour, radius);
    }
    void printPointNumbers(DrawingSurface& page, Colour colour = 6316128, Colour markedColour = 255,
                           int fontSize = 8, int offset = 5) {
        drawPointNumbers(page, colour, markedColour, fontSize, offset);
    }

  private:
    void drawPolylineSegments(DrawingSurface& surface);
};

// The one program-wide path, filled afresh by every user; created with the
// start-up settings (fill on, black solid 1-wide stroke, blue fill, copy mode).
CurvePath& curvePath();
// Back to the start-up state (tests, and the end of the run).
void resetCurvePath();

}  // namespace pelvanto
