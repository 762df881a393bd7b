#include "print/sheet_walk.h"

#include <cmath>

namespace pelvanto {

namespace {

int t(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::trunc(v));
}

}  // namespace

int walkSheetCells(const SheetWalk& w, const std::function<void(const SheetCell&)>& printCell) {
    if (w.rows <= 0 || w.columns <= 0) return 0;
    const double u = w.unitsPerMm;
    const float cellW = static_cast<float>(w.labelWidth * u);
    const float cellH = static_cast<float>(w.labelHeight * u);
    const int dir = w.mirrored ? -1 : 1;
    const int startX = w.mirrored ? t(w.paperRight - w.leftMargin * u) : t(w.paperLeft + w.leftMargin * u);
    const int startY = t(w.paperTop + w.topMargin * u);
    int cx = t(startX + w.horizontalOffset * u);
    int cy = t(startY + w.verticalOffset * u);
    int x2 = 0, y2 = 0;
    int64_t n = w.before;
    int printed = 0;
    const int32_t outer = w.rowFirst ? w.rows : w.columns;
    const int32_t inner = w.rowFirst ? w.columns : w.rows;
    for (int32_t o = 0; o < outer; ++o) {
        if (w.rowFirst)
            y2 = t(cy + static_cast<double>(cellH));
        else
            x2 = t(cx + static_cast<double>(cellW) * dir);
        for (int32_t i = 0; i < inner; ++i) {
            ++n;
            if (w.rowFirst)
                x2 = t(cx + static_cast<double>(cellW) * dir);
            else
                y2 = t(cy + static_cast<double>(cellH));
            if (w.startPosition <= n && n <= w.labelCount && n <= w.last) {
                printCell(SheetCell{n, cx, cy, x2, y2});
                ++printed;
            }
            if (w.rowFirst)
                cx = t(x2 + w.horizontalGap * u * dir);
            else
                cy = t(y2 + w.verticalGap * u);
        }
        if (w.rowFirst) {
            cx = t(startX + w.horizontalOffset * u);
            cy = t(y2 + w.verticalGap * u);
        } else {
            cx = t(x2 + w.horizontalGap * u * dir);
            cy = t(startY + w.verticalOffset * u);
        }
    }
    return printed;
}

}  // namespace pelvanto
