/*
 * Works out how many labels fit along each side of the paper and how many sheets a run needs, and
 * draws label outlines and cut marks. countLabelsAcross feeds computeSheetLayout, which warns and
 * falls back to 1 for each direction that fits nothing; fitRunToSheet reads the document's paper
 * and label sizes from text and writes the rows into the document and the columns into the
 * settings. The drawing helpers turn their coordinates into whole surface units through truncInt.
 */
#include "print/sheet_layout.h"

#include <cmath>
#include <vector>

#include "core/document_records.h"
#include "core/translation.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "print/print_settings.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// Slack for float rounding in the fit and remainder tests: a label that overshoots by no more than
// this still counts as fitting.
constexpr double kTolerance = 1e-7;

int truncInt(double v) { return truncToInt32(v); }

bool isSaneLength(float v) { return std::isfinite(v) && std::fabs(v) <= kLargestSheetLengthMm; }

void warnPaperTooSmall() {
    prompts().messageBox(translateText(7, 70, "LabTriPubTriInfo68", "警告：纸张尺寸小于标签尺寸！"),
                         MsgStyle::Ok | MsgStyle::IconWarning);
}

// Two strokes of length a from each corner, one along each of its edges toward the neighbouring
// corners.
void drawMarks(DrawingSurface& s, int left, int top, int right, int bottom, int a) {
    s.drawLine(left, top, left + a, top);
    s.drawLine(left, top, left, top + a);
    s.drawLine(right, top, right - a, top);
    s.drawLine(right, top, right, top + a);
    s.drawLine(right, bottom, right - a, bottom);
    s.drawLine(right, bottom, right, bottom - a);
    s.drawLine(left, bottom, left + a, bottom);
    s.drawLine(left, bottom, left, bottom - a);
}

}  // namespace

int countLabelsAcross(float length, float size, float margin, float gap) {
    if (!isSaneLength(length) || !isSaneLength(size) || !isSaneLength(margin) || !isSaneLength(gap))
        return -1;
    const float free = length - margin;
    // Even one label must fit after the margin: length 10, margin 5, size 6 leaves 5 for a label
    // of 6 and gives -1.
    if (static_cast<double>(free - size) < -kTolerance) return -1;
    const float step = size + gap;
    // A step of nothing would never use up the length: the first label is all.
    if (!(static_cast<double>(step) > 0.0)) return 1;
    // What remains after the first label and its gap; every further label
    // with its gap takes one step of it while at least a step remains.
    const double rest = static_cast<double>(length - margin - size - gap);
    const double s = step;
    double more = rest - s >= -kTolerance ? std::floor((rest + kTolerance) / s) : 0.0;
    // The quotient may land one off the tolerance test; set it right.
    if (more > 0 && rest - more * s < -kTolerance) more -= 1;
    if (rest - (more + 1) * s >= -kTolerance) more += 1;
    // Example: length 95, margin 0, size 20, gap 5 give step 25 and rest 70, so more is 2 and n is
    // 3; the 20 left after two steps then take a fourth label without its gap, giving 4.
    double n = 1.0 + more;
    // The last label needs no gap after it.
    if (rest - more * s >= size) n += 1.0;
    return truncInt(n);
}

int sheetCountFor(double labels, double perSheet) {
    // No labels, a NaN per-sheet count or one of 0 or less all give no sheets.
    if (!(perSheet > 0.0) || labels <= 0.0) return 0;
    const double r = std::fmod(labels, perSheet);
    // Example: 25 labels at 10 a sheet leave a remainder of 5, so 2.5 gets a whole sheet added
    // (3.5) before truncInt; 20 labels leave none and pass 2.
    if (std::fabs(r) <= kTolerance) return truncInt(labels / perSheet);
    return truncInt(labels / perSheet + 1.0);
}

int computeSheetLayout(int labelCount, int paperDirection, float paperWidth, float paperHeight,
                       float labelWidth, float labelHeight, float horizontalGap, float verticalGap,
                       float topMargin, float leftMargin, int32_t& rows, int32_t& columns) {
    float across = 0, down = 0;
    // Direction 1 turns the paper so its height runs across; any other value leaves both lengths
    // at 0.
    if (paperDirection == 0) {
        across = paperWidth;
        down = paperHeight;
    } else if (paperDirection == 1) {
        across = paperHeight;
        down = paperWidth;
    }
    rows = countLabelsAcross(down, labelHeight, topMargin, verticalGap);
    columns = countLabelsAcross(across, labelWidth, leftMargin, horizontalGap);
    // Rows and columns are checked apart, so paper too small both ways shows the warning twice.
    if (rows <= 0) {
        warnPaperTooSmall();
        rows = 1;
    }
    if (columns <= 0) {
        warnPaperTooSmall();
        columns = 1;
    }
    const float perSheet = static_cast<float>(static_cast<double>(rows) * static_cast<double>(columns));
    return sheetCountFor(labelCount, perSheet);
}

void fitRunToSheet(LabelDocument& doc, PrintRunSettings& s, int records) {
    // The record count replaces the settings' count even when the layout is not automatic.
    if (records > 0) s.labelCount = records;
    if (!doc.printLayout.autoLayout) return;
    int32_t rows = doc.printLayout.rows, columns = s.labelsPerRow;
    // The returned sheet count is not used here; only the rows and columns written back matter.
    computeSheetLayout(s.labelCount, s.paperDirection,
                       static_cast<float>(textToNumber(doc.printLayout.paperWidth)),
                       static_cast<float>(textToNumber(doc.printLayout.paperHeight)),
                       static_cast<float>(textToNumber(doc.page.labelWidth)),
                       static_cast<float>(textToNumber(doc.page.labelHeight)), s.horizontalGap, s.verticalGap,
                       s.topMargin, s.leftMargin, rows, columns);
    doc.printLayout.rows = rows;
    s.labelsPerRow = columns;
}

void drawLabelShapeOutline(int32_t shape, DrawingSurface& surface, float x1, float y1, float x2, float y2,
                           int32_t corner) {
    const int a = truncInt(x1), b = truncInt(y1), c = truncInt(x2), d = truncInt(y2);
    switch (shape) {
        case 0:
            surface.drawRectangle(a, b, c, d);
            break;
        case 1:
            surface.drawEllipse(a, b, c, d);
            break;
        case 2: {
            // Example: the box 0,0 to 100,60 gives the diamond (0,30), (50,60), (100,30), (50,0).
            const int xm = truncInt(a + (c - a) / 2.0);
            const int ym = truncInt(b + (d - b) / 2.0);
            surface.drawPolygon({{a, ym}, {xm, d}, {c, ym}, {xm, b}});
            break;
        }
        case 3:
            surface.drawRoundRectangle(a, b, c, d, corner, corner);
            break;
        default:
            break;
    }
}

void drawCornerMarks(DrawingSurface& surface, int left, int top, int right, int bottom) {
    drawMarks(surface, left, top, right, bottom, 200);
}

void drawSmallCornerMarks(DrawingSurface& surface, int left, int top, int right, int bottom) {
    drawMarks(surface, left, top, right, bottom, 50);
}

}  // namespace pelvanto
