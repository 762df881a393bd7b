#pragma once
// How labels fill a sheet: how many fit along one side, the rows and columns
// of a sheet with the paper-too-small warning, how many sheets a number of
// labels needs, the outline of a label shape and the cut marks.
#include <cstdint>
#include <string>

namespace pelvanto {

class DrawingSurface;
struct LabelDocument;
struct PrintRunSettings;

// The longest paper, label, margin or gap a sheet is laid out with (100 m);
// a file with more is taken as damaged.
inline constexpr float kLargestSheetLengthMm = 100000.0f;

// How many labels of `size` fit along `length` after one `margin`, with `gap`
// between neighbours (the last needs no gap after it); −1 when not even one
// fits, or when a value is not finite or beyond kLargestSheetLengthMm. A size
// plus gap of 0 or less counts the first label only.
int countLabelsAcross(float length, float size, float margin, float gap);

// Sheets needed for `labels` at `perSheet` labels a sheet: any remainder
// beyond 1e-7 adds a whole sheet. 0 when perSheet is 0 or less (no cells).
int sheetCountFor(double labels, double perSheet);

// Rows (down the paper) and columns (across it) of the paper for the label;
// each direction in which not even one label fits shows the warning and uses
// 1. Returns the sheet count of labelCount.
int computeSheetLayout(int labelCount, int paperDirection, float paperWidth, float paperHeight,
                       float labelWidth, float labelHeight, float horizontalGap, float verticalGap,
                       float topMargin, float leftMargin, int32_t& rows, int32_t& columns);

// The run's label count and sheet for a document about to be printed or
// previewed: `records` labels when its data-bound objects give any (else the
// settings' count), and with the automatic layout the rows (into the
// document's layout) and columns (into the settings) that fit its paper.
void fitRunToSheet(LabelDocument& document, PrintRunSettings& settings, int records);

// Label shape outline in the box (0 rectangle, 1 ellipse, 2 diamond through
// the edge midpoints, 3 rounded rectangle with `corner`); other shapes draw
// nothing. Uses the surface's current pen and brush.
void drawLabelShapeOutline(int32_t shape, DrawingSurface& surface, float x1, float y1, float x2, float y2,
                           int32_t corner);

// Eight strokes from the corners inward along the edges: 200 units long
// (cut lines) or 50 units (cut points), whatever the zoom.
void drawCornerMarks(DrawingSurface& surface, int left, int top, int right, int bottom);
void drawSmallCornerMarks(DrawingSurface& surface, int left, int top, int right, int bottom);

}  // namespace pelvanto
