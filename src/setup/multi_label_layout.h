#pragma once
// Where the labels of a multi-label sheet go: in list order, left to right
// and row by row, in hundredths of a millimetre. Shared by the printed sheet
// and the wizard's schematic preview (which scales the same steps).
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

struct MultiLabelSheet {
    double sheetWidth = 0;                 // units across the sheet (portrait width, landscape height)
    double leftMargin = 0, topMargin = 0;  // mm
    double horizontalOffset = 0, verticalOffset = 0;  // mm
    double horizontalGap = 0, verticalGap = 0;        // mm
    double scaleX = 100, scaleY = 100;                // units per mm (100 on the printer)
    double originX = 0, originY = 0;                  // the paper's corner on the surface
};

struct MultiLabelBox {
    int32_t x = 0, y = 0, right = 0, bottom = 0;
};

// Places labels one after another. A label that would pass the sheet's right
// edge by more than 1e-7 starts a new row one vertical gap below the lowest
// bottom so far; the first label of the sheet never wraps, so a label wider
// than the sheet keeps the top margin and the offsets.
class MultiLabelPlacer {
  public:
    explicit MultiLabelPlacer(const MultiLabelSheet& sheet);
    // The box of the next label of the given size in mm.
    MultiLabelBox place(float widthMm, float heightMm);

  private:
    MultiLabelSheet sheet_;
    int32_t rowLeft_ = 0;
    int32_t x_ = 0, y_ = 0;
    int32_t rowBottom_ = 0;
    bool placedAny_ = false;
};

// The page-number text of a sheet with the data mark on: the mark object's
// text, " 1", the joining symbol and the count of listed labels, then " " and
// the page number when it is shown.
std::string multiLabelMarkText(const std::string& markObject, const std::string& joiningSymbol,
                               int32_t labelCount, bool showPageNumber, const std::string& pageNumberText);

}  // namespace pelvanto
