#pragma once
// A picture's transform history: "/"-joined operation codes (1 mirror left
// to right, 2 top to bottom, 3 quarter turn clockwise, 4 anticlockwise),
// kept folded so that operations that cancel leave nothing behind.
#include <cstdint>
#include <string>

namespace pelvanto {

// `history` with `code` appended ("3" alone on an empty history).
std::string appendPictureOperation(const std::string& history, int32_t code);

// Folds the end of `history` by the rule of `code`, the operation just
// appended: a cancelling pair goes, one listed triple becomes one item.
std::string foldPictureHistory(const std::string& history, int32_t code);

}  // namespace pelvanto
