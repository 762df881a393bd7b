#include "setup/preview_rules.h"

#include <algorithm>
#include <cmath>

namespace pelvanto {

namespace {

int32_t truncInt(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(v));
}

}  // namespace

float fitZoomFactor(float boardW, float boardH, float paperW, float paperH) {
    float factor = 1.0f, w = paperW, h = paperH;
    // A board of no size is never reached; the factor underflows to 0 long
    // before this many steps, so the guard only stops a hopeless loop.
    for (int step = 0; step < 4000 && (w - boardW > 1e-7f || h - boardH > 1e-7f); ++step) {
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
        g.hScrollMax = truncInt(std::max(paperW, boardW) / 100.0 - boardW / 100.0 / z);
        g.vScrollMax = truncInt(std::max(paperH, boardH) / 100.0 - boardH / 100.0 / z);
    }
    g.cx = paperW < boardW ? truncInt((static_cast<double>(boardW) - paperW) / 200.0) : 0;
    g.cy = paperH < boardH ? truncInt((static_cast<double>(boardH) - paperH) / 200.0) : 0;
    g.left = truncInt((static_cast<double>(g.cx) - hPos) * zoomPct);
    g.top = truncInt((static_cast<double>(g.cy) - vPos) * zoomPct);
    g.right = truncInt(g.left + paperW * z);
    g.bottom = truncInt(g.top + paperH * z);
    return g;
}

PreviewPageState changePreviewPage(int64_t current, int64_t change, int64_t pages) {
    PreviewPageState s;
    s.page = current + change;
    if (s.page <= 1) {
        s.previousEnabled = false;
        if (s.page < 1) s.page = 1;
    }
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
