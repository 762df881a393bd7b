#pragma once
// What an edit says it changed: objects named by their kind's type code and
// their place in their list (from 0). The undo snapshot and the design
// view's board look at these objects in full and at every other object only
// for its place, size, stacking, visibility, lock and selection (the fields
// `sameOutline` compares), so an edit that changes any other field of an
// object must name it. A list whose length changed is compared whole, but
// for one whose erased objects are all named (`erased`, each by its place
// in the list before the edit): its other objects keep their order, each
// matched with the one before the edit that it was.
//
// Between recordings the document changes in no more than outlines (a drag
// under way, a position typed and not yet committed): an undo or redo step
// looks at the objects its snapshot shares with the last recording for their
// outline only, and writes the others in full.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

namespace pelvanto {

struct ChangedObject {
    int32_t typeCode = 0;
    std::size_t index = 0;
    // Taken out of its list: `index` is its place before the edit. An edit
    // that names one erased object of a list names every one it erased
    // from that list.
    bool erased = false;
};
using ChangedObjects = std::vector<ChangedObject>;

// The places (sorted, before the edit) of the objects of type code
// `typeCode` that `changed` names erased.
inline std::vector<std::size_t> erasedPlacesOf(const ChangedObjects& changed, int32_t typeCode) {
    std::vector<std::size_t> places;
    for (const ChangedObject& c : changed)
        if (c.erased && c.typeCode == typeCode) places.push_back(c.index);
    std::sort(places.begin(), places.end());
    return places;
}

// The fields of an object's outline but its points, as one comparable value.
template <class T>
auto outlineKey(const T& o) {
    if constexpr (requires { o.x1; })
        return std::tuple(o.locked, o.hidden, o.selected, o.sequenceNumber, o.layer, o.x1, o.y1, o.x2, o.y2,
                          o.width, o.height);
    else
        return std::tuple(o.locked, o.hidden, o.selected, o.orientation, o.x, o.y);
}

template <class T>
constexpr bool kOutlineHasPoints = requires(const T& o) {
    o.points;
};

// Whether a and b agree in the fields every object is checked for when an
// edit names the objects it changed.
template <class T>
bool sameOutline(const T& a, const T& b) {
    if (!(outlineKey(a) == outlineKey(b))) return false;
    if constexpr (kOutlineHasPoints<T>) {
        if (!(a.points == b.points)) return false;
    }
    return true;
}

// A walk that reads the outline of every object of a long list is held up
// by memory, not by the comparisons: it asks for the object
// kOutlineLookAhead places ahead while it compares this one. The outline's
// fields lie in the first 40 bytes of each record (object_records.h).
constexpr std::size_t kOutlineLookAhead = 16;

template <class T>
void prefetchOutline(const T& object) {
    const char* at = reinterpret_cast<const char*>(&object);
    __builtin_prefetch(at);
    if constexpr (sizeof(T) > 40) __builtin_prefetch(at + 39);
}

}  // namespace pelvanto
