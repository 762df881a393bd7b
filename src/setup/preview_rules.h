#pragma once
// The arithmetic of the print preview, apart from any window: the fitted
// zoom, where the sheet lies on the board and how far it scrolls, and which
// page a page change lands on.
#include <cstdint>

namespace pelvanto {

// The largest power of 0.95, at most 1, at which the paper fits the board
// (all in hundredths of a millimetre). Never enlarges. Sizes that cannot
// shrink below the board (zero or negative boards) give the factor at the
// point where the loop's guard stops it, never an endless loop.
float fitZoomFactor(float boardW, float boardH, float paperW, float paperH);

// Where the paper is drawn on the visible board and how far the scroll bars
// reach. Board and paper sizes in hundredths of a millimetre; scroll
// positions in whole millimetres; the result in the board's units.
struct PreviewGeometry {
    int32_t hScrollMax = 0, vScrollMax = 0;  // whole millimetres; below 1 disables the bar
    int32_t cx = 0, cy = 0;                  // whole-millimetre centring offset at 100 %
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
PreviewGeometry computePreviewGeometry(int32_t boardW, int32_t boardH, int32_t paperW, int32_t paperH,
                                       double zoomPct, int32_t hPos, int32_t vPos);

// The page a change lands on and the state of the two page buttons.
struct PreviewPageState {
    int64_t page = 0;
    bool previousEnabled = true;
    bool nextEnabled = true;
};
// `pages` is the sheet count of the run (0 when there is nothing to show).
PreviewPageState changePreviewPage(int64_t current, int64_t change, int64_t pages);

// The label numbers a sheet of page `page` carries: before + 1 ... last.
struct PreviewPageRange {
    int64_t before = 0;
    int64_t last = 0;
};
PreviewPageRange previewPageRange(int64_t page, int64_t perSheet);

}  // namespace pelvanto
