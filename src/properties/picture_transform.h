#pragma once
// The picture page's transform list: each operation counted and appended to
// the history of the picture defaults and the current picture, then folded;
// the reset empties both. One redraw (unless hidden) and one undo step each.
#include <cstdint>

namespace pelvanto {

// code 1 mirror left to right, 2 top to bottom, 3 quarter turn clockwise,
// 4 anticlockwise; nothing for a locked picture or another code.
void recordPictureOperation(int32_t code);
void resetPictureTransform();
// The list's choice: items 1-4 record their operation, any other resets.
void applyPictureTransformChoice(int index);

}  // namespace pelvanto
