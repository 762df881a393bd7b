#pragma once
// The walk over the label cells of one sheet, shared by the printer and the
// preview: where each cell lies, in which order the running label numbers
// go, and which cells are printed. The two callers differ only in the
// paper's place and scale on their surface, which are parameters here.
#include <cstdint>
#include <functional>

namespace pelvanto {

struct SheetWalk {
    // The paper's edges on the surface, in surface units. A far edge at or
    // before the near one leaves that direction without an edge.
    double paperLeft = 0;
    double paperTop = 0;
    double paperRight = 0;
    double paperBottom = 0;
    // Surface units per millimetre: 100 on the printer, the zoom percentage
    // in the preview.
    double unitsPerMm = 100;

    float labelWidth = 0;   // mm
    float labelHeight = 0;  // mm
    int32_t rows = 0;
    int32_t columns = 0;
    bool rowFirst = true;
    bool mirrored = false;
    float horizontalGap = 0, verticalGap = 0;        // mm
    float topMargin = 0, leftMargin = 0;             // mm
    float horizontalOffset = 0, verticalOffset = 0;  // mm
    int32_t startPosition = 1;
    int32_t labelCount = 0;
    int64_t before = 0;  // running number of the last label before this sheet
    int64_t last = 0;    // running number of the sheet's last cell
};

struct SheetCell {
    int64_t number = 0;  // running label number of the cell
    int x1 = 0, y1 = 0;  // the walk's first corner (x1 > x2 when mirrored)
    int x2 = 0, y2 = 0;
    int left() const { return x1 < x2 ? x1 : x2; }
    int top() const { return y1 < y2 ? y1 : y2; }
    int right() const { return x1 < x2 ? x2 : x1; }
    int bottom() const { return y1 < y2 ? y2 : y1; }
};

// Calls `printCell` for every cell that is printed (start position ≤ n ≤
// label count and n ≤ last, and the cell lies at least in part on the
// paper), in walk order; cells outside still take their place and number.
// Every stored step drops the fraction. The walk ends where no later cell
// can be printed (the numbers are used up, or the cells have left the paper
// and move away from it), so rows and columns of any count cost only the
// cells on the paper. Returns the cells printed.
int walkSheetCells(const SheetWalk& walk, const std::function<void(const SheetCell&)>& printCell);

}  // namespace pelvanto
