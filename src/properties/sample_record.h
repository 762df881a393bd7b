#pragma once
// The sample object the screen pictures of the panel pages and the property
// windows show: a 30 × 15 mm box at (10, 5) mm with the shape fields of its
// kind filled in, named as the first object of its kind is in the interface
// language.
#include "core/kind_names.h"

namespace pelvanto {

template <class T>
T sampleRecord() {
    T object{};
    object.name = firstObjectName(T::kTypeCode);
    object.x1 = 10, object.y1 = 5, object.x2 = 40, object.y2 = 20;
    object.width = 30, object.height = 15;
    if constexpr (requires { object.lineWidth; }) object.lineWidth = 40;
    if constexpr (requires { object.fillPattern; }) {
        object.fillPattern = 1;
        object.fillColour = 0xff000000u;
    }
    if constexpr (requires { object.smoothness; }) object.smoothness = 100;
    if constexpr (requires { object.cornerSize; }) object.cornerSize = 800;
    if constexpr (requires { object.fillColour2; }) object.fillColour2 = 0xffffff;
    return object;
}

}  // namespace pelvanto
