// The walk every format command takes over the selection: layers 1 to
// layerCount, within a layer the thirteen lists in document order, within a
// list by position; only selected, unlocked objects on those layers.
#pragma once

#include "canvas/object_access.h"

namespace pelvanto {

// f(object, defaults) for each matched object in walk order.
template <class F>
void forEachArrangedObject(LabelDocument& document, F&& f) {
    forEachObjectByLayer(document, 1, document.page.layerCount, [&](auto& o, auto& defaults) {
        if (o.selected && !o.locked) f(o, defaults);
    });
}

// An object's edges from its stored corners (the smaller is left or top).
template <class T>
float leftEdge(const T& o) {
    return o.x2 >= o.x1 ? o.x1 : o.x2;
}
template <class T>
float rightEdge(const T& o) {
    return o.x2 >= o.x1 ? o.x2 : o.x1;
}
template <class T>
float topEdge(const T& o) {
    return o.y2 >= o.y1 ? o.y1 : o.y2;
}
template <class T>
float bottomEdge(const T& o) {
    return o.y2 >= o.y1 ? o.y2 : o.y1;
}

}  // namespace pelvanto
