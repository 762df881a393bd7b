#pragma once
// The whole-unit positions of the multi-label sheet and the preview: a
// length truncated toward zero and held to int32. Anything not finite is 0,
// so an infinite size places nothing rather than at the far edge.
#include <cmath>
#include <cstdint>

namespace pelvanto {

inline int32_t finiteTrunc(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int32_t>(std::trunc(v));
}

}  // namespace pelvanto
