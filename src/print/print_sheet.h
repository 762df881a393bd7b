#pragma once
// One sheet of a print run on the printer: the page header, every label cell
// with its background, its objects filled with the data of its running
// number and the outline or cut marks, and the page number.
#include <cstdint>
#include <string>
#include <vector>

#include "core/object_types.h"

namespace pelvanto {

class DrawingSurface;
class SourceConnection;
struct LabelDocument;

// The font, colour and transparent background of a header or page-number
// text on a printed sheet.
void setPrinterTextFont(DrawingSurface& printer, const std::string& face, int32_t size, bool bold,
                        bool italic, bool underline, bool strikeOut, Colour colour);

// Draws sheet `sheet` of the run on `printer`: `before` is the running number
// of the last label before the sheet, `last` that of its last cell.
void printSheet(DrawingSurface& printer, SourceConnection& database, int32_t sheet, int64_t before,
                int64_t last);

// The objects of layers first to last with their data for label n; objects
// whose output flag is 0 are left out.
void printLabelLayers(int32_t firstLayer, int32_t lastLayer, DrawingSurface& printer, LabelDocument& document,
                      int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                      int labelNumber, SourceConnection& database);

// The page header that is an object of the label: the objects of the layers,
// each moved so that its box sits at the anchor by the header's alignment,
// drawn with the data of label n on a copy of the document (the document
// itself is not changed); the output flag plays no part.
void printHeaderObject(int32_t firstLayer, int32_t lastLayer, DrawingSurface& printer,
                       const LabelDocument& document, int32_t scrollX, int32_t scrollY, float zoom,
                       int32_t originX, int32_t originY, int labelNumber, float anchorX, float anchorY,
                       SourceConnection& database);

// The preview's header object: the objects of the layers (hidden ones left
// out, the output flag not looked at) drawn with the data of label n on the
// label board, then the box of the last one drawn copied onto the sheet board
// at the anchor (drawing units of the sheet board) by the header's alignment.
void previewDrawHeaderObject(int32_t firstLayer, int32_t lastLayer, DrawingSurface& labelBoard,
                             DrawingSurface& sheetBoard, LabelDocument& document, int32_t scrollX,
                             int32_t scrollY, float zoom, int32_t originX, int32_t originY, int labelNumber,
                             float anchorX, float anchorY, SourceConnection& database);

// Renumbers the layers in use 1, 2, 3, ... in their order (layers below 1,
// which no walk draws, stay), the page-header object's layer with them, and
// sets the layer count to match. A run draws its own copy of the document
// this way, so no layer number from a file makes a layer walk long.
void compactLayerNumbers(LabelDocument& document);

// Geometry helpers of the header object: move the points of a list by
// (dx, dy) (lists of fewer than 2 or an odd number of values stay), the same
// with every moved value truncated to whole millimetres, and the diamond of a
// box (the midpoints of its sides).
bool offsetPoints(std::vector<float>& points, float dx, float dy);
bool offsetPointsRounded(std::vector<float>& points, float dx, float dy);
void buildDiamondPoints(float x1, float y1, float x2, float y2, std::vector<float>& points);

}  // namespace pelvanto
