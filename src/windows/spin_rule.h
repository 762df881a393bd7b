#pragma once
// The designer's rules for stepping and bounding a number box: a step past a
// bound wraps to the other bound, a typed value past a bound is put back on
// it. Both compare with the designer's tolerance of 0.0000001.
#include <optional>
#include <string>
#include <string_view>

namespace pelvanto {

// The text after one spin step on a box showing `text`: `step` > 0 is up,
// anything else down. The value is the text read as a number plus or minus
// 1; above `max` it wraps to `min`, below `min` to `max` (bounds written as
// whole numbers); otherwise it is written plainly ("3", "2.5").
std::string spinText(std::string_view text, int step, double min, double max);

// The bound a typed value is put back on: the text of `min` when the value is
// below it, of `max` when above, std::nullopt when it lies within.
std::optional<std::string> clampText(std::string_view text, double min, double max);

// The number `text` holds when it holds one and nothing else (blanks around
// it aside), finite and from `min` to `max` (within the tolerance), a whole
// one when `whole` is set; std::nullopt for anything else ("u", "", "1e39",
// "12abc"). A box that must keep a value in range reads its text with this,
// where textToNumber would take any text for 0.
std::optional<double> numberInRange(std::string_view text, double min, double max, bool whole = false);

}  // namespace pelvanto
