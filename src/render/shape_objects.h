// Drawers of the geometric object kinds, of data-source objects and of RFID
// objects. Each takes (surface, record, scroll, zoom, ruler origin) and leaves
// the pen 1 unit wide.
#pragma once

#include <cstdint>
#include <vector>

#include "core/object_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

void drawLineObject(DrawingSurface& surface, const LineObject& line, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawCurveObject(DrawingSurface& surface, const CurveObject& curve, int32_t scrollX, int32_t scrollY,
                     float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawEllipseObject(DrawingSurface& surface, const CircleObject& circle, int32_t scrollX, int32_t scrollY,
                       float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawRectangleObject(DrawingSurface& surface, const RectangleObject& rectangle, int32_t scrollX,
                         int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawDiamondObject(DrawingSurface& surface, const DiamondObject& diamond, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawPolygonObject(DrawingSurface& surface, const PolygonObject& polygon, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
// The pen takes the label colour of the given page colour (the current
// document's when called without it).
void drawFilledRectangleObject(DrawingSurface& surface, const FilledRectangleObject& fill, int32_t scrollX,
                               int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawFilledRectangleObject(DrawingSurface& surface, const FilledRectangleObject& fill, int32_t scrollX,
                               int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY,
                               Colour labelColour);
void drawDataSourceObject(DrawingSurface& surface, const DataSourceObject& source, int32_t scrollX,
                          int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);
void drawRfidObject(DrawingSurface& surface, const RfidObject& rfid, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY);

// The two built-in data-source icons (21 x 22 pixels) as picture bytes.
const std::vector<uint8_t>& dataSourceIcon(bool connected);

// Curve glue of the curve drawer and of the placing of a new curve.
struct CurvePoint;
void clearCurvePoints();
void setCurvePen(int32_t penStyle, int32_t drawMode, Colour colour, int32_t penWidth, int32_t fillBrush,
                 int32_t smoothness);

}  // namespace pelvanto
