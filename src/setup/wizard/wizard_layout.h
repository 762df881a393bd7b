#pragma once
// The new-label wizard's sheet: rows and columns worked out from the sizes
// (or checked when typed), and the cells of its miniature sheet.
#include <string>
#include <vector>

namespace pelvanto {

struct WizardSheet {
    float labelWidth = 90, labelHeight = 55;    // mm
    float paperWidth = 210, paperHeight = 297;  // mm, as listed
    bool portrait = true;
    float horizontalGap = 2, verticalGap = 2, topMargin = 4, leftMargin = 5;
    int startPosition = 1;
    bool rowByRow = true;
    bool mirror = false;
    float acrossLength() const { return portrait ? paperWidth : paperHeight; }
    float downLength() const { return portrait ? paperHeight : paperWidth; }
};

// The rows and columns boxes' texts after a change. With `automatic` the
// counts are worked out (only those whose switch is on); a count not above
// zero becomes "1" with the paper-too-small warning, rows first and only
// one warning per call. True when the warning is due.
struct WizardCounts {
    std::string rows, columns;
};
bool updateWizardRowsAndColumns(const WizardSheet& sheet, bool automatic, bool rowsSwitch, bool columnsSwitch,
                                WizardCounts& counts);
inline constexpr const char* kPaperTooSmallWarning = "警告：纸张尺寸小于标签尺寸！";

// The rows box at load: the document's rows when set, else the labels
// that fit down the paper (at least 1).
int initialWizardRows(const WizardSheet& sheet, int documentRows);

// The miniature sheet on a board of the given size (hundredths of a mm):
// the paper box and the numbered label cells drawn (those from the start
// position on), corners as drawn (far corner left of the near one when
// mirrored). The walk ends after kMostPreviewCells cells, more than the
// 140 × 144 pixel board can show apart: counts typed or worked out in the
// millions (a label a thousandth of a millimetre wide) still draw at once.
struct WizardCell {
    int number = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline constexpr int kMostPreviewCells = 20000;
struct WizardPreview {
    int paperLeft = 0, paperTop = 0, paperRight = 0, paperBottom = 0;
    std::vector<WizardCell> cells;
};
WizardPreview wizardSheetPreview(const WizardSheet& sheet, int rows, int columns, int boardWidth,
                                 int boardHeight);

// The zoom that fits a template into the preview board (all in hundredths
// of a mm): 1 when it fits, else the smaller of the two shrink factors.
float computeTemplateZoom(int boardWidth, int boardHeight, int labelWidth, int labelHeight);

}  // namespace pelvanto
