#pragma once
// What an edit says it changed: objects named by their kind's type code and
// their place in their list (from 0). The undo snapshot and the design
// view's board look at these objects in full and at every other object only
// for its place, size, stacking, visibility, lock and selection (the fields
// `sameOutline` compares), so an edit that changes any other field of an
// object must name it. A list whose length changed is compared whole.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelvanto {

struct ChangedObject {
    int32_t typeCode = 0;
    std::size_t index = 0;
};
using ChangedObjects = std::vector<ChangedObject>;

// Whether a and b agree in the fields every object is checked for when an
// edit names the objects it changed.
template <class T>
bool sameOutline(const T& a, const T& b) {
    if (a.locked != b.locked || a.hidden != b.hidden || a.selected != b.selected) return false;
    if constexpr (requires { a.x1; }) {
        if (!(a.sequenceNumber == b.sequenceNumber && a.layer == b.layer && a.x1 == b.x1 && a.y1 == b.y1 &&
              a.x2 == b.x2 && a.y2 == b.y2 && a.width == b.width && a.height == b.height))
            return false;
    } else {
        if (!(a.orientation == b.orientation && a.x == b.x && a.y == b.y)) return false;
    }
    if constexpr (requires { a.points; }) {
        if (!(a.points == b.points)) return false;
    }
    return true;
}

// A walk that reads the outline of every object of a long list is held up
// by memory, not by the comparisons: it asks for the object
// kOutlineLookAhead places ahead while it compares this one. The outline's
// fields lie in the first two cache lines of each record.
constexpr std::size_t kOutlineLookAhead = 8;

template <class T>
void prefetchOutline(const T& object) {
    const char* at = reinterpret_cast<const char*>(&object);
    __builtin_prefetch(at);
    if constexpr (sizeof(T) > 64) __builtin_prefetch(at + 64);
}

}  // namespace pelvanto
