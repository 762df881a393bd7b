#include "core/document_snapshot.h"

#include <algorithm>
#include <iterator>
#include <type_traits>
#include <utility>

namespace pelvanto {

namespace {

template <class T>
using StoredList = std::vector<std::shared_ptr<const T>>;

// The object type a shared list holds.
template <class List>
using ObjectOf = std::remove_const_t<typename List::element_type::value_type::element_type>;

template <class T>
SharedObjects<T> emptyList() {
    return std::make_shared<const StoredList<T>>();
}

// Whether a and b are equal but for their selection; a's flag is put back.
template <class T>
bool sameButSelection(T& a, const T& b) {
    const bool selected = a.selected;
    a.selected = b.selected;
    const bool same = a == b;
    a.selected = selected;
    return same;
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

template <class T>
SharedObjects<T> shareList(const std::vector<T>& objects, const SharedObjects<T>& base) {
    const StoredList<T>& old = *base;
    const size_t n = objects.size(), m = old.size();
    const auto [prefix, suffix] =
        unchangedEnds(n, m, [&](size_t i, size_t j) { return objects[i] == *old[j]; });
    if (prefix == n && n == m) return base;
    auto list = std::make_shared<StoredList<T>>();
    list->reserve(n);
    list->insert(list->end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(prefix));
    for (size_t i = prefix; i < n - suffix; ++i) {
        if (n == m && objects[i] == *old[i])
            list->push_back(old[i]);
        else
            list->push_back(std::make_shared<const T>(objects[i]));
    }
    list->insert(list->end(), old.end() - static_cast<std::ptrdiff_t>(suffix), old.end());
    return list;
}

// The outlines of the objects of one stored list, in its order: the list
// an edit's snapshot is taken against is usually the one the last edit
// recorded, and its outlines read from here are read in one sweep, not
// object by object across the heap. It keeps no list alive: one no
// snapshot holds any more is described by no cache.
template <class T>
struct OutlineCache {
    std::weak_ptr<const StoredList<T>> of;
    std::vector<decltype(outlineKey(std::declval<const T&>()))> keys;
};

template <class T>
OutlineCache<T>& outlineCache() {
    static OutlineCache<T> cache;
    return cache;
}

// As shareList, with the objects at the places `changed` (sorted) compared
// in full and the others for their outline; an object found changed is
// copied, so what is recorded is the document as it stands. A list with no
// change found is the base's own: nothing is copied or counted for it.
template <class T>
SharedObjects<T> shareChangedList(const std::vector<T>& objects, const SharedObjects<T>& base,
                                  const std::vector<size_t>& changed) {
    const StoredList<T>& old = *base;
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
    std::shared_ptr<StoredList<T>> list;
    auto next = changed.begin();
    for (size_t i = 0; i < n; ++i) {
        if (i + kOutlineLookAhead < n) {
            prefetchOutline(objects[i + kOutlineLookAhead]);
            if (!cached) prefetchOutline(*old[i + kOutlineLookAhead]);
        }
        const bool named = next != changed.end() && *next == i;
        while (next != changed.end() && *next == i) ++next;
        bool unchanged;
        if (named)
            unchanged = objects[i] == *old[i];
        else if (cached)
            unchanged = outlineKey(objects[i]) == cache.keys[i];
        else
            unchanged = sameOutline(objects[i], *old[i]);
        // What the list made here holds at i: the base's object or a copy
        // of this one, of the same outline either way.
        if constexpr (kCached) {
            if (!cached || !unchanged) cache.keys[i] = outlineKey(objects[i]);
        }
        if (unchanged) continue;
        // The first change: the base's entries are taken over, and each
        // changed object replaces its own.
        if (!list) list = std::make_shared<StoredList<T>>(old);
        (*list)[i] = std::make_shared<const T>(objects[i]);
    }
    SharedObjects<T> made = list ? SharedObjects<T>(list) : base;
    if constexpr (kCached) cache.of = made;
    return made;
}

template <class T>
void restoreList(std::vector<T>& objects, const StoredList<T>& stored) {
    const size_t n = objects.size(), m = stored.size();
    if (n == m) {
        for (size_t i = 0; i < n; ++i)
            if (!(objects[i] == *stored[i])) objects[i] = *stored[i];
        return;
    }
    const auto [prefix, suffix] =
        unchangedEnds(n, m, [&](size_t i, size_t j) { return objects[i] == *stored[j]; });
    std::vector<T> middle;
    middle.reserve(m - suffix - prefix);
    for (size_t j = prefix; j < m - suffix; ++j) middle.push_back(*stored[j]);
    const auto at = objects.begin() + static_cast<std::ptrdiff_t>(prefix);
    objects.insert(objects.erase(at, objects.end() - static_cast<std::ptrdiff_t>(suffix)),
                   std::make_move_iterator(middle.begin()), std::make_move_iterator(middle.end()));
}

template <class T>
bool listsDiffer(const StoredList<T>& a, const StoredList<T>& b) {
    if (&a == &b) return false;
    if (a.size() != b.size()) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        T copy = *a[i];
        if (!sameButSelection(copy, *b[i])) return true;
    }
    return false;
}

// Whether a and b are equal but for their selection and their stacking
// numbers; a's fields are put back.
template <class T>
bool sameButSelectionAndStacking(T& a, const T& b) {
    if constexpr (requires {
                      a.layer;
                      a.sequenceNumber;
                  }) {
        const int32_t layer = a.layer, sequence = a.sequenceNumber;
        a.layer = b.layer;
        a.sequenceNumber = b.sequenceNumber;
        const bool same = sameButSelection(a, b);
        a.layer = layer;
        a.sequenceNumber = sequence;
        return same;
    } else {
        return sameButSelection(a, b);
    }
}

template <class T>
void selectList(std::vector<T>& objects, const StoredList<T>& stored, const StoredList<T>& later) {
    const size_t n = objects.size(), m = later.size();
    if (n == m) {
        for (size_t i = 0; i < n; ++i) objects[i].selected = later[i]->selected;
        return;
    }
    // An object added or removed moves the objects above it a layer up or
    // down: those are no part of what the edit replaced or removed.
    const auto [prefix, suffix] = unchangedEnds(n, m, [&](size_t i, size_t j) {
        return stored[i] == later[j] || sameButSelectionAndStacking(objects[i], *later[j]);
    });
    for (size_t i = 0; i < n; ++i) {
        if (i < prefix)
            objects[i].selected = later[i]->selected;
        else if (i >= n - suffix)
            objects[i].selected = later[i + m - n]->selected;
        else
            objects[i].selected = true;
    }
}

}  // namespace

DocumentSnapshot::DocumentSnapshot() : header_(std::make_shared<const Header>()) {
    std::apply([](auto&... lists) { ((lists = emptyList<ObjectOf<std::decay_t<decltype(lists)>>>()), ...); },
               lists_);
}

DocumentSnapshot::DocumentSnapshot(const LabelDocument& document, const DocumentSnapshot& base) {
    const Header& h = *base.header_;
    if (h.currentType == document.currentType && h.info == document.info &&
        h.printLayout == document.printLayout && h.page == document.page)
        header_ = base.header_;
    else
        header_ = std::make_shared<const Header>(
            Header{document.currentType, document.info, document.printLayout, document.page});
    forEachList(document, [&](const auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        list<T>() = shareList(objects, base.list<T>());
    });
}

DocumentSnapshot::DocumentSnapshot(const LabelDocument& document, const DocumentSnapshot& base,
                                   const ChangedObjects& changed)
    : DocumentSnapshot(base) {
    const Header& h = *base.header_;
    if (!(h.currentType == document.currentType && h.info == document.info &&
          h.printLayout == document.printLayout && h.page == document.page))
        header_ = std::make_shared<const Header>(
            Header{document.currentType, document.info, document.printLayout, document.page});
    forEachList(document, [&](const auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        std::vector<size_t> places;
        for (const ChangedObject& c : changed)
            if (c.typeCode == T::kTypeCode) places.push_back(c.index);
        std::sort(places.begin(), places.end());
        list<T>() = shareChangedList(objects, base.list<T>(), places);
    });
}

LabelDocument DocumentSnapshot::document() const {
    LabelDocument d;
    restoreInto(d);
    return d;
}

void DocumentSnapshot::restoreInto(LabelDocument& document) const {
    document.currentType = header_->currentType;
    if (!(document.info == header_->info)) document.info = header_->info;
    if (!(document.printLayout == header_->printLayout)) document.printLayout = header_->printLayout;
    if (!(document.page == header_->page)) document.page = header_->page;
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        restoreList(objects, *list<T>());
    });
}

bool DocumentSnapshot::sameContent(LabelDocument& document) const {
    if (!(document.info == header_->info && document.printLayout == header_->printLayout &&
          document.page == header_->page))
        return false;
    bool same = true;
    forEachList(document, [&](auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        const StoredList<T>& stored = *list<T>();
        if (!same || objects.size() != stored.size()) {
            same = false;
            return;
        }
        for (size_t i = 0; i < objects.size() && same; ++i) same = sameButSelection(objects[i], *stored[i]);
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

}  // namespace pelvanto
