#pragma once
// The paper kinds as the entries of a window's paper lists: by name, and by
// size (the hidden list that gives a chosen kind's size).
#include "setup/paper_sizes.h"
#include "windows/window_definition.h"

namespace pelvanto {

inline ControlProperties paperItems() {
    ControlProperties items;
    for (const PaperKind& kind : kPaperKinds) items.emplace_back("item", kind.name);
    return items;
}

inline ControlProperties paperSizeItems() {
    ControlProperties items;
    for (const PaperKind& kind : kPaperKinds) items.emplace_back("item", kind.size);
    return items;
}

}  // namespace pelvanto
