/*
 * Reads a box's text as a number and applies its range. spinText steps and wraps at a bound,
 * clampText puts a value back on a bound, and numberInRange accepts only text that is a number in
 * range.
 */
#include "windows/spin_rule.h"

#include <charconv>
#include <cmath>

#include "platform/numbers.h"

namespace pelvanto {

namespace {
std::string boundText(double bound) { return formatNumber(std::trunc(bound)); }
}  // namespace

std::string spinText(std::string_view text, int step, double min, double max) {
    const bool up = step > 0;
    const double value = textToNumber(text) + (up ? 1.0 : -1.0);
    // Wrapping writes the other bound truncated: with min 0 and max 10, "10" up gives 11 and so
    // "0", and "0" down gives "10".
    if (up && value - max > kNumberTolerance) return boundText(min);
    if (!up && value - min < -kNumberTolerance) return boundText(max);
    return formatNumber(value);
}

std::optional<std::string> clampText(std::string_view text, double min, double max) {
    const double value = textToNumber(text);
    // Unlike spinText, clampText writes the bound without truncating it.
    if (value - min < -kNumberTolerance) return formatNumber(min);
    if (value - max > kNumberTolerance) return formatNumber(max);
    return std::nullopt;
}

std::optional<double> numberInRange(std::string_view text, double min, double max, bool whole) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // from_chars takes no leading '+', so it is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text left after the number is refused, and so are inf and nan, which from_chars also reads.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    if (value - min < -kNumberTolerance || value - max > kNumberTolerance) return std::nullopt;
    if (whole && std::fabs(value - std::round(value)) > kNumberTolerance) return std::nullopt;
    return value;
}

}  // namespace pelvanto
