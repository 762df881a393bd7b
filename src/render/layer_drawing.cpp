/*
 * Draws a label's objects in stacking order in two stages. drawingOrder first lists steps of
 * (layer, kind, index). Each step is then resolved back to its object by repeating the same walk
 * over the document's object lists. drawOne maps an object's static type to the matching per-kind
 * draw call, so a new kind needs both the list walk and the if-constexpr chain extended. The
 * current-object path draws the program's per-kind defaults, using the current document's ruler
 * minimums as origin. Guide lines use the settings' guide pen and leave the pen solid, colour 0,
 * with a solid brush.
 */
#include "render/layer_drawing.h"

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <vector>

#include "barcode/dispatch.h"
#include "core/program.h"
#include "render/paragraph_objects.h"
#include "render/picture_objects.h"
#include "render/render_rules.h"
#include "render/shape_objects.h"
#include "render/text_objects.h"

namespace pelvanto {

namespace {

// The view placement shared by every draw call of one pass, bundled so drawOne can forward it
// unchanged. Surface and document are held by reference, so a context must not outlive the call
// that builds it.
struct DrawContext {
    DrawingSurface& surface;
    const LabelDocument& document;
    int32_t scrollX, scrollY;
    float zoom;
    int32_t rulerOriginX, rulerOriginY;
};

// Picks the draw function at compile time from the object type; a type matching no branch compiles
// to nothing and draws nothing. Filled rectangles and text also take the page's label colour, and
// paragraphs and text take the program's system settings.
template <class T>
void drawOne(const DrawContext& c, const T& object) {
    DrawingSurface& s = c.surface;
    if constexpr (std::is_same_v<T, BarcodeObject>) {
        drawBarcodeObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, LineObject>) {
        drawLineObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, CurveObject>) {
        drawCurveObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, CircleObject>) {
        drawEllipseObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, RectangleObject>) {
        drawRectangleObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, DiamondObject>) {
        drawDiamondObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, PolygonObject>) {
        drawPolygonObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, FilledRectangleObject>) {
        drawFilledRectangleObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY,
                                  c.document.page.labelColour);
    } else if constexpr (std::is_same_v<T, ParagraphObject>) {
        drawParagraphObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY,
                            program().systemSettings);
    } else if constexpr (std::is_same_v<T, TextObject>) {
        drawTextObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY,
                       c.document.page.labelColour, program().systemSettings);
    } else if constexpr (std::is_same_v<T, PictureObject>) {
        drawPictureObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, DataSourceObject>) {
        drawDataSourceObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    } else if constexpr (std::is_same_v<T, RfidObject>) {
        drawRfidObject(s, object, c.scrollX, c.scrollY, c.zoom, c.rulerOriginX, c.rulerOriginY);
    }
}

}  // namespace

std::vector<DrawingStep> drawingOrder(const LabelDocument& document, int32_t firstLayer, int32_t lastLayer) {
    std::vector<DrawingStep> steps;
    // An inverted range returns no steps, e.g. firstLayer 3 with lastLayer 1.
    if (firstLayer > lastLayer) return steps;
    // kind is the list's position in the walk, counted once per list visited. It only matches
    // while drawObjectAt walks the lists in the same order.
    int kind = 0;
    forEachObjectList(document, [&](const auto& list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& o = list[i];
            if (!o.hidden && o.layer >= firstLayer && o.layer <= lastLayer)
                steps.push_back({o.layer, kind, i});
        }
        ++kind;
    });
    // The stable sort keeps objects of equal layer and kind in list order, so later entries in a
    // list stack above earlier ones. For example, steps (2,5,0), (1,7,3), (2,5,1) come out as
    // (1,7,3), (2,5,0), (2,5,1).
    std::stable_sort(steps.begin(), steps.end(), [](const DrawingStep& a, const DrawingStep& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.kind < b.kind;
    });
    return steps;
}

void drawObjectAt(DrawingSurface& surface, const LabelDocument& document, const DrawingStep& step,
                  int32_t scrollX, int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const DrawContext context{surface, document, scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    int kind = 0;
    // Walks every list to reach the step's kind. An index at or beyond the list's current size
    // draws nothing, so a step from an older drawingOrder result cannot read past the end.
    forEachObjectList(document, [&](const auto& list) {
        if (kind++ == step.kind && step.index < list.size()) drawOne(context, list[step.index]);
    });
}

void drawObjectsByLayer(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                        const LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                        int32_t rulerOriginX, int32_t rulerOriginY) {
    // The state is captured once before the walk and restored before every object. Each draw
    // function sets pen, brush, font and unit for itself and leaves them changed.
    const SurfaceState start = surface.state();
    // The order is computed once per call; each object is then looked up again by kind and index
    // when it is drawn.
    for (const DrawingStep& step : drawingOrder(document, firstLayer, lastLayer)) {
        surface.setState(start);
        drawObjectAt(surface, document, step, scrollX, scrollY, zoom, rulerOriginX, rulerOriginY);
    }
}

void drawPolygonLastSegment(DrawingSurface& board, const PolygonObject& polygon, int32_t scrollX,
                            int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ViewPlacement v{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    applyPenRule(board, polygon.lineStyle, polygon.lineWidth, polygon.lineColour, zoom);
    applyBrushRule(board, polygon.fillColour, polygon.fillPattern, polygon.patternColour);
    // points is read as a flat run of coordinates. The segment goes from (x of points[n-4], y of
    // points[n-3]) to (x of points[n-2], y of points[n-1]), so it needs at least four entries,
    // that is, two vertices.
    const std::size_t n = polygon.points.size();
    if (n > 3) {
        board.drawLine(v.x(polygon.points[n - 4]), v.y(polygon.points[n - 3]), v.x(polygon.points[n - 2]),
                       v.y(polygon.points[n - 1]));
    }
    // The pen width is reset to 1 whether or not a segment was drawn.
    board.setPenWidth(1);
}

void drawCurrentObjectOfType(int32_t typeCode, DrawingSurface& board, int32_t scrollX, int32_t scrollY,
                             float zoom) {
    Program& p = program();
    const LabelDocument& doc = p.currentDocument;
    // The ruler origin comes from the current document's page minimums rather than from a caller,
    // so defaults are placed relative to the current document only.
    const DrawContext c{board, doc, scrollX, scrollY, zoom, doc.page.rulerMinX, doc.page.rulerMinY};
    switch (typeCode) {
        case ObjectType::Barcode:
            drawOne(c, p.barcodeDefaults);
            break;
        case ObjectType::Line:
            drawOne(c, p.lineDefaults);
            break;
        case ObjectType::Curve: {
            const CurveObject& curve = p.curveDefaults;
            // Curves are not drawn here. The program-wide curve points are cleared and the pen for
            // the next curve is set from the defaults: the line style is shifted by one and the
            // width is computed for this zoom.
            clearCurvePoints();
            setCurvePen(curve.lineStyle + 1, kDrawModeCopy, curve.lineColour,
                        objectPenWidth(curve.lineStyle, curve.lineWidth, zoom), 1, curve.smoothness);
            break;
        }
        case ObjectType::Circle:
            drawOne(c, p.circleDefaults);
            break;
        case ObjectType::Rectangle:
            drawOne(c, p.rectangleDefaults);
            break;
        case ObjectType::Diamond:
            drawOne(c, p.diamondDefaults);
            break;
        case ObjectType::Polygon:
            drawPolygonLastSegment(board, p.polygonDefaults, scrollX, scrollY, zoom, doc.page.rulerMinX,
                                   doc.page.rulerMinY);
            break;
        case ObjectType::FilledRectangle:
            drawOne(c, p.fillDefaults);
            break;
        case ObjectType::Paragraph:
            drawOne(c, p.paragraphDefaults);
            break;
        case ObjectType::Text:
            drawOne(c, p.textDefaults);
            break;
        case ObjectType::Picture:
            drawOne(c, p.pictureDefaults);
            break;
        case ObjectType::DataSource:
            drawOne(c, p.dataSourceDefaults);
            break;
        case ObjectType::Rfid:
            drawOne(c, p.rfidDefaults);
            break;
        // Unknown type codes draw nothing.
        default:
            break;
    }
}

void drawGuideLines(DrawingSurface& board, const LabelDocument& document, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY) {
    const ProgramSettings& settings = program().systemSettings;
    const ViewPlacement v{scrollX, scrollY, zoom, rulerOriginX, rulerOriginY};
    for (const GuideLine& guide : document.guideLines) {
        // Guides without a name are skipped and leave the board untouched.
        if (guide.name.empty()) continue;
        board.setPenWidth(1);
        board.setDrawMode(kDrawModeCopy);
        board.setPenStyle(settings.pagelinauxtp);
        board.setPenColour(settings.pagelinauxco);
        board.setBrushKind(kBrushNone);
        if (guide.orientation == GuideOrientation::Horizontal) {
            const int y = v.y(guide.y);
            // Lines run from the board's left or top edge to its full pixel size converted back
            // into the current unit, so they cross the whole board at any scroll.
            board.drawLine(0, y, board.fromPixelsX(board.pixelWidth()), y);
        } else if (guide.orientation == GuideOrientation::Vertical) {
            const int x = v.x(guide.x);
            board.drawLine(x, 0, x, board.fromPixelsY(board.pixelHeight()));
        }
    }
    // Afterwards the pen is solid, colour 0, with a solid brush, whatever state the board had
    // before the call.
    board.setPenStyle(kPenSolid);
    board.setPenColour(0);
    board.setBrushKind(kBrushSolid);
}

}  // namespace pelvanto
