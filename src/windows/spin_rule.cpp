#include "windows/spin_rule.h"

#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

namespace {
std::string boundText(double bound) { return formatNumber(std::trunc(bound)); }
}  // namespace

std::string spinText(std::string_view text, int step, double min, double max) {
    const bool up = step > 0;
    const double value = textToNumber(text) + (up ? 1.0 : -1.0);
    if (up && value - max > kNumberTolerance) return boundText(min);
    if (!up && value - min < -kNumberTolerance) return boundText(max);
    return formatNumber(value);
}

std::optional<std::string> clampText(std::string_view text, double min, double max) {
    const double value = textToNumber(text);
    if (value - min < -kNumberTolerance) return formatNumber(min);
    if (value - max > kNumberTolerance) return formatNumber(max);
    return std::nullopt;
}

}  // namespace pelvanto
