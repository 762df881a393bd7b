/*
 * Visits the label cells of one sheet in print order, hands each to be printed to the callback,
 * and returns how many it handed over. Numbers continue from w.before, and only those from the
 * start position (and above before) up to the smaller of labelCount and last are printed. Where
 * the paper's edges are given, cells off the paper are skipped, and a line, or the walk, stops
 * once its steps have carried it past an edge for good.
 */
#include "print/sheet_walk.h"

#include <algorithm>

#include "platform/numbers.h"

namespace pelvanto {

namespace {

int t(double v) { return truncToInt32(v); }

// Where a cell lies along one direction of the paper.
struct Span {
    double low, high;  // the paper's edges; high <= low: no edge
    bool bounded() const { return high > low; }
    // A cell touching an edge counts as on the paper; without edges every cell does.
    bool covers(int a, int b) const {
        if (!bounded()) return true;
        const int lo = std::min(a, b), hi = std::max(a, b);
        return hi >= low && lo <= high;
    }
    // True when a cell at a..b, reached by a step of `delta`, has left the
    // paper on the side it moves to (or stands still beside it): no later
    // cell of the line comes back.
    bool leftBehind(int a, int b, int64_t delta) const {
        if (!bounded() || covers(a, b)) return false;
        const int lo = std::min(a, b), hi = std::max(a, b);
        // A zero step never moves an off-paper cell back on.
        if (delta == 0) return true;
        return delta > 0 ? lo > high : hi < low;
    }
};

}  // namespace

int walkSheetCells(const SheetWalk& w, const std::function<void(const SheetCell&)>& printCell) {
    if (w.rows <= 0 || w.columns <= 0) return 0;
    // Example: labelCount 30, last 25, startPosition 3 and before 20 print the numbers 21 to 25.
    const int64_t lastPrinted = std::min<int64_t>(w.labelCount, w.last);
    const int64_t firstPrinted = std::max<int64_t>(w.startPosition, w.before + 1);
    if (firstPrinted > lastPrinted) return 0;
    const Span across{w.paperLeft, w.paperRight};
    const Span down{w.paperTop, w.paperBottom};
    const double u = w.unitsPerMm;
    const float cellW = static_cast<float>(w.labelWidth * u);
    const float cellH = static_cast<float>(w.labelHeight * u);
    const int dir = w.mirrored ? -1 : 1;
    const int startX = w.mirrored ? t(w.paperRight - w.leftMargin * u) : t(w.paperLeft + w.leftMargin * u);
    const int startY = t(w.paperTop + w.topMargin * u);
    int cx = t(startX + w.horizontalOffset * u);
    int cy = t(startY + w.verticalOffset * u);
    int x2 = 0, y2 = 0;
    int printed = 0;
    const int64_t outer = w.rowFirst ? w.rows : w.columns;
    const int64_t inner = w.rowFirst ? w.columns : w.rows;
    const Span& outerSpan = w.rowFirst ? down : across;
    const Span& innerSpan = w.rowFirst ? across : down;
    int64_t outerDelta = 1;
    for (int64_t o = 0; o < outer; ++o) {
        const int64_t lineFirst = w.before + o * inner + 1;
        if (lineFirst > lastPrinted) break;
        if (w.rowFirst)
            y2 = t(cy + static_cast<double>(cellH));
        else
            x2 = t(cx + static_cast<double>(cellW) * dir);
        const int outerA = w.rowFirst ? cy : cx;
        const int outerB = w.rowFirst ? y2 : x2;
        // The first line is never stopped here, since outerDelta holds no real step until one line
        // has been walked.
        if (o > 0 && outerSpan.leftBehind(outerA, outerB, outerDelta)) break;
        // A line whose cells are all before the first printed number, or off
        // the paper, is only stepped over.
        const bool lineShown = lineFirst + inner - 1 >= firstPrinted && outerSpan.covers(outerA, outerB);
        // Skipping a hidden line's cells is harmless: the step to the next line uses only this
        // line's outer extent, set above.
        for (int64_t i = 0; lineShown && i < inner; ++i) {
            const int64_t n = lineFirst + i;
            if (n > lastPrinted) break;
            if (w.rowFirst)
                x2 = t(cx + static_cast<double>(cellW) * dir);
            else
                y2 = t(cy + static_cast<double>(cellH));
            const int innerA = w.rowFirst ? cx : cy;
            const int innerB = w.rowFirst ? x2 : y2;
            if (n >= firstPrinted && innerSpan.covers(innerA, innerB)) {
                // The corners come as reached: a mirrored cell has x2 left of cx.
                printCell(SheetCell{n, cx, cy, x2, y2});
                ++printed;
            }
            int64_t innerDelta = 0;
            if (w.rowFirst) {
                const int next = t(x2 + w.horizontalGap * u * dir);
                // The step is held in 64 bits, since the difference of two int coordinates may
                // exceed int's range.
                innerDelta = static_cast<int64_t>(next) - cx;
                cx = next;
                x2 = t(cx + static_cast<double>(cellW) * dir);
                if (innerSpan.leftBehind(cx, x2, innerDelta)) break;
            } else {
                const int next = t(y2 + w.verticalGap * u);
                innerDelta = static_cast<int64_t>(next) - cy;
                cy = next;
                y2 = t(cy + static_cast<double>(cellH));
                if (innerSpan.leftBehind(cy, y2, innerDelta)) break;
            }
        }
        if (w.rowFirst) {
            const int next = t(y2 + w.verticalGap * u);
            outerDelta = static_cast<int64_t>(next) - cy;
            // The offset along the line is applied again at each line start, while the offset
            // across the lines carries through the gaps.
            cx = t(startX + w.horizontalOffset * u);
            cy = next;
        } else {
            const int next = t(x2 + w.horizontalGap * u * dir);
            outerDelta = static_cast<int64_t>(next) - cx;
            cx = next;
            cy = t(startY + w.verticalOffset * u);
        }
    }
    return printed;
}

}  // namespace pelvanto
