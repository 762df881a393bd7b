// The z-order commands: the selected objects move as one block, one layer
// up or down past their unselected neighbour, or to the top or bottom; every
// object's sequence then equals its new layer.
#pragma once

#include <cstdint>
#include <vector>

namespace pelvanto {

namespace ZOrderMode {
enum Code : int32_t { BringForward = 0, SendBackward = 1, BringToFront = 2, SendToBack = 3 };
}

// The new order of the layers first..last (position i gets layer first + i);
// empty when nothing moves.
std::vector<int32_t> orderLayers(const std::vector<int32_t>& unselected, const std::vector<int32_t>& selected,
                                 int32_t first, int32_t last, int32_t mode);

// Renumbers the current document's objects on layers first..last. Layers
// that are not each used exactly once are left as they are.
void reorderLayers(int32_t first, int32_t last, int32_t mode);

// The command: with an object selected, reorder, rebuild the object list,
// repaint and record one undo step.
void changeZOrder(int32_t mode);

}  // namespace pelvanto
