/*
 * Draws the shape object kinds, data-source objects and RFID objects onto a DrawingSurface. Each
 * drawer maps the record's coordinates through a ViewPlacement built from scroll, zoom and ruler
 * origin and sets pen and brush, for the outlined shapes through applyPenRule and applyBrushRule.
 * Most then make one surface call and leave the pen 1 unit wide. The data-source icons are built
 * once as 24-bit BMP bytes, then loaded as surface pictures on each draw and released afterwards.
 * Curves go through the shared curvePath object, which drawCurveObject clears and configures with
 * setCurvePen before it appends any point.
 */
#include "render/shape_objects.h"

#include <QImage>
#include <cmath>
#include <cstdlib>

#include "core/program.h"
#include "platform/numbers.h"
#include "render/curve_path.h"
#include "render/render_rules.h"
#include "surface/bmp_image.h"

namespace pelvanto {

namespace {

ViewPlacement placement(int32_t scrollX, int32_t scrollY, float zoom, int32_t rulerOriginX,
                        int32_t rulerOriginY) {
    return ViewPlacement{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
}

// 3 x 5 letter cells for the icons' S, Q and L, top row first, bit 2 leftmost.
constexpr uint8_t kLetterS[5] = {0b111, 0b100, 0b111, 0b001, 0b111};
constexpr uint8_t kLetterQ[5] = {0b111, 0b101, 0b101, 0b111, 0b001};
constexpr uint8_t kLetterL[5] = {0b100, 0b100, 0b100, 0b100, 0b111};

// Builds a 21 x 22 picture: a black ground with a 3 x 3 table of coloured cells and a letter in
// each cell of the middle row. The connected icon uses light green cells with dark green letters,
// the other yellow cells with blue letters.
std::vector<uint8_t> makeIcon(bool connected) {
    constexpr int kWidth = 21;
    constexpr int kHeight = 22;
    const QRgb cell = connected ? qRgb(144, 238, 144) : qRgb(255, 255, 0);
    const QRgb letter = connected ? qRgb(0, 128, 0) : qRgb(0, 0, 255);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    // A 3 x 3 table: cells 6 pixels wide and 6 or 7 high inside black rules.
    const int colStart[3] = {1, 8, 15};
    const int rowStart[3] = {1, 8, 15};
    const int rowHeight[3] = {6, 6, 6};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            for (int y = rowStart[r]; y < rowStart[r] + rowHeight[r]; ++y) {
                for (int x = colStart[c]; x < colStart[c] + 6; ++x) image.setPixel(x, y, cell);
            }
        }
    }
    const uint8_t* letters[3] = {kLetterS, kLetterQ, kLetterL};
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 3; ++x) {
                // 0b100 >> x tests bit 2 for x = 0 and bit 0 for x = 2, so the bits read left to
                // right. Each letter sits one pixel in from its cell's left edge, on rows 8 to 12
                // of the middle row: in the middle cell (start 8) its pixels are columns 9 to 11.
                if (letters[c][y] & (0b100 >> x))
                    image.setPixel(colStart[c] + 1 + x, rowStart[1] + y, letter);
            }
        }
    }
    return encodeBmp24(image);
}

}  // namespace

// Both icons are built on the first call, whatever the argument, as function-local statics
// initialised once; the returned references stay valid for the rest of the program.
const std::vector<uint8_t>& dataSourceIcon(bool connected) {
    static const std::vector<uint8_t> on = makeIcon(true);
    static const std::vector<uint8_t> off = makeIcon(false);
    return connected ? on : off;
}

void drawLineObject(DrawingSurface& surface, const LineObject& line, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    applyPenRule(surface, line.lineStyle, line.lineWidth, line.lineColour, zoom);
    surface.setBrushKind(kBrushNone);
    surface.drawLine(v.x(line.x1), v.y(line.y1), v.x(line.x2), v.y(line.y2));
    surface.setPenWidth(1);
}

void drawEllipseObject(DrawingSurface& surface, const CircleObject& circle, int32_t scrollX, int32_t scrollY,
                       float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    applyPenRule(surface, circle.lineStyle, circle.lineWidth, circle.lineColour, zoom);
    applyBrushRule(surface, circle.fillColour, circle.fillPattern, circle.patternColour);
    surface.drawEllipse(v.x(circle.x1), v.y(circle.y1), v.x(circle.x2), v.y(circle.y2));
    surface.setPenWidth(1);
}

void drawRectangleObject(DrawingSurface& surface, const RectangleObject& rectangle, int32_t scrollX,
                         int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    applyPenRule(surface, rectangle.lineStyle, rectangle.lineWidth, rectangle.lineColour, zoom);
    applyBrushRule(surface, rectangle.fillColour, rectangle.fillPattern, rectangle.patternColour);
    // An unrounded rectangle passes 0 for both corner sizes, so its cornerSize is ignored; a
    // rounded one uses cornerSize for both.
    const int corner = rectangle.rounded ? rectangle.cornerSize : 0;
    surface.drawRoundRectangle(v.x(rectangle.x1), v.y(rectangle.y1), v.x(rectangle.x2), v.y(rectangle.y2),
                               corner, corner);
    surface.setPenWidth(1);
}

void drawDiamondObject(DrawingSurface& surface, const DiamondObject& diamond, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    applyPenRule(surface, diamond.lineStyle, diamond.lineWidth, diamond.lineColour, zoom);
    applyBrushRule(surface, diamond.fillColour, diamond.fillPattern, diamond.patternColour);
    const int x1 = v.x(diamond.x1);
    const int y1 = v.y(diamond.y1);
    const int x2 = v.x(diamond.x2);
    const int y2 = v.y(diamond.y2);
    // The midpoints are computed in double, so the difference x2 - x1 cannot overflow int; with x1
    // = 100 and x2 = 200, mx = 100 + 50 = 150.
    const int mx = truncToInt32(x1 + (static_cast<double>(x2) - x1) / 2.0);
    const int my = truncToInt32(y1 + (static_cast<double>(y2) - y1) / 2.0);
    surface.drawPolygon({{x1, my}, {mx, y2}, {x2, my}, {mx, y1}});
    surface.setPenWidth(1);
}

void drawPolygonObject(DrawingSurface& surface, const PolygonObject& polygon, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    applyPenRule(surface, polygon.lineStyle, polygon.lineWidth, polygon.lineColour, zoom);
    applyBrushRule(surface, polygon.fillColour, polygon.fillPattern, polygon.patternColour);
    const std::size_t n = polygon.points.size();
    // The points are a flat x, y list, so an odd count or fewer than two values draws nothing,
    // though the pen width is still reset. For example {10, 20, 30, 40, 50, 60} gives the three
    // vertices (10, 20), (30, 40) and (50, 60).
    if (n >= 2 && n % 2 == 0) {
        std::vector<SurfacePoint> points;
        points.reserve(n / 2);
        for (std::size_t i = 0; i < n; i += 2)
            points.push_back({v.x(polygon.points[i]), v.y(polygon.points[i + 1])});
        surface.drawPolygon(points);
    }
    surface.setPenWidth(1);
}

void drawFilledRectangleObject(DrawingSurface& surface, const FilledRectangleObject& fill, int32_t scrollX,
                               int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY,
                               Colour labelColour) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    // No pen rule is applied here: the pen is set solid, in copy mode, 1 wide and in the label
    // colour, and the brush to solid fillColour1.
    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenWidth(1);
    surface.setPenColour(labelColour);
    surface.setBrushKind(kBrushSolid);
    surface.setBrushColour(fill.fillColour1);
    surface.setTextBackground(kNoColour);
    const int x1 = v.x(fill.x1);
    const int y1 = v.y(fill.y1);
    const int x2 = v.x(fill.x2);
    const int y2 = v.y(fill.y2);
    const int w = std::abs(x2 - x1);
    const int h = std::abs(y2 - y1);
    // With no gradient direction the area is still filled by fillGradient, as a left-to-right
    // gradient from fillColour1 to itself, which is a solid fill; fillColour2 is then unused.
    if (fill.gradientDirection == GradientDirection::None) {
        surface.fillGradient(x1, y1, w, h, GradientDirection::LeftToRight, fill.fillColour1,
                             fill.fillColour1);
    } else {
        surface.fillGradient(x1, y1, w, h, fill.gradientDirection, fill.fillColour1, fill.fillColour2);
    }
}

void drawFilledRectangleObject(DrawingSurface& surface, const FilledRectangleObject& fill, int32_t scrollX,
                               int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    drawFilledRectangleObject(surface, fill, scrollX, scrollY, zoom, rulerOriginX, rulerOriginY,
                              program().currentDocument.page.labelColour);
}

void drawDataSourceObject(DrawingSurface& surface, const DataSourceObject& source, int32_t scrollX,
                          int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenWidth(1);
    surface.setPenColour(0);
    surface.setBrushKind(kBrushNone);
    surface.setTextBackground(kNoColour);
    // Both icons are loaded into the surface on each call, and both handles are released after the
    // draw, whichever one was drawn.
    const int connectedIcon = surface.loadPicture(dataSourceIcon(true));
    const int unconnectedIcon = surface.loadPicture(dataSourceIcon(false));
    const int icon = source.connected ? connectedIcon : unconnectedIcon;
    const int x1 = v.x(source.x1);
    const int y1 = v.y(source.y1);
    const int x2 = v.x(source.x2);
    const int y2 = v.y(source.y2);
    // The icon is stretched to the width and height of the mapped box, taken as absolute
    // differences of its corners.
    surface.drawPicture(icon, x1, y1, std::abs(x2 - x1), std::abs(y2 - y1), -static_cast<int>(kWhite));
    surface.releasePicture(connectedIcon);
    surface.releasePicture(unconnectedIcon);
}

void drawRfidObject(DrawingSurface& surface, const RfidObject&, int32_t, int32_t, float, int32_t, int32_t) {
    surface.setPenStyle(kPenSolid);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(0);
    surface.setBrushKind(kBrushNone);
    surface.setPenWidth(1);
}

// Empties the shared curve path; drawCurveObject calls it before appending, so no points of an
// earlier curve are drawn again.
void clearCurvePoints() { curvePath().clearPoints(); }

// Configures the shared curve path under the name "Curve" with stroke on and fill off. fillBrush
// is stored in the config, and smoothness becomes the number of smoothing passes.
void setCurvePen(int32_t penStyle, int32_t drawMode, Colour colour, int32_t penWidth, int32_t fillBrush,
                 int32_t smoothness) {
    CurveConfig config;
    config.strokeOn = 1;
    config.strokeColour = colour;
    config.strokeWidth = penWidth;
    config.strokeStyle = penStyle;
    config.fillOn = 0;
    config.fillBrush = fillBrush;
    config.smoothPasses = smoothness;
    config.drawingMode = drawMode;
    curvePath().configure("Curve", config);
}

void drawCurveObject(DrawingSurface& surface, const CurveObject& curve, int32_t scrollX, int32_t scrollY,
                     float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v = placement(scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    CurvePoint point;
    initCurvePoint(point);
    clearCurvePoints();
    setCurvePen(curve.lineStyle + 1, kDrawModeCopy, curve.lineColour,
                objectPenWidth(curve.lineStyle, curve.lineWidth, zoom), 1, curve.smoothness);
    const std::size_t n = curve.points.size();
    // Uses the same flat x, y point list as polygons: an odd count or fewer than two values
    // appends no point and draws nothing.
    if (n >= 2 && n % 2 == 0) {
        CurvePath& path = curvePath();
        for (std::size_t i = 0; i < n; i += 2) {
            point.setX(v.x(curve.points[i]));
            point.setY(v.y(curve.points[i + 1]));
            path.appendPoint(point);
        }
        if (path.pointCount() > 0) path.drawCurve(surface, std::nullopt, 1);
    }
    surface.setPenWidth(1);
}

}  // namespace pelvanto
