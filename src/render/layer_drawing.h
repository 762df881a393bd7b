// Drawing a label's objects in stacking order (layer by layer, and within a
// layer in the order of the document's thirteen lists), one object of a kind
// while it is being placed, and the guide lines over everything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/document_records.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// One object in stacking order: its kind (0 ... 12, the order of the
// document's lists) and its position in that list.
struct DrawingStep {
    int32_t layer = 0;
    int kind = 0;
    std::size_t index = 0;
};

// The objects that are not hidden and whose layer lies in [firstLayer,
// lastLayer], in stacking order: by layer, then by kind, then by position.
std::vector<DrawingStep> drawingOrder(const LabelDocument& document, int32_t firstLayer, int32_t lastLayer);

// Draws one object of the document.
void drawObjectAt(DrawingSurface& surface, const LabelDocument& document, const DrawingStep& step,
                  int32_t scrollX, int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);

// Draws every object that is not hidden and whose layer lies in
// [firstLayer, lastLayer]. The ruler origin is passed with its sign. Each
// object starts from the drawing state the walk started with, so what one
// object leaves set never changes how the next one looks.
void drawObjectsByLayer(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                        const LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                        int32_t rulerOriginX, int32_t rulerOriginY);

// Draws the per-kind current-object record of a kind straight onto the board
// (the curve kind only prepares the program-wide curve path; the polygon
// kind draws its last segment). The ruler origin is the current document's.
void drawCurrentObjectOfType(int32_t typeCode, DrawingSurface& board, int32_t scrollX, int32_t scrollY,
                             float zoom);

// The last segment of a polygon being placed point by point.
void drawPolygonLastSegment(DrawingSurface& board, const PolygonObject& polygon, int32_t scrollX,
                            int32_t scrollY, float zoom, int32_t rulerOriginX, int32_t rulerOriginY);

// The document's guide lines (those with a name) across the whole board, in
// the guide-line pen of the settings.
void drawGuideLines(DrawingSurface& board, const LabelDocument& document, int32_t scrollX, int32_t scrollY,
                    float zoom, int32_t rulerOriginX, int32_t rulerOriginY);

}  // namespace pelvanto
