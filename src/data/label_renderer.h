#pragma once
// One label of a run with its data: every object drawn as it appears on the
// label with the given number, and the label's own outline underneath.
#include <cstdint>
#include <string>

#include "core/object_types.h"

namespace pelvanto {

class DrawingSurface;
class SourceConnection;
struct LabelDocument;

// Draws the objects of layers first to last whose hidden flag is 0 and
// output flag 1, list by list in document order (data sources and guide lines
// are never drawn). Formula objects get the formula's value for the label as
// their content in `document`. An object bound to a data-source number that
// the document no longer has gets no value.
void drawLabelObjectsWithData(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                              LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                              int32_t originX, int32_t originY, int labelNumber,
                              SourceConnection& connection);
// The same with the label file's folder (labelFileFolder) already known: a
// run of many labels looks for the label file once, not once a label.
void drawLabelObjectsWithData(int32_t firstLayer, int32_t lastLayer, DrawingSurface& surface,
                              LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                              int32_t originX, int32_t originY, int labelNumber, SourceConnection& connection,
                              const std::string& labelFolder);

// The label's shape under the objects; an unfilled label gets no body.
void drawLabelOutline(DrawingSurface& surface, int32_t scrollX, int32_t scrollY, int32_t areaWidth,
                      int32_t areaHeight, float zoom, int32_t labelWidth, int32_t labelHeight, int32_t shape,
                      bool filled, Colour colour, Colour shadowColour, int32_t fillPattern, Colour fillColour,
                      int32_t offsetX, int32_t offsetY, int32_t cornerSize, bool blackBorder,
                      int32_t positionX, bool usePositionX, int32_t positionY, bool usePositionY,
                      bool clearFirst, bool shadow, bool margin);

}  // namespace pelvanto
