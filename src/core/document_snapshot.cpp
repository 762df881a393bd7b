#include "core/document_snapshot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace pelvanto {

namespace {

template <class T>
using StoredList = StoredRecords<T>;
using StackingList = std::shared_ptr<const std::vector<Stacking>>;

// The object type a shared list holds.
template <class List>
using ObjectOf = typename List::element_type::Object;

template <class T>
SharedObjects<T> emptyList() {
    return std::make_shared<const StoredObjects<T>>(
        StoredObjects<T>{{}, std::make_shared<const std::vector<Stacking>>()});
}

template <class T>
constexpr bool kStacked = requires(const T& o) {
    o.layer;
    o.sequenceNumber;
};

template <class T>
Stacking stackingOf(const T& o) {
    if constexpr (kStacked<T>)
        return {o.sequenceNumber, o.layer};
    else
        return {};
}

template <class T>
void setStacking(T& o, const Stacking& s) {
    if constexpr (kStacked<T>) {
        o.sequenceNumber = s.sequenceNumber;
        o.layer = s.layer;
    }
}

// What `compare` finds with a's stacking numbers set to b's; a's are put
// back.
template <class T, class Compare>
bool asIfStackedAs(T& a, const T& b, Compare&& compare) {
    const Stacking own = stackingOf(a);
    setStacking(a, stackingOf(b));
    const bool result = compare();
    setStacking(a, own);
    return result;
}

// Whether a and b are equal but for their selection; a's flag is put back.
// The comparisons of a record's fields are made in line: called one by one
// they cost a walk of a long list more than its memory does.
template <class T>
[[gnu::flatten]] bool sameButSelection(T& a, const T& b) {
    const bool selected = a.selected;
    a.selected = b.selected;
    const bool same = a == b;
    a.selected = selected;
    return same;
}

// a's stacking numbers are only set aside where they differ from b's: a
// walk of the document writes none of its records then.
template <class T>
[[gnu::flatten]] bool sameButStacking(T& a, const T& b) {
    if (stackingOf(a) == stackingOf(b)) return a == b;
    return asIfStackedAs(a, b, [&] { return a == b; });
}

template <class T>
bool sameButSelectionAndStacking(T& a, const T& b) {
    return asIfStackedAs(a, b, [&] { return sameButSelection(a, b); });
}

template <class T>
bool sameOutlineButStacking(T& a, const T& b) {
    return asIfStackedAs(a, b, [&] { return sameOutline(a, b); });
}

// Whether `o` is the object stored at i of `stored`, its stacking numbers
// included.
template <class T>
bool isStoredAt(T& o, const StoredObjects<T>& stored, size_t i) {
    return stackingOf(o) == (*stored.stacking)[i] && sameButStacking(o, *stored.objects[i]);
}

// The object stored at i, as the document held it.
template <class T>
T storedAt(const StoredObjects<T>& stored, size_t i) {
    T o = *stored.objects[i];
    setStacking(o, (*stored.stacking)[i]);
    return o;
}

// The objects at the start (prefix) and at the end (suffix) that `same`
// finds unchanged between a list of n and one of m objects; they do not
// overlap, so what lies between is what an edit replaced.
template <class Same>
std::pair<size_t, size_t> unchangedEnds(size_t n, size_t m, Same&& same) {
    size_t prefix = 0;
    while (prefix < n && prefix < m && same(prefix, prefix)) ++prefix;
    const size_t room = std::min(n, m) - prefix;
    size_t suffix = 0;
    while (suffix < room && same(n - 1 - suffix, m - 1 - suffix)) ++suffix;
    return {prefix, suffix};
}

// The stacking numbers of `objects`: the base's own while they are equal.
template <class T>
StackingList shareStacking(const std::vector<T>& objects, const StackingList& base) {
    const std::vector<Stacking>& old = *base;
    bool same = old.size() == objects.size();
    for (size_t i = 0; same && i < objects.size(); ++i) same = stackingOf(objects[i]) == old[i];
    if (same) return base;
    auto made = std::make_shared<std::vector<Stacking>>();
    made->reserve(objects.size());
    for (const T& o : objects) made->push_back(stackingOf(o));
    return made;
}

// An object's outline but its points, packed bit for bit into machine
// words with its stacking numbers apart: two compare in a few instructions,
// without a branch for each field. A number equal to another but not bit for
// bit (0 and -0) counts as changed, and the object is compared again.
struct PackedOutline {
    std::array<uint64_t, 4> outline{};
    uint64_t stacking = 0;

    bool sameButStacking(const PackedOutline& o) const {
        uint64_t differ = 0;
        for (size_t k = 0; k < outline.size(); ++k) differ |= outline[k] ^ o.outline[k];
        return differ == 0;
    }
    bool operator==(const PackedOutline& o) const { return sameButStacking(o) && stacking == o.stacking; }
};

[[gnu::always_inline]] inline uint64_t packedPair(uint32_t low, uint32_t high) {
    return uint64_t{low} | uint64_t{high} << 32;
}
[[gnu::always_inline]] inline uint64_t packedPair(float low, float high) {
    return packedPair(std::bit_cast<uint32_t>(low), std::bit_cast<uint32_t>(high));
}

// The stacking numbers the packed outlines hold, in their order.
StackingList stackingOfKeys(const std::vector<PackedOutline>& keys) {
    auto made = std::make_shared<std::vector<Stacking>>();
    made->reserve(keys.size());
    for (const PackedOutline& k : keys)
        made->push_back({static_cast<int32_t>(static_cast<uint32_t>(k.stacking)),
                         static_cast<int32_t>(static_cast<uint32_t>(k.stacking >> 32))});
    return made;
}

template <class T>
[[gnu::always_inline]] inline PackedOutline packedOutline(const T& o) {
    const uint32_t flags = uint32_t{o.locked} | uint32_t{o.hidden} << 1 | uint32_t{o.selected} << 2;
    const Stacking s = stackingOf(o);
    PackedOutline packed;
    packed.stacking = packedPair(static_cast<uint32_t>(s.sequenceNumber), static_cast<uint32_t>(s.layer));
    if constexpr (requires { o.x1; })
        packed.outline = {packedPair(o.x1, o.y1), packedPair(o.x2, o.y2), packedPair(o.width, o.height),
                          flags};
    else
        packed.outline = {packedPair(o.x, o.y), packedPair(static_cast<uint32_t>(o.orientation), flags), 0,
                          0};
    return packed;
}

// The outlines of the objects of one stored list, in its order: the list
// an edit's snapshot is taken against is usually the one the last edit
// recorded, and its outlines read from here are read in one sweep, not
// object by object across the heap. It keeps no list alive: one no
// snapshot holds any more is described by no cache.
template <class T>
struct OutlineCache {
    std::weak_ptr<const StoredObjects<T>> of;
    std::vector<PackedOutline> keys;
};

template <class T>
OutlineCache<T>& outlineCache() {
    static OutlineCache<T> cache;
    return cache;
}

// Makes the cache describe `list`, which holds `objects` as they stand.
template <class T>
void describeInCache(const std::vector<T>& objects, const SharedObjects<T>& list) {
    if constexpr (!kOutlineHasPoints<T>) {
        OutlineCache<T>& cache = outlineCache<T>();
        cache.keys.resize(objects.size());
        for (size_t i = 0; i < objects.size(); ++i) cache.keys[i] = packedOutline(objects[i]);
        cache.of = list;
    }
}

template <class T>
SharedObjects<T> shareList(std::vector<T>& objects, const SharedObjects<T>& base) {
    const StoredList<T>& old = base->objects;
    const size_t n = objects.size(), m = old.size();
    const auto [prefix, suffix] =
        unchangedEnds(n, m, [&](size_t i, size_t j) { return sameButStacking(objects[i], *old[j]); });
    StackingList stacking = shareStacking(objects, base->stacking);
    // The next edit that names what it changed is taken against this list.
    if (prefix == n && n == m && stacking == base->stacking) {
        describeInCache(objects, base);
        return base;
    }
    auto list = std::make_shared<StoredObjects<T>>();
    list->stacking = std::move(stacking);
    typename StoredList<T>::Entries made;
    made.reserve(n);
    made.insert(made.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(prefix));
    for (size_t i = prefix; i < n - suffix; ++i) {
        if (n == m && sameButStacking(objects[i], *old[i]))
            made.push_back(old[i]);
        else
            made.push_back(std::make_shared<const T>(objects[i]));
    }
    made.insert(made.end(), old.end() - static_cast<std::ptrdiff_t>(suffix), old.end());
    list->objects = StoredList<T>(std::move(made));
    describeInCache(objects, SharedObjects<T>(list));
    return list;
}

// Whether `o` is the stored object but for its stacking numbers, as a named
// edit's snapshot decides it: in full where the edit named it, else by its
// outline (its packed `key` against the stored one's, the cache's where
// given, and field by field where the packed ones differ).
template <class T>
bool unchangedFromStored(T& o, const T& stored, bool named, const PackedOutline& key,
                         const PackedOutline* storedKey) {
    if (named) return sameButStacking(o, stored);
    if constexpr (!kOutlineHasPoints<T>)
        return key.sameButStacking(storedKey ? *storedKey : packedOutline(stored)) ||
               sameOutlineButStacking(o, stored);
    else
        return sameOutlineButStacking(o, stored);
}

// As shareList, with the objects at the places `changed` (sorted) compared
// in full and the others for their outline; an object found changed is
// copied, so what is recorded is the document as it stands. A list with no
// change found is the base's own: nothing is copied or counted for it.
template <class T>
SharedObjects<T> shareChangedList(std::vector<T>& objects, const SharedObjects<T>& base,
                                  const std::vector<size_t>& changed) {
    const StoredList<T>& old = base->objects;
    const std::vector<Stacking>& oldStacking = *base->stacking;
    const size_t n = objects.size();
    if (n != old.size()) return shareList(objects, base);
    // Kinds with points compare them in the stored objects anyway.
    OutlineCache<T>& cache = outlineCache<T>();
    constexpr bool kCached = !kOutlineHasPoints<T>;
    const bool cached = kCached && cache.of.lock() == base && cache.keys.size() == n;
    if (kCached && !cached) {
        cache.of.reset();
        cache.keys.resize(n);
    }
    std::shared_ptr<StoredObjects<T>> list;
    bool restacked = false;
    auto next = changed.begin();
    for (size_t i = 0; i < n; ++i) {
        if (i + kOutlineLookAhead < n) {
            prefetchOutline(objects[i + kOutlineLookAhead]);
            if (!cached) prefetchOutline(*old[i + kOutlineLookAhead]);
        }
        const bool named = next != changed.end() && *next == i;
        while (next != changed.end() && *next == i) ++next;
        // The cache describes the base's objects with their list's stacking
        // numbers (every writer takes both from the document it records):
        // an object whose outline it holds is the base's, and nothing of it
        // is recorded but its numbers.
        PackedOutline key;
        if constexpr (kCached) {
            key = packedOutline(objects[i]);
            if (cached && !named && key.sameButStacking(cache.keys[i])) {
                if (key.stacking != cache.keys[i].stacking) {
                    restacked = true;
                    cache.keys[i].stacking = key.stacking;
                }
                continue;
            }
        }
        // A stored object's own stacking numbers are not its list's: those
        // are compared apart, the rest of its outline with the object.
        if (!(stackingOf(objects[i]) == oldStacking[i])) restacked = true;
        const bool unchanged =
            unchangedFromStored(objects[i], *old[i], named, key, cached ? &cache.keys[i] : nullptr);
        // What the list made here holds at i: the base's object or a copy
        // of this one, of the same outline either way.
        if constexpr (kCached) cache.keys[i] = key;
        if (unchanged) continue;
        // The first change: the base's entries are taken over, and each
        // changed object replaces its own.
        if (!list) list = std::make_shared<StoredObjects<T>>(*base);
        list->objects.replace(i, std::make_shared<const T>(objects[i]));
    }
    if (restacked) {
        if (!list) list = std::make_shared<StoredObjects<T>>(*base);
        // The cache holds every object's numbers now: read from there, the
        // long list is not walked again.
        if constexpr (kCached)
            list->stacking = stackingOfKeys(cache.keys);
        else
            list->stacking = shareStacking(objects, base->stacking);
    }
    SharedObjects<T> made = list ? SharedObjects<T>(list) : base;
    if constexpr (kCached) cache.of = made;
    return made;
}

// As shareChangedList for a list an edit took the objects at the places
// `erased` (sorted, in the base) out of, and named each: every other object
// is matched with the one of the base it was, in order, and compared as
// shareChangedList compares it (those at the places `changed`, in the list
// as it stands, in full). The base's objects found unchanged are shared;
// the stacking numbers are taken anew. Places that cannot describe the list
// (too many or too few, repeated, beyond the base) leave it to shareList.
template <class T>
SharedObjects<T> shareErasedList(std::vector<T>& objects, const SharedObjects<T>& base,
                                 const std::vector<size_t>& changed, const std::vector<size_t>& erased) {
    const StoredList<T>& old = base->objects;
    const size_t n = objects.size(), m = old.size();
    if (n + erased.size() != m || erased.back() >= m ||
        std::adjacent_find(erased.begin(), erased.end()) != erased.end())
        return shareList(objects, base);
    OutlineCache<T>& cache = outlineCache<T>();
    constexpr bool kCached = !kOutlineHasPoints<T>;
    const bool cached = kCached && cache.of.lock() == base && cache.keys.size() == m;
    decltype(cache.keys) keys;
    if constexpr (kCached) keys.reserve(n);
    auto list = std::make_shared<StoredObjects<T>>();
    typename StoredList<T>::Entries made;
    made.reserve(n);
    auto gone = erased.begin();
    auto next = changed.begin();
    size_t j = 0;
    for (size_t i = 0; i < n; ++i, ++j) {
        while (gone != erased.end() && *gone == j) {
            ++gone;
            ++j;
        }
        if (i + kOutlineLookAhead < n) {
            prefetchOutline(objects[i + kOutlineLookAhead]);
            if (!cached && j + kOutlineLookAhead < m) prefetchOutline(*old[j + kOutlineLookAhead]);
        }
        const bool named = next != changed.end() && *next == i;
        while (next != changed.end() && *next == i) ++next;
        PackedOutline key;
        if constexpr (kCached) key = keys.emplace_back(packedOutline(objects[i]));
        const bool unchanged =
            unchangedFromStored(objects[i], *old[j], named, key, cached ? &cache.keys[j] : nullptr);
        made.push_back(unchanged ? old[j] : std::make_shared<const T>(objects[i]));
    }
    list->objects = StoredList<T>(std::move(made));
    // A list of another length never shares its numbers with the base.
    if constexpr (kCached)
        list->stacking = stackingOfKeys(keys);
    else
        list->stacking = shareStacking(objects, base->stacking);
    if constexpr (kCached) {
        cache.keys = std::move(keys);
        cache.of = list;
    }
    return list;
}

// Puts the objects stored between the first `prefix` and the last `suffix`
// in place of those `objects` holds between its own.
template <class T>
void replaceMiddle(std::vector<T>& objects, const StoredObjects<T>& stored, size_t prefix, size_t suffix) {
    const size_t m = stored.objects.size();
    std::vector<T> middle;
    middle.reserve(m - suffix - prefix);
    for (size_t j = prefix; j < m - suffix; ++j) middle.push_back(storedAt(stored, j));
    const auto at = objects.begin() + static_cast<std::ptrdiff_t>(prefix);
    objects.insert(objects.erase(at, objects.end() - static_cast<std::ptrdiff_t>(suffix)),
                   std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
}

// Makes `objects` hold `stored`, comparing each object in full.
template <class T>
void restoreWholeList(std::vector<T>& objects, const StoredObjects<T>& stored, ChangedObjects* written) {
    const size_t n = objects.size(), m = stored.objects.size();
    if (n == m) {
        // The stored records lie apart on the heap: the walk asks for them
        // ahead of its comparisons.
        for (size_t i = 0; i < n; ++i) {
            if (i + kOutlineLookAhead < n) prefetchOutline(*stored.objects[i + kOutlineLookAhead]);
            if (isStoredAt(objects[i], stored, i)) continue;
            objects[i] = storedAt(stored, i);
            if (written) written->push_back({T::kTypeCode, i});
        }
        return;
    }
    const auto [prefix, suffix] =
        unchangedEnds(n, m, [&](size_t i, size_t j) { return isStoredAt(objects[i], stored, j); });
    replaceMiddle(objects, stored, prefix, suffix);
}

// How an object of the document stands against the one stored at j of a
// snapshot that shares it with the snapshot the document was last recorded
// as: by the rule of an edit's recording (changed_objects.h), only its
// outline can have changed since. `heldKey` is the packed outline the
// object was recorded with, where known.
enum class Kept { Same, Restacked, Changed };

template <class T>
[[gnu::always_inline]] inline Kept keptAs(T& o, const StoredObjects<T>& stored, size_t j,
                                          const PackedOutline* key, const PackedOutline* heldKey) {
    bool outline = false;
    if constexpr (!kOutlineHasPoints<T>)
        outline =
            key && heldKey ? key->sameButStacking(*heldKey) : sameOutlineButStacking(o, *stored.objects[j]);
    else
        outline = sameOutlineButStacking(o, *stored.objects[j]);
    if (!outline) return Kept::Changed;
    return stackingOf(o) == (*stored.stacking)[j] ? Kept::Same : Kept::Restacked;
}

// Makes `o` the object stored at j as keptAs found it; whether it wrote it.
template <class T>
bool settle(T& o, const StoredObjects<T>& stored, size_t j, Kept kept) {
    switch (kept) {
        case Kept::Same:
            return false;
        case Kept::Restacked:
            setStacking(o, (*stored.stacking)[j]);
            return true;
        case Kept::Changed:
            break;
    }
    if (isStoredAt(o, stored, j)) return false;
    o = storedAt(stored, j);
    return true;
}

// Makes `objects`, recorded last as `held`, hold `stored`. The objects the
// two snapshots share are looked at for their outline only; the others, and
// every object of a list that is no longer as long as `held`'s, in full.
// The outline cache describes `stored` afterwards, for the next edit's
// recording.
template <class T>
void restoreList(std::vector<T>& objects, const SharedObjects<T>& stored, const SharedObjects<T>& held,
                 ChangedObjects* written) {
    const StoredObjects<T>& to = *stored;
    const StoredList<T>& was = held->objects;
    const size_t n = objects.size(), m = to.objects.size();
    if (was.size() != n) {
        restoreWholeList(objects, to, written);
        describeInCache(objects, stored);
        return;
    }
    OutlineCache<T>& cache = outlineCache<T>();
    constexpr bool kCached = !kOutlineHasPoints<T>;
    const bool cached = kCached && cache.of.lock() == held && cache.keys.size() == n;
    const auto heldKey = [&](size_t i) { return cached ? &cache.keys[i] : nullptr; };
    if (n == m) {
        // The cache is made to describe `stored` on the way.
        if (kCached && !cached) cache.keys.resize(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kOutlineLookAhead < n) {
                prefetchOutline(objects[i + kOutlineLookAhead]);
                if (!cached) prefetchOutline(*to.objects[i + kOutlineLookAhead]);
            }
            T& o = objects[i];
            PackedOutline key;
            if constexpr (kCached) key = packedOutline(o);
            const Kept kept = to.objects[i] == was[i] ? keptAs(o, to, i, kCached ? &key : nullptr, heldKey(i))
                                                      : Kept::Changed;
            const bool wrote = settle(o, to, i, kept);
            if constexpr (kCached) cache.keys[i] = wrote ? packedOutline(o) : key;
            if (wrote && written) written->push_back({T::kTypeCode, i});
        }
        if constexpr (kCached) cache.of = stored;
        return;
    }
    // The objects the two share at the start and at the end: what lies
    // between is what the step puts back or takes out.
    const auto [prefix, suffix] =
        unchangedEnds(n, m, [&](size_t i, size_t j) { return to.objects[j] == was[i]; });
    const auto settleShared = [&](size_t i, size_t j) {
        PackedOutline key;
        if constexpr (kCached) key = packedOutline(objects[i]);
        settle(objects[i], to, j, keptAs(objects[i], to, j, kCached ? &key : nullptr, heldKey(i)));
    };
    for (size_t i = 0; i < prefix; ++i) settleShared(i, i);
    for (size_t k = 0; k < suffix; ++k) settleShared(n - 1 - k, m - 1 - k);
    replaceMiddle(objects, to, prefix, suffix);
    describeInCache(objects, stored);
}

template <class T>
bool listsDiffer(const StoredObjects<T>& a, const StoredObjects<T>& b) {
    if (&a == &b) return false;
    if (a.objects.size() != b.objects.size()) return true;
    if (a.stacking != b.stacking && !(*a.stacking == *b.stacking)) return true;
    if (a.objects.sharedWith(b.objects)) return false;
    for (size_t i = 0; i < a.objects.size(); ++i) {
        if (a.objects[i] == b.objects[i]) continue;
        T copy = *a.objects[i];
        if (!sameButSelectionAndStacking(copy, *b.objects[i])) return true;
    }
    return false;
}

template <class T>
void selectList(std::vector<T>& objects, const StoredObjects<T>& stored, const StoredObjects<T>& later) {
    const size_t n = objects.size(), m = later.objects.size();
    if (n == m) {
        // `objects` holds `stored`, its selection included: an object the
        // two snapshots share is selected as it stands.
        if (stored.objects.sharedWith(later.objects)) return;
        for (size_t i = 0; i < n; ++i)
            if (stored.objects[i] != later.objects[i]) objects[i].selected = later.objects[i]->selected;
        return;
    }
    // An object added or removed moves the objects above it a layer up or
    // down: those are no part of what the edit replaced or removed.
    const auto [prefix, suffix] = unchangedEnds(n, m, [&](size_t i, size_t j) {
        return stored.objects[i] == later.objects[j] ||
               sameButSelectionAndStacking(objects[i], *later.objects[j]);
    });
    for (size_t i = 0; i < n; ++i) {
        if (i < prefix)
            objects[i].selected = later.objects[i]->selected;
        else if (i >= n - suffix)
            objects[i].selected = later.objects[i + m - n]->selected;
        else
            objects[i].selected = true;
    }
}

}  // namespace

DocumentSnapshot::DocumentSnapshot() : header_(std::make_shared<const Header>()) {
    std::apply([](auto&... lists) { ((lists = emptyList<ObjectOf<std::decay_t<decltype(lists)>>>()), ...); },
               lists_);
}

DocumentSnapshot::DocumentSnapshot(LabelDocument& document, const DocumentSnapshot& base) {
    const Header& h = *base.header_;
    if (h.currentType == document.currentType && h.info == document.info &&
        h.printLayout == document.printLayout && h.page == document.page)
        header_ = base.header_;
    else
        header_ = std::make_shared<const Header>(
            Header{document.currentType, document.info, document.printLayout, document.page});
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        list<T>() = shareList(objects, base.list<T>());
    });
}

DocumentSnapshot::DocumentSnapshot(LabelDocument& document, const DocumentSnapshot& base,
                                   const ChangedObjects& changed)
    : DocumentSnapshot(base) {
    const Header& h = *base.header_;
    if (!(h.currentType == document.currentType && h.info == document.info &&
          h.printLayout == document.printLayout && h.page == document.page))
        header_ = std::make_shared<const Header>(
            Header{document.currentType, document.info, document.printLayout, document.page});
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        const SharedObjects<T>& from = base.list<T>();
        const std::vector<size_t> erased = erasedPlacesOf(changed, T::kTypeCode);
        std::vector<size_t> places;
        for (const ChangedObject& c : changed)
            if (c.typeCode == T::kTypeCode && (!c.erased || objects.size() == from->objects.size()))
                places.push_back(c.index);
        std::sort(places.begin(), places.end());
        if (!erased.empty() && objects.size() != from->objects.size())
            list<T>() = shareErasedList(objects, from, places, erased);
        else
            list<T>() = shareChangedList(objects, from, places);
    });
}

LabelDocument DocumentSnapshot::document() const {
    LabelDocument d;
    restoreInto(d);
    return d;
}

void DocumentSnapshot::restoreHeaderInto(LabelDocument& document) const {
    document.currentType = header_->currentType;
    if (!(document.info == header_->info)) document.info = header_->info;
    if (!(document.printLayout == header_->printLayout)) document.printLayout = header_->printLayout;
    if (!(document.page == header_->page)) document.page = header_->page;
}

void DocumentSnapshot::restoreInto(LabelDocument& document, ChangedObjects* written) const {
    restoreHeaderInto(document);
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        restoreWholeList(objects, *list<T>(), written);
    });
}

void DocumentSnapshot::restoreInto(LabelDocument& document, const DocumentSnapshot& held,
                                   ChangedObjects* written) const {
    restoreHeaderInto(document);
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        restoreList(objects, list<T>(), held.list<T>(), written);
    });
}

bool DocumentSnapshot::sameContent(LabelDocument& document) const {
    if (!(document.info == header_->info && document.printLayout == header_->printLayout &&
          document.page == header_->page))
        return false;
    bool same = true;
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        const StoredObjects<T>& stored = *list<T>();
        if (!same || objects.size() != stored.objects.size()) {
            same = false;
            return;
        }
        for (size_t i = 0; i < objects.size() && same; ++i)
            same = stackingOf(objects[i]) == (*stored.stacking)[i] &&
                   sameButSelectionAndStacking(objects[i], *stored.objects[i]);
    });
    return same;
}

bool DocumentSnapshot::objectsDifferFrom(const DocumentSnapshot& other) const {
    bool differ = false;
    std::apply(
        [&](const auto&... lists) {
            ((differ = differ || listsDiffer(*lists, *other.list<ObjectOf<std::decay_t<decltype(lists)>>>())),
             ...);
        },
        lists_);
    return differ;
}

bool DocumentSnapshot::sameContentAs(const DocumentSnapshot& other) const {
    const Header& a = *header_;
    const Header& b = *other.header_;
    if (header_ != other.header_) {
        // The file a save wrote the label to is no edit of it.
        LabelInfo info = a.info;
        info.filePath = b.info.filePath;
        if (!(info == b.info && a.printLayout == b.printLayout && a.page == b.page)) return false;
    }
    return !objectsDifferFrom(other);
}

void DocumentSnapshot::selectAsIn(const DocumentSnapshot& later, LabelDocument& document) const {
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        selectList(objects, *list<T>(), *later.list<T>());
    });
}

namespace {

// About what one stored object holds: the record, its share count and its
// point list.
template <class T>
std::size_t storedObjectBytes(const T& o) {
    std::size_t bytes = sizeof(T) + 2 * sizeof(void*) + sizeof(long) * 2;
    if constexpr (kHasPoints<T>) bytes += o.points.capacity() * sizeof(float);
    return bytes;
}

}  // namespace

std::size_t DocumentSnapshot::bytesBeyond(const DocumentSnapshot& earlier) const {
    std::size_t bytes = header_ != earlier.header_ ? sizeof(Header) : 0;
    auto count = [&](const auto& mine, const auto& theirs) {
        using T = ObjectOf<std::decay_t<decltype(mine)>>;
        if (mine == theirs) return;
        bytes += sizeof(StoredObjects<T>);
        if (mine->stacking != theirs->stacking) bytes += mine->stacking->capacity() * sizeof(Stacking);
        if (mine->objects.sharedWith(theirs->objects)) return;
        bytes += mine->objects.size() * sizeof(std::shared_ptr<const T>);
        // An object is shared where it stayed in place; after an insertion
        // or a deletion the others moved, and are shared all the same.
        const std::size_t mineCount = mine->objects.size(), theirCount = theirs->objects.size();
        if (mineCount == theirCount) {
            for (std::size_t i = 0; i < mineCount; ++i) {
                const T* o = mine->objects[i].get();
                if (o != theirs->objects[i].get()) bytes += storedObjectBytes(*o);
            }
            return;
        }
        // A delete or an insertion keeps the order of the objects it left:
        // walked side by side, a delete's list meets every object in turn
        // with the erased ones passed over (as many as it is shorter), and an
        // insertion's every object of the earlier list in turn with the new
        // ones between. Where that does not account for both lists (objects
        // that moved), a set of the earlier list's objects does.
        const bool shorter = mineCount < theirCount;
        std::size_t unsharedBytes = 0, j = 0;
        std::size_t skips = shorter ? theirCount - mineCount : 0;
        bool inOrder = true;
        for (std::size_t i = 0; i < mineCount && inOrder; ++i) {
            const T* o = mine->objects[i].get();
            while (shorter && j < theirCount && theirs->objects[j].get() != o && skips > 0) ++j, --skips;
            if (j < theirCount && theirs->objects[j].get() == o)
                ++j;
            else if (shorter)
                inOrder = false;
            else
                unsharedBytes += storedObjectBytes(*o);
        }
        if (inOrder && (shorter || j == theirCount)) {
            bytes += unsharedBytes;
            return;
        }
        std::unordered_set<const T*> kept;
        for (const auto& o : theirs->objects) kept.insert(o.get());
        for (std::size_t i = 0; i < mineCount; ++i) {
            const T* o = mine->objects[i].get();
            if (kept.count(o) == 0) bytes += storedObjectBytes(*o);
        }
    };
    std::apply(
        [&](const auto&... mine) {
            (count(mine, earlier.list<ObjectOf<std::decay_t<decltype(mine)>>>()), ...);
        },
        lists_);
    return bytes;
}

}  // namespace pelvanto
