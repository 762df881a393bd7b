// Generic reach into the current document's object lists by type code and
// 1-based index, the walk in layer order and the walk that finds the topmost
// match.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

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

// Calls f(object, defaults) for every object on layers first..last, lowest
// layer first; within a layer the lists in document order, within a list by
// position. The walk goes over the objects, never over the layer numbers, so
// a label whose layer count is damaged costs no more than its objects. f may
// change the objects but not add or remove any.
template <class F>
void forEachObjectByLayer(LabelDocument& document, int32_t first, int32_t last, F&& f) {
    std::vector<std::pair<int32_t, std::function<void()>>> visits;
    forEachObjectList(document, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        for (T& object : list)
            if (object.layer >= first && object.layer <= last)
                visits.emplace_back(object.layer, [&f, o = &object] { f(*o, program().defaultsFor<T>()); });
    });
    std::stable_sort(visits.begin(), visits.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& visit : visits) visit.second();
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
