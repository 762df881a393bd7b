/*
 * Works out the new-label wizard's sheet geometry: the rows and columns texts, the rows shown at
 * load, the miniature sheet's paper box and numbered cells, and a template's preview zoom. Sheet
 * sizes are millimetres and boards are hundredths of a millimetre, hence the factors of 100.
 * wizardSheetPreview scales the paper onto the board, then walks the cells in the sheet's order.
 */
#include "setup/wizard/wizard_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers.h"
#include "print/sheet_layout.h"

namespace pelvanto {

bool updateWizardRowsAndColumns(const WizardSheet& s, bool automatic, bool rowsSwitch, bool columnsSwitch,
                                WizardCounts& counts) {
    // Only switched-on counts are recalculated; a typed count is kept and only checked below.
    if (automatic) {
        if (rowsSwitch)
            counts.rows =
                std::to_string(countLabelsAcross(s.downLength(), s.labelHeight, s.topMargin, s.verticalGap));
        if (columnsSwitch)
            counts.columns = std::to_string(
                countLabelsAcross(s.acrossLength(), s.labelWidth, s.leftMargin, s.horizontalGap));
    }
    // Rows are checked first and each repair returns at once, so a call that repairs rows leaves a
    // bad columns text for a later call.
    if (!(textToNumber(counts.rows) > 1e-7)) {
        counts.rows = "1";
        return true;
    }
    if (!(textToNumber(counts.columns) > 1e-7)) {
        counts.columns = "1";
        return true;
    }
    return false;
}

int initialWizardRows(const WizardSheet& s, int documentRows) {
    if (documentRows != 0) return documentRows;
    // Margins and gaps are ignored: 297 mm down with 55 mm labels gives 5; a label height of 0 or
    // less gives 0, lifted to 1.
    const int fit = s.labelHeight > 0 ? static_cast<int>(s.downLength() / s.labelHeight) : 0;
    return std::max(fit, 1);
}

WizardPreview wizardSheetPreview(const WizardSheet& s, int rows, int columns, int boardWidth,
                                 int boardHeight) {
    const float across = s.acrossLength(), down = s.downLength();
    float w = across * 100, h = down * 100;
    const float ratio = across > 0 ? down / across : 1;
    // A paper larger than the board either way is fitted into it whole.
    if (w >= boardWidth - 1e-7 || h >= boardHeight - 1e-7) {
        // A4 upright on a 3704 × 3810 board has ratio 1.4143, so width is min(3704, 2693.9) and
        // height min(3810, 5238.5): the height fills the board.
        const float nw = std::min<float>(boardWidth, boardHeight / ratio);
        const float nh = std::min<float>(boardHeight, boardWidth * ratio);
        w = nw;
        h = nh;
    }
    WizardPreview p;
    const auto t = [](double v) { return static_cast<int>(std::trunc(v)); };
    const double x0 = (boardWidth - w) / 2, y0 = (boardHeight - h) / 2;
    p.paperLeft = t(x0);
    p.paperTop = t(y0);
    p.paperRight = t(x0 + w);
    p.paperBottom = t(y0 + h);
    // Scales are rounded to four places, so 2693.9 / 21000 gives 0.1283; an unscaled paper keeps
    // scale 1.
    const auto round4 = [](double v) { return std::round(v * 10000) / 10000; };
    const double sx = across > 0 ? round4(w / (across * 100)) : 0;
    const double sy = down > 0 ? round4(h / (down * 100)) : 0;
    const double cw = s.labelWidth * sx * 100, ch = s.labelHeight * sy * 100;
    const int d = s.mirror ? -1 : 1;
    // Mirrored sheets start at the paper's right edge less the left margin, and d = -1 makes cells
    // and gaps run leftward.
    const double startX = s.mirror ? x0 + w - s.leftMargin * sx * 100 : x0 + s.leftMargin * sx * 100;
    const double startY = y0 + s.topMargin * sy * 100;
    const int outer = s.rowByRow ? rows : columns;
    const int inner = s.rowByRow ? columns : rows;
    int n = 0;
    double x = startX, y = startY;
    for (int o = 0; o < outer && n < kMostPreviewCells; ++o) {
        // Taken before the inner walk moves the other coordinate: the row's bottom in row-by-row
        // order, else the column's far edge.
        const double rowBottom = y + ch, columnEdge = x + cw * d;
        for (int i = 0; i < inner && n < kMostPreviewCells; ++i) {
            ++n;
            const double farX = x + cw * d, bottom = y + ch;
            // Cells before the start position still take numbers and count towards the cell limit,
            // but are not listed.
            if (n >= s.startPosition) p.cells.push_back({n, t(x), t(y), t(farX), t(bottom)});
            if (s.rowByRow)
                x = farX + s.horizontalGap * sx * d * 100;
            else
                y = bottom + s.verticalGap * sy * 100;
        }
        if (s.rowByRow) {
            x = startX;
            y = rowBottom + s.verticalGap * sy * 100;
        } else {
            x = columnEdge + s.horizontalGap * sx * d * 100;
            y = startY;
        }
    }
    return p;
}

float computeTemplateZoom(int boardWidth, int boardHeight, int labelWidth, int labelHeight) {
    float zx = 1, zy = 1;
    if (labelWidth > 0 && boardWidth < labelWidth) zx = 1 - float(labelWidth - boardWidth) / labelWidth;
    if (labelHeight > 0 && boardHeight < labelHeight) zy = 1 - float(labelHeight - boardHeight) / labelHeight;
    return std::min(zx, zy);
}

}  // namespace pelvanto
