// Generic reach into the current document's object lists by type code and
// 1-based index, and the walk that finds the topmost match.
#pragma once

#include <cstdint>
#include <type_traits>

#include "core/program.h"

namespace pelvanto {

template <class List>
using ListRecord = typename std::decay_t<List>::value_type;

// Calls f(object, defaults) for object `index` (1-based) of the kind; false
// when the kind or the index names no object.
template <class F>
bool withObject(LabelDocument& document, int32_t typeCode, int32_t index, F&& f) {
    bool found = false;
    withObjectList(document, typeCode, [&](auto& list) {
        if (index < 1 || index > static_cast<int32_t>(list.size())) return;
        using T = ListRecord<decltype(list)>;
        found = true;
        f(list[index - 1], program().defaultsFor<T>());
    });
    return found;
}

// The object that the canvas finds first among those `accept` takes: the
// highest layer in 1..layerCount, then the earlier list, then the lower
// index. accept(typeCode, object) -> bool. Calls found(typeCode, index,
// object) once for the winner; false when none.
template <class Accept, class Found>
bool findTopmostObject(LabelDocument& document, Accept&& accept, Found&& found) {
    const int32_t layerCount = document.page.layerCount;
    int32_t bestLayer = 0;
    int32_t bestType = 0;
    int32_t bestIndex = 0;
    forEachObjectList(document, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t layer = list[i].layer;
            if (layer < 1 || layer > layerCount || layer <= bestLayer) continue;
            if (!accept(T::kTypeCode, list[i])) continue;
            bestLayer = layer;
            bestType = T::kTypeCode;
            bestIndex = static_cast<int32_t>(i) + 1;
        }
    });
    if (bestLayer == 0) return false;
    withObjectList(document, bestType,
                   [&](auto& list) { found(bestType, bestIndex, list[static_cast<size_t>(bestIndex) - 1]); });
    return true;
}

}  // namespace pelvanto
