#pragma once
// The print settings window's arithmetic and drawing, apart from the window:
// the automatic rows and columns with the one-line layout summary, and the
// miniature sheet with its numbered label cells. The values are the texts of
// the window's boxes.
#include <string>

namespace pelvanto {

class DrawingSurface;

struct SheetSettingsValues {
    std::string paperWidth, paperHeight;
    bool portrait = true;
    bool landscape = false;
    bool autoLayout = false;
    std::string rows, columns;  // in/out: the rows and columns boxes
    std::string quantity;
    std::string horizontalGap, verticalGap, topMargin, leftMargin;
    std::string startPosition, horizontalOffset, verticalOffset;
    bool rowOrder = true;
    bool mirror = false;
    bool border = false;
    bool cutLines = false;
    bool cutPoints = false;
    std::string labelWidth, labelHeight;  // the label page's size
};

// Recomputes rows and/or columns (automatic layout), then returns the text of
// the summary label: the warning when rows or columns are not above 0 (the
// box then set to "1"), else the line of sheets, labels a sheet, rows and
// columns, each count with its word in the pack's language ("The settings
// print 3 pages, 10 labels a page (5 rows × 2 columns)"; without a pack
// "当前设置可以打印 3 页/每页 10 个( 5 行× 2列)").
std::string updateSheetSummary(SheetSettingsValues& values, bool recomputeRows, bool recomputeColumns);

// The miniature sheet on a board in hundredths of a millimetre, centred and
// reduced to fit where it is larger than the board.
void drawPaperPreview(DrawingSurface& board, const SheetSettingsValues& values);

}  // namespace pelvanto
