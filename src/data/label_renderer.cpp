/*
 * Draws one label of a data run. The first overload works out the label file's folder and passes
 * it to the second. The second walks the document's objects in stacking order over the chosen
 * layers and sends each object with its output flag set to the drawing routine for its type, after
 * binding it to its data source and, for formula content, storing the formula's value for this
 * label. drawLabelOutline works on its own: it sizes and places the label from the zoom and
 * drawing area, draws the shadow and filled body, then resets the pen and brush.
 */
#include "data/label_renderer.h"

#include <cmath>
#include <cstdlib>
#include <type_traits>

#include "core/records.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/data_drawing.h"
#include "render/layer_drawing.h"
#include "render/shape_objects.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Truncates toward zero, so -2.7 gives -2, not -3; every device coordinate below goes through it.
int truncInt(double v) { return static_cast<int>(std::trunc(v)); }

}  // namespace

void drawLabelObjectsWithData(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                              LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                              int32_t originX, int32_t originY, int labelNumber,
                              SourceConnection& connection) {
    // The folder is looked up on each call here; a caller drawing many labels can look it up once
    // and use the other overload.
    drawLabelObjectsWithData(firstLayer, lastLayer, surface, document, scrollX, scrollY, zoom, originX,
                             originY, labelNumber, connection, labelFileFolder(document.info.filePath));
}

void drawLabelObjectsWithData(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                              LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                              int32_t originX, int32_t originY, int labelNumber, SourceConnection& connection,
                              const std::string& folder) {
    // A copy of the bound source's record, replaced by takeSource before each data-bound object is
    // drawn.
    DataSourceObject working;
    const int sourceCount = static_cast<int>(document.dataSources.size());
    auto takeSource = [&](int32_t number) {
        // Source numbers are 1-based: with 3 sources, number 2 copies dataSources[1] and number 5
        // gives an empty record. A number of 0 or below leaves `working` as it was.
        if (number >= 1 && number <= sourceCount)
            working = document.dataSources[number - 1];
        else if (number > sourceCount)
            working = DataSourceObject{};  // a deleted source: no value, not another source's record
    };
    // The formula is evaluated against every source and the connection for this label number, with
    // the object's name passed along.
    auto formula = [&](const std::string& text, const std::string& name) {
        return evaluateContentFormula(folder, document.dataSources, connection, text, labelNumber, name);
    };
    const int32_t sx = scrollX, sy = scrollY, ox = originX, oy = originY;
    // A generic lambda instantiated once per list type; `if constexpr` keeps only the branch for
    // that type, and data sources return before outputFlag is read.
    auto drawWithData = [&](auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, DataSourceObject>)
            return;  // data sources are never drawn
        else if (!o.outputFlag)
            return;
        if constexpr (std::is_same_v<T, BarcodeObject>) {
            takeSource(o.dataSourceNumber);
            // The result overwrites barcodeData in the document's own object, since `o` refers to
            // the list element, so it persists after this call.
            if (o.dataType == 4) o.barcodeData = formula(o.formula, o.name);
            previewDrawBarcode(folder, surface, o, working, connection, document.page, sx, sy, zoom, ox, oy,
                               labelNumber);
        } else if constexpr (std::is_same_v<T, LineObject>) {
            drawLineObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, CurveObject>) {
            drawCurveObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, CircleObject>) {
            drawEllipseObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, RectangleObject>) {
            drawRectangleObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, DiamondObject>) {
            drawDiamondObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, PolygonObject>) {
            drawPolygonObject(surface, o, sx, sy, zoom, ox, oy);
        } else if constexpr (std::is_same_v<T, FilledRectangleObject>) {
            // Only this shape receives the page's label colour.
            drawFilledRectangleObject(surface, o, sx, sy, zoom, ox, oy, document.page.labelColour);
        } else if constexpr (std::is_same_v<T, ParagraphObject>) {
            takeSource(o.dataSourceNumber);
            // As with barcodes, the formula value is written into the document's object.
            if (o.contentType == 3) o.content = formula(o.formula, o.name);
            previewDrawParagraph(folder, surface, o, working, connection, document.page, sx, sy, zoom, ox, oy,
                                 labelNumber);
        } else if constexpr (std::is_same_v<T, TextObject>) {
            takeSource(o.dataSourceNumber);
            if (o.contentType == 6) o.content = formula(o.formula, o.name);
            previewDrawText(folder, surface, o, working, connection, document.page, sx, sy, zoom, ox, oy,
                            labelNumber);
        } else if constexpr (std::is_same_v<T, PictureObject>) {
            takeSource(o.dataSourceNumber);
            // Pictures are bound to a source but have no formula path here.
            previewDrawPicture(folder, surface, o, working, connection, sx, sy, zoom, ox, oy, labelNumber);
        } else if constexpr (std::is_same_v<T, RfidObject>) {
            drawRfidObject(surface, o, sx, sy, zoom, ox, oy);
        }
    };
    // One walk in stacking order (by layer, then list, then position), so the
    // cost follows the objects, not the objects times the layers.
    for (const DrawingStep& step : drawingOrder(document, firstLayer, lastLayer)) {
        // `kind` counts lists in forEachObjectList's order, and step.kind selects one by that
        // position. Each step visits every list but draws at most one object; an index past the
        // list's end draws nothing.
        int kind = 0;
        forEachObjectList(document, [&](auto& list) {
            if (kind++ == step.kind && step.index < list.size()) drawWithData(list[step.index]);
        });
    }
}

void drawLabelOutline(DrawingSurface& surface, int32_t scrollX, int32_t scrollY, int32_t areaWidth,
                      int32_t areaHeight, float zoom, int32_t labelWidth, int32_t labelHeight, int32_t shape,
                      bool filled, Colour colour, Colour shadowColour, int32_t fillPattern, Colour fillColour,
                      int32_t offsetX, int32_t offsetY, int32_t cornerSize, bool blackBorder,
                      int32_t positionX, bool usePositionX, int32_t positionY, bool usePositionY,
                      bool clearFirst, bool shadow, bool margin) {
    if (clearFirst) surface.clear();
    surface.setUnit(SurfaceUnit::DrawingUnit);
    surface.setPenStyle(kPenSolid);
    // The outline is the same on every label of a sheet, whatever pen the
    // previous label's last object left.
    surface.setPenWidth(1);
    const double z = static_cast<double>(zoom);
    // Surface width in drawing units per hundredth of area width. A zero area gives a scale of 0,
    // so centring yields 0 instead of dividing by zero.
    const double scaleX =
        areaWidth != 0 ? surface.fromPixelsX(surface.pixelWidth()) / (areaWidth * 100.0) : 0.0;
    const double scaleY =
        areaHeight != 0 ? surface.fromPixelsY(surface.pixelHeight()) / (areaHeight * 100.0) : 0.0;
    // For example, labelWidth 50 at zoom 1.5 gives w = 7500 units.
    const int w = truncInt(labelWidth * z * 100.0);
    const int h = truncInt(labelHeight * z * 100.0);
    // Centred when no position is given: areaWidth 200, labelWidth 50 and scaleX 1 give x0 = 75.
    const double x0 = usePositionX ? positionX : truncInt((areaWidth - labelWidth) / 2.0 * scaleX);
    const double y0 = usePositionY ? positionY : truncInt((areaHeight - labelHeight) / 2.0 * scaleY);
    // The margin is added after zooming, so it stays 80 units at any zoom.
    const int m = margin ? 80 : 0;
    // For example, x0 75, offsetX 0, scrollX 10, zoom 1 with a margin gives (65)*100+80 = 6580.
    const int x = truncInt((x0 + offsetX - scrollX) * z * 100.0 + m);
    const int y = truncInt((y0 + offsetY - scrollY) * z * 100.0 + m);

    // Draws the shape of size w×h with its top-left corner at the given point; an unknown shape
    // code draws nothing.
    auto shapeAt = [&](int left, int top) {
        switch (shape) {
            case 0:
                surface.drawRectangle(left, top, left + w, top + h);
                break;
            case 1:
                surface.drawEllipse(left, top, left + w, top + h);
                break;
            case 2:
                // A diamond through the midpoints of the box's left, bottom, right and top sides.
                surface.drawPolygon({{left, truncInt(top + h / 2.0)},
                                     {truncInt(left + w / 2.0), top + h},
                                     {left + w, truncInt(top + h / 2.0)},
                                     {truncInt(left + w / 2.0), top}});
                break;
            case 3:
                // cornerSize is used unzoomed for both corner radii.
                surface.drawRoundRectangle(left, top, left + w, top + h, cornerSize, cornerSize);
                break;
            default:
                break;
        }
    };
    if (shadow) {
        surface.setPenColour(shadowColour);
        surface.setBrushColour(shadowColour);
        surface.setBrushKind(kBrushSolid);
        // The shadow sits 200 units down and right of the body; for a diamond it only moves down.
        shapeAt(shape == 2 ? x : x + 200, y + 200);
    }
    if (filled) {
        // blackBorder overrides the outline colour with colour 0.
        surface.setPenColour(blackBorder ? 0 : colour);
        surface.setBrushKind(fillPattern);
        surface.setBrushColour(fillColour);
        surface.setTextBackground(colour);
        shapeAt(x, y);
    }
    // Resets the pen to colour 0, the brush to solid 0xffffff and clears the text background, so
    // later drawing starts from these settings.
    surface.setPenColour(0);
    surface.setBrushKind(kBrushSolid);
    surface.setBrushColour(0xffffff);
    surface.setTextBackground(kNoColour);
}

}  // namespace pelvanto
