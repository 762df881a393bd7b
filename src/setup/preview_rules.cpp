/*
 * The preview's arithmetic, with no window or surface: the fitted zoom by repeated 5 % shrinking,
 * the paper's place on the board with the scroll reach, and the clamped page that a page change
 * lands on. Each function works only from its arguments and keeps no state.
 */
#include "setup/preview_rules.h"

#include <algorithm>

#include "setup/finite_trunc.h"

namespace pelvanto {

float fitZoomFactor(float boardW, float boardH, float paperW, float paperH) {
    float factor = 1.0f, w = paperW, h = paperH;
    // A board of no size is never reached; the factor underflows to 0 long
    // before this many steps, so the guard only stops a hopeless loop.
    for (int step = 0; step < 4000 && (w - boardW > 1e-7f || h - boardH > 1e-7f); ++step) {
        // Factor and sizes shrink in step, and the loop stops at the first power of 0.95 where
        // both sides fit: a paper 21000 wide on a board 15000 wide needs 0.95^7 ≈ 0.698 (about
        // 14665), since 0.95^6 still leaves about 15435.
        factor = static_cast<float>(factor * 0.95f);
        w = static_cast<float>(w * 0.95f);
        h = static_cast<float>(h * 0.95f);
        if (factor == 0.0f) break;
    }
    return factor;
}

PreviewGeometry computePreviewGeometry(int32_t boardW, int32_t boardH, int32_t paperW, int32_t paperH,
                                       double zoomPct, int32_t hPos, int32_t vPos) {
    PreviewGeometry g;
    const double z = zoomPct / 100.0;
    if (z > 0) {
        g.hScrollMax = finiteTrunc(std::max(paperW, boardW) / 100.0 - boardW / 100.0 / z);
        g.vScrollMax = finiteTrunc(std::max(paperH, boardH) / 100.0 - boardH / 100.0 / z);
    }
    g.cx = paperW < boardW ? finiteTrunc((static_cast<double>(boardW) - paperW) / 200.0) : 0;
    g.cy = paperH < boardH ? finiteTrunc((static_cast<double>(boardH) - paperH) / 200.0) : 0;
    g.left = finiteTrunc((static_cast<double>(g.cx) - hPos) * zoomPct);
    g.top = finiteTrunc((static_cast<double>(g.cy) - vPos) * zoomPct);
    g.right = finiteTrunc(g.left + paperW * z);
    g.bottom = finiteTrunc(g.top + paperH * z);
    return g;
}

PreviewPageState changePreviewPage(int64_t current, int64_t change, int64_t pages) {
    PreviewPageState s;
    s.page = current + change;
    if (s.page <= 1) {
        s.previousEnabled = false;
        if (s.page < 1) s.page = 1;
    }
    // With pages 0 this clamp runs after the one to 1, so the page ends at 0 with both buttons
    // disabled.
    if (s.page >= pages) {
        s.nextEnabled = false;
        s.page = pages;
    }
    return s;
}

PreviewPageRange previewPageRange(int64_t page, int64_t perSheet) {
    if (page < 1 || perSheet < 1) return {};
    return {(page - 1) * perSheet, page * perSheet};
}

}  // namespace pelvanto
