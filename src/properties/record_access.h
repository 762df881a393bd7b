#pragma once
// The records a page edits: the kind's defaults record and, when
// currentObjectIndex lies within the kind's list, the current object.
#include "core/program.h"
#include "core/records.h"
#include "properties/field_binding.h"

namespace pelvanto {

template <class T>
T& kindDefaults() {
    return program().defaultsFor<T>();
}

template <class T>
T* currentObjectOf() {
    auto& list = objectList<T>(program().currentDocument);
    const int32_t i = program().currentObjectIndex;
    return i >= 1 && i <= static_cast<int32_t>(list.size()) ? &list[i - 1] : nullptr;
}

// Applies f to the defaults record, then to the current object.
template <class T, class F>
void writeKind(F&& f) {
    f(kindDefaults<T>());
    if (T* current = currentObjectOf<T>()) f(*current);
}

template <class T>
RecordState kindState() {
    return {[] { return kindDefaults<T>().locked; }, [] { return kindDefaults<T>().hidden; }};
}

}  // namespace pelvanto
