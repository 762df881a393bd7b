/*
 * Backs the print settings window: the box texts are read as numbers, the rows and columns boxes
 * are refilled from countLabelsAcross under automatic layout, and the summary line is built from
 * sheetCountFor. drawPaperPreview lays out the same rows, columns, gaps, margins and offsets on a
 * reduced sheet, numbering every cell but drawing only those from the start position up to the
 * quantity. The summary may rewrite the rows and columns boxes that the preview then reads.
 */
#include "print/sheet_summary.h"

#include <algorithm>
#include <cmath>

#include "core/translation.h"
#include "platform/numbers.h"
#include "print/sheet_layout.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Truncates toward zero, pinning values beyond int's range to its ends and NaN or infinity to 0.
int t(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::trunc(v));
}

float f(const std::string& s) { return static_cast<float>(textToNumber(s)); }

std::string tr(const char* key, const char* text) { return translateText(7, 70, key, text); }

// A count with the word it counts ("1 row", "5 rows" in English): the
// word of one for exactly 1, else that of many; shown is the count as the
// line shows it (the rows and columns as their boxes hold them).
std::string counted(double count, const std::string& shown, const char* oneKey, const char* manyKey) {
    // The fallback text is the bare mark, so without a pack only the number shows, as the summary
    // line's own fallback puts its words around the marks; the test is exact, so 1.5 rows take the
    // many word.
    return fillTextMarks(tr(count == 1 ? oneKey : manyKey, "%1"), {shown});
}

}  // namespace

std::string updateSheetSummary(SheetSettingsValues& v, bool recomputeRows, bool recomputeColumns) {
    float across = 0, down = 0;
    // Anything but portrait or landscape leaves both sides at 0.
    if (v.portrait) {
        across = f(v.paperWidth);
        down = f(v.paperHeight);
    } else if (v.landscape) {
        across = f(v.paperHeight);
        down = f(v.paperWidth);
    }
    if (v.autoLayout) {
        // countLabelsAcross may return -1, which lands in the box as "-1" and is caught by the
        // checks below.
        if (recomputeRows)
            v.rows =
                std::to_string(countLabelsAcross(down, f(v.labelHeight), f(v.topMargin), f(v.verticalGap)));
        if (recomputeColumns)
            v.columns = std::to_string(
                countLabelsAcross(across, f(v.labelWidth), f(v.leftMargin), f(v.horizontalGap)));
    }
    const std::string warning = tr("LabTriPubTriInfo68", "警告：纸张尺寸小于标签尺寸！");
    const double rows = textToNumber(v.rows);
    // Rows are checked first: when they fail, the columns box is left as it is, even at 0, until
    // the next call.
    if (rows <= 1e-7) {
        v.rows = "1";
        return warning;
    }
    const double columns = textToNumber(v.columns);
    if (columns <= 1e-7) {
        v.columns = "1";
        return warning;
    }
    // Example: rows "5", columns "2" and quantity "25" give 10 labels a sheet and 3 sheets.
    const float perSheet = static_cast<float>(rows * columns);
    const int sheets = sheetCountFor(textToNumber(v.quantity), perSheet);
    const int labels = t(rows * columns);
    // Rows and columns are shown as their boxes hold them, while the labels-a-sheet count is
    // truncated by t.
    return fillTextMarks(
        tr("LabTriPubTriSumLine", "当前设置可以打印 %1 页/每页 %2 个( %3 行× %4列)"),
        {counted(sheets, std::to_string(sheets), "LabTriPubTriSumPage", "LabTriPubTriSumPages"),
         counted(labels, std::to_string(labels), "LabTriPubTriSumLabel", "LabTriPubTriSumLabels"),
         counted(rows, v.rows, "LabTriPubTriSumRow", "LabTriPubTriSumRows"),
         counted(columns, v.columns, "LabTriPubTriSumColumn", "LabTriPubTriSumColumns")});
}

void drawPaperPreview(DrawingSurface& board, const SheetSettingsValues& v) {
    board.clear();
    board.setUnit(SurfaceUnit::DrawingUnit);
    const double bw = board.fromPixelsX(board.pixelWidth());
    const double bh = board.fromPixelsY(board.pixelHeight());
    // Anything but portrait counts as landscape here.
    const float across = v.portrait ? f(v.paperWidth) : f(v.paperHeight);
    const float down = v.portrait ? f(v.paperHeight) : f(v.paperWidth);
    // A sheet without a size has nothing to show.
    if (!(across > 0) || !(down > 0)) return;
    const float ratio = down / across;
    float W = across * 100, H = down * 100;
    // Each side is clamped on its own, and sx and sy below follow each side's own reduction; a 300
    // by 100 mm sheet on a 20000 by 20000 board gives W 20000 and H 10000.
    if (W >= bw - 1e-7) {
        W = static_cast<float>(bw);
        W = std::min(W, static_cast<float>(bh / ratio));
    }
    if (H >= bh - 1e-7) {
        H = static_cast<float>(bh);
        H = std::min(H, static_cast<float>(bw * ratio));
    }
    const int borderStyle = v.border ? kPenSolid : kPenDot;
    board.setPenColour(0x800000);
    board.setPenStyle(borderStyle);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0xFFFFFF);
    board.setFontSize(11);
    const int x0 = t((bw - W) / 2), y0 = t((bh - H) / 2);
    const int x1 = t(x0 + static_cast<double>(W)), y1 = t(y0 + static_cast<double>(H));
    board.drawRectangle(x0, y0, x1, y1);
    // Scales hundredths of a millimetre to the drawn size, rounded to four decimals.
    const double sx = std::round(W / (across * 100.0) * 10000.0) / 10000.0;
    const double sy = std::round(H / (down * 100.0) * 10000.0) / 10000.0;
    const float cw = static_cast<float>(f(v.labelWidth) * sx * 100);
    const float ch = static_cast<float>(f(v.labelHeight) * sy * 100);
    const int dir = v.mirror ? -1 : 1;
    // Mirrored, the first cell starts at the right edge less the margin and cells grow leftward
    // (dir -1).
    const int startX = v.mirror ? t(x1 - f(v.leftMargin) * sx * 100) : t(x0 + f(v.leftMargin) * sx * 100);
    const int startY = t(y0 + f(v.topMargin) * sy * 100);
    const int rows = textToInt(v.rows), columns = textToInt(v.columns);
    const int outer = v.rowOrder ? rows : columns;
    const int inner = v.rowOrder ? columns : rows;
    const double start = textToNumber(v.startPosition), quantity = textToNumber(v.quantity);
    const double hg = f(v.horizontalGap), vg = f(v.verticalGap), ho = f(v.horizontalOffset),
                 vo = f(v.verticalOffset);
    board.setBrushKind(kBrushNone);
    int xa = t(startX + ho * sx * 100), ya = t(startY + vo * sy * 100), xb = 0, yb = 0;
    int n = 0;
    for (int o = 0; o < outer; ++o) {
        if (v.rowOrder)
            yb = t(ya + static_cast<double>(ch));
        else
            xb = t(xa + static_cast<double>(cw) * dir);
        for (int i = 0; i < inner; ++i) {
            ++n;
            if (v.rowOrder)
                xb = t(xa + static_cast<double>(cw) * dir);
            else
                yb = t(ya + static_cast<double>(ch));
            // Every cell gets a number, but only those from the start position to the quantity are
            // drawn: start 3 and quantity 7 leave cells 1, 2 and those after 7 blank.
            if (n >= start - 1e-7 && n <= quantity + 1e-7) {
                board.drawRectangle(xa, ya, xb, yb);
                board.drawText(t(xa + cw * dir / 2.0), t(ya + ch / 2.0), std::to_string(n));
                // Mirrored cells have xb left of xa, so the marks get their corners put in order.
                const int l = std::min(xa, xb), tp = std::min(ya, yb), r = std::max(xa, xb),
                          b = std::max(ya, yb);
                if (v.cutLines) {
                    board.setPenStyle(kPenSolid);
                    drawCornerMarks(board, l, tp, r, b);
                }
                if (v.cutPoints) {
                    board.setPenStyle(kPenSolid);
                    drawSmallCornerMarks(board, l, tp, r, b);
                }
            }
            // Restores the border style after cut marks switched to solid, for every cell, drawn
            // or not.
            board.setPenStyle(borderStyle);
            if (v.rowOrder)
                xa = t(xb + hg * sx * dir * 100);
            else
                ya = t(yb + vg * sy * 100);
        }
        // In row order the horizontal offset is applied again at each row start, while the
        // vertical offset carries down through the gaps; in column order the roles swap.
        if (v.rowOrder) {
            xa = t(startX + ho * sx * 100);
            ya = t(yb + vg * sy * 100);
        } else {
            xa = t(xb + hg * sx * dir * 100);
            ya = t(startY + vo * sy * 100);
        }
    }
}

}  // namespace pelvanto
