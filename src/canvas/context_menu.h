// The canvas's context menu 右键操作菜单: which of its items the selection
// shows. Items are numbered 1 to 25 in menu order; 7-10 and 19-25 (cut,
// copy, paste, delete, properties, z-order) are always there.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pelvanto {

struct ContextMenuState {
    // shown[n] for item n; nullopt = left as it was (the page chosen).
    std::array<std::optional<bool>, 26> shown{};
    // A paragraph's font style and alignment (0 left, 1 centre, 2 right) ticked.
    bool bold = false, italic = false, underline = false;
    int alignment = -1;
};

// The visibility for a selection of several objects or of one kind.
ContextMenuState contextMenuItems(bool several, int32_t typeCode);

}  // namespace pelvanto
