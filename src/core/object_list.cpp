#include "core/object_list.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/changed_objects.h"
#include "core/program.h"
#include "core/translation.h"

namespace pelvanto {

namespace {

template <class T>
std::string entryText(const T& o) {
    return o.alias.empty() ? o.name : o.name + "(" + o.alias + ")";
}

template <class T>
bool entryIs(const ObjectListItem& item, const T& o) {
    if (item.typeCode != T::kTypeCode) return false;
    const std::string& text = item.text;
    if (o.alias.empty()) return text == o.name;
    return text.size() == o.name.size() + o.alias.size() + 2 && text.compare(0, o.name.size(), o.name) == 0 &&
           text[o.name.size()] == '(' && text.compare(o.name.size() + 1, o.alias.size(), o.alias) == 0 &&
           text.back() == ')';
}

ObjectListItem pageEntry() {
    return {translateText(7, 70, "LabTriPubTriInfo2", "-----------标签页面-----------"), kPageEntryTypeCode};
}

constexpr uint32_t kNoRow = UINT32_MAX;

// Each object's row in the list the last rebuild wrote, kind by kind: a
// guess only, which the next rebuild checks row by row.
std::vector<std::vector<uint32_t>>& lastRows() {
    static std::vector<std::vector<uint32_t>> rows;
    return rows;
}

// An object of the walk: its layer, kind, place in its list and selection,
// and the row of the list shown whose entry it matches (its row in the last
// rebuild), read while each list is walked in its own order. The walk in
// drawing order jumps between the lists, and reads an object again only
// where it writes it or it is selected.
struct Visit {
    int32_t layer = 0;
    int kind = 0;
    size_t index = 0;
    bool selected = false;
    uint32_t shownRow = kNoRow;
};

// The objects on layers first ... last in drawing order: by layer, then by
// kind, then by list position. Taken up front, so renumbering during the walk
// cannot make an object turn up twice.
std::vector<Visit> objectsInDrawingOrder(const LabelDocument& d, int32_t first, int32_t last,
                                         const std::vector<ObjectListItem>& shown) {
    std::vector<Visit> visits;
    size_t count = 0;
    forEachObjectList(d, [&](const auto& list) { count += list.size(); });
    visits.reserve(count);
    const std::vector<std::vector<uint32_t>>& rows = lastRows();
    // A list shown with more rows than there are objects and the page
    // entry (as after a delete) cannot be the one the walk writes: no
    // object's entry is looked up in it.
    const bool mayBeShown = shown.size() <= count + 1;
    int kind = 0;
    forEachObjectList(d, [&](const auto& list) {
        const bool rowsKnown = mayBeShown && rows.size() > static_cast<size_t>(kind) &&
                               rows[static_cast<size_t>(kind)].size() == list.size();
        const std::vector<uint32_t>* rowOf = rowsKnown ? &rows[static_cast<size_t>(kind)] : nullptr;
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t layer = list[i].layer;
            if (layer < first || layer > last) continue;
            uint32_t row = rowOf ? (*rowOf)[i] : kNoRow;
            if (row != kNoRow && !(row < shown.size() && entryIs(shown[row], list[i]))) row = kNoRow;
            visits.push_back({layer, kind, i, list[i].selected, row});
        }
        ++kind;
    });
    // Taken by kind and list position already: ordered by layer keeping that
    // order, by counting where the layers (one an object, mostly) allow it.
    const int64_t span = visits.empty() ? 0 : int64_t{last} - int64_t{first} + 1;
    if (span <= 0 || span > 4 * static_cast<int64_t>(visits.size()) + 64) {
        std::stable_sort(visits.begin(), visits.end(),
                         [](const Visit& a, const Visit& b) { return a.layer < b.layer; });
        return visits;
    }
    std::vector<size_t> start(static_cast<size_t>(span) + 1, 0);
    for (const Visit& v : visits) ++start[static_cast<size_t>(v.layer - first) + 1];
    for (size_t l = 1; l < start.size(); ++l) start[l] += start[l - 1];
    std::vector<Visit> ordered(visits.size());
    for (const Visit& v : visits) ordered[start[static_cast<size_t>(v.layer - first)]++] = v;
    return ordered;
}

// The list's entries for the walk (top first: the last visit on top, the
// page entry at the bottom), written into `items`; false when `items`
// held them already: each visit matched the entry of the row it takes,
// every row taken once. Each list is read in its own order: an object's
// row is found from its place in the walk.
bool writeEntries(const LabelDocument& d, const std::vector<Visit>& visits,
                  std::vector<ObjectListItem>& items) {
    ObjectListItem page = pageEntry();
    const size_t count = visits.size();
    if (items.size() == count + 1 && items.back() == page) {
        bool same = true;
        for (size_t k = 0; k < count && same; ++k) same = visits[k].shownRow == count - 1 - k;
        if (same) return false;
    }
    std::vector<std::vector<uint32_t>>& rows = lastRows();
    rows.resize(static_cast<size_t>(kObjectKindCount));
    forEachObjectList(d, [&, kind = 0](const auto& list) mutable {
        rows[static_cast<size_t>(kind++)].assign(list.size(), kNoRow);
    });
    for (size_t k = 0; k < count; ++k)
        rows[static_cast<size_t>(visits[k].kind)][visits[k].index] = static_cast<uint32_t>(count - 1 - k);
    std::vector<ObjectListItem> made(count + 1);
    forEachObjectList(d, [&, kind = 0](const auto& list) mutable {
        using T = typename std::decay_t<decltype(list)>::value_type;
        const std::vector<uint32_t>& rowOf = rows[static_cast<size_t>(kind++)];
        for (size_t i = 0; i < list.size(); ++i)
            if (rowOf[i] != kNoRow) made[rowOf[i]] = {entryText(list[i]), T::kTypeCode};
    });
    made.back() = std::move(page);
    items = std::move(made);
    return true;
}

template <class F>
void withObject(LabelDocument& d, const Visit& v, F&& f) {
    withObjectList(d, objectKindCode(v.kind), [&](auto& list) { f(list[v.index]); });
}

// Sets the current entry as a rebuild does: that of the object drawn last
// of those selected (its sequence number `lastSelectedSequence`), else the
// page entry.
void setCurrentEntry(ObjectListModel& model, const LabelDocument& d, bool anySelected,
                     int32_t lastSelectedSequence) {
    const int pageEntry = model.count() - 1;
    int current = pageEntry;
    if (anySelected) {
        current = d.page.layerCount - lastSelectedSequence;
        if (current < 0 || current >= model.count()) current = pageEntry;
    }
    model.currentIndex = current;
}

// A refresh of a list whose entries all stay where the last rebuild put
// them, each object on its own layer of 1 ... the object count (as a fill
// leaves them), all within first ... last: found in one pass over each list
// in its own order, without ordering the objects, it sets the current entry
// and the default records as the rebuild does. False, with nothing written,
// where the list or the layers are otherwise. With `named`, only the
// entries of the objects it names are checked against the objects.
bool refreshKeptEntries(int32_t first, int32_t last, const ChangedObjects* named) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
    const std::vector<std::vector<uint32_t>>& rows = lastRows();
    size_t count = 0;
    forEachObjectList(d, [&](const auto& list) { count += list.size(); });
    if (model.items.size() != count + 1 || rows.size() != static_cast<size_t>(kObjectKindCount)) return false;
    bool fits = true;
    int kind = 0;
    forEachObjectList(
        d, [&](const auto& list) { fits = fits && rows[static_cast<size_t>(kind++)].size() == list.size(); });
    if (!fits || !(model.items.back() == pageEntry())) return false;
    std::vector<uint8_t> held(count + 1, 0);
    // The places, kind by kind, of the objects whose entries are checked.
    std::vector<std::vector<size_t>> checked(named ? static_cast<size_t>(kObjectKindCount) : 0);
    if (named)
        for (const ChangedObject& c : *named) {
            const int k = objectKindIndex(c.typeCode);
            if (k >= 0 && k < kObjectKindCount) checked[static_cast<size_t>(k)].push_back(c.index);
        }
    for (std::vector<size_t>& places : checked) std::sort(places.begin(), places.end());
    // The selected object of the highest layer, of each kind and of all.
    std::vector<size_t> lastSelectedOfKind(static_cast<size_t>(kObjectKindCount), SIZE_MAX);
    int32_t lastSelectedLayer = 0, lastSelectedSequence = 0;
    kind = 0;
    forEachObjectList(d, [&](const auto& list) {
        const std::vector<uint32_t>& rowOf = rows[static_cast<size_t>(kind)];
        const std::vector<size_t>* places = named ? &checked[static_cast<size_t>(kind)] : nullptr;
        auto next = places ? places->begin() : std::vector<size_t>::const_iterator{};
        size_t& lastOfKind = lastSelectedOfKind[static_cast<size_t>(kind++)];
        int32_t lastOfKindLayer = 0;
        for (size_t i = 0; i < list.size() && fits; ++i) {
            if (i + kOutlineLookAhead < list.size()) __builtin_prefetch(&list[i + kOutlineLookAhead].layer);
            const auto& o = list[i];
            const int32_t layer = o.layer;
            bool check = !places;
            while (places && next != places->end() && *next <= i) check = *next++ == i || check;
            if (layer < first || layer > last || layer < 1 || static_cast<size_t>(layer) > count ||
                held[static_cast<size_t>(layer)] || rowOf[i] != count - static_cast<size_t>(layer) ||
                (check && !entryIs(model.items[rowOf[i]], o))) {
                fits = false;
                break;
            }
            held[static_cast<size_t>(layer)] = 1;
            if (!o.selected) continue;
            if (layer > lastOfKindLayer) lastOfKindLayer = layer, lastOfKind = i;
            if (layer > lastSelectedLayer) lastSelectedLayer = layer, lastSelectedSequence = o.sequenceNumber;
        }
    });
    if (!fits) return false;
    kind = 0;
    forEachObjectList(d, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        const size_t at = lastSelectedOfKind[static_cast<size_t>(kind++)];
        if (at != SIZE_MAX) p.defaultsFor<T>() = list[at];
    });
    setCurrentEntry(model, d, lastSelectedLayer > 0, lastSelectedSequence);
    notifyListSelection();
    return true;
}

void rebuild(int32_t first, int32_t last, bool clearSelection, bool renumber,
             const ChangedObjects* named = nullptr) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
    if (!renumber && !clearSelection && refreshKeptEntries(first, last, named)) return;
    std::vector<Visit> visits = objectsInDrawingOrder(d, first, last, model.items);
    // The entries do not depend on the layers or selection the walk writes.
    const bool entriesChanged = writeEntries(d, visits, model.items);
    bool anySelected = false;
    int32_t lastSelectedSequence = 0;
    // The last selected object of each kind, which becomes its kind's
    // default record (copied once, not once for each selected object).
    std::vector<const Visit*> lastSelectedOfKind;
    // A walk that writes every object waits on memory for each: the object
    // kOutlineLookAhead visits ahead is asked for early.
    const bool writesAll = renumber || clearSelection;
    for (size_t k = 0; k < visits.size(); ++k) {
        if (writesAll && k + kOutlineLookAhead < visits.size())
            withObject(d, visits[k + kOutlineLookAhead], [](const auto& o) { prefetchOutline(o); });
        Visit& v = visits[k];
        if (!writesAll && !v.selected) continue;
        withObject(d, v, [&](auto& o) {
            if (renumber) o.sequenceNumber = o.layer = static_cast<int32_t>(k) + 1;
            if (clearSelection) o.selected = false;
            if (o.selected) {
                if (lastSelectedOfKind.size() <= static_cast<size_t>(v.kind))
                    lastSelectedOfKind.resize(static_cast<size_t>(v.kind) + 1, nullptr);
                lastSelectedOfKind[static_cast<size_t>(v.kind)] = &v;
                anySelected = true;
                lastSelectedSequence = o.sequenceNumber;
            }
        });
    }
    if (!renumber)
        for (const Visit* v : lastSelectedOfKind)
            if (v)
                withObject(d, *v,
                           [&](auto& o) { p.defaultsFor<std::remove_reference_t<decltype(o)>>() = o; });
    setCurrentEntry(model, d, anySelected, lastSelectedSequence);
    // A list whose entries stayed moves its current entry only.
    if (entriesChanged)
        notifyObjectList();
    else
        notifyListSelection();
}

ObjectListRemoval& removalBeingTold() {
    static ObjectListRemoval removal;
    return removal;
}

// A layer and sequence number as they were before a renumbering, to put
// back.
struct Numbers {
    int32_t layer = 0;
    int32_t sequence = 0;
};

// Renumbers the objects of `d` left by a delete to `renumbered[layer]` (the
// layer less the erased layers below it; 0 for an erased layer), and gives
// each its row in the list after the delete (kind by kind, by list
// position) and the highest new layer of a selected object (0: none).
// False, with nothing written, unless each object's layer is one of 1 ...
// the list's object count, no other object's nor an erased one's, and the
// list holds an entry of its kind in the row of that layer (its text is the
// one the last refresh wrote: see object_list.h).
bool renumberLeftObjects(LabelDocument& d, const std::vector<ObjectListItem>& items,
                         std::vector<int32_t>& renumbered, std::vector<std::vector<uint32_t>>& rows,
                         int32_t& lastSelected) {
    const size_t listed = items.size() - 1;
    const auto left = static_cast<int32_t>(
        std::count_if(renumbered.begin() + 1, renumbered.end(), [](int32_t layer) { return layer != 0; }));
    // What the walk wrote, to put back should it stop.
    std::vector<Numbers> before(static_cast<size_t>(left));
    size_t walked = 0;
    rows.assign(static_cast<size_t>(kObjectKindCount), {});
    bool fits = true;
    int kind = 0;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        std::vector<uint32_t>& rowOf = rows[static_cast<size_t>(kind++)];
        if (!fits) return;
        rowOf.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            // The objects are asked for two look-aheads early, and the entry
            // of the object one look-ahead early, on its layer's row: the
            // rows lie in layer order, the objects in their list's.
            if (i + 2 * kOutlineLookAhead < list.size())
                __builtin_prefetch(&list[i + 2 * kOutlineLookAhead].layer);
            if (i + kOutlineLookAhead < list.size()) {
                const int32_t ahead = list[i + kOutlineLookAhead].layer;
                if (ahead >= 1 && static_cast<size_t>(ahead) <= listed)
                    __builtin_prefetch(&items[listed - static_cast<size_t>(ahead)].typeCode);
            }
            auto& o = list[i];
            const int32_t layer = o.layer;
            const int32_t to = layer >= 1 && static_cast<size_t>(layer) <= listed
                                   ? renumbered[static_cast<size_t>(layer)]
                                   : 0;
            // The entry's text is not read: a delete renames nothing.
            if (to == 0 || walked == before.size() ||
                items[listed - static_cast<size_t>(layer)].typeCode != T::kTypeCode) {
                fits = false;
                return;
            }
            // Taken: another object on this layer does not fit.
            renumbered[static_cast<size_t>(layer)] = 0;
            before[walked++] = {layer, o.sequenceNumber};
            o.sequenceNumber = o.layer = to;
            rowOf[i] = static_cast<uint32_t>(left - to);
            if (o.selected) lastSelected = std::max(lastSelected, to);
        }
    });
    if (fits) return true;
    // Puts back what the walk renumbered before it stopped, in its order.
    size_t k = 0;
    forEachObjectList(d, [&](auto& list) {
        for (size_t i = 0; i < list.size() && k < walked; ++i, ++k) {
            list[i].layer = before[k].layer;
            list[i].sequenceNumber = before[k].sequence;
        }
    });
    return false;
}

// Takes the rows `removed` (ascending) out of `items` in one pass, moving
// their entries into `taken`.
void takeRows(std::vector<ObjectListItem>& items, const std::vector<int>& removed,
              std::vector<ObjectListItem>& taken) {
    auto to = static_cast<size_t>(removed.front());
    size_t next = 0;
    for (size_t from = to; from < items.size(); ++from) {
        if (next < removed.size() && from == static_cast<size_t>(removed[next])) {
            taken.push_back(std::move(items[from]));
            ++next;
        } else {
            items[to++] = std::move(items[from]);
        }
    }
    items.resize(to);
}

// The light update of fillObjectListAfterDelete; false, with nothing
// written, where it does not apply.
bool removeErasedRows(int32_t lastLayer, std::vector<int32_t>& erased) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
    if (erased.empty() || lastLayer <= 0) return false;
    const auto listed = static_cast<size_t>(lastLayer);
    if (model.items.size() != listed + 1 || !(model.items.back() == pageEntry())) return false;
    size_t left = 0;
    forEachObjectList(d, [&](const auto& list) { left += list.size(); });
    if (left + erased.size() != listed) return false;
    std::sort(erased.begin(), erased.end());
    // Each layer 1 ... lastLayer is held once: by an erased object or by
    // one left.
    std::vector<int32_t> renumbered(listed + 1, 1);
    renumbered[0] = 0;
    for (const int32_t layer : erased) {
        if (layer < 1 || layer > lastLayer || renumbered[static_cast<size_t>(layer)] == 0) return false;
        renumbered[static_cast<size_t>(layer)] = 0;
    }
    for (size_t layer = 1, below = 0; layer <= listed; ++layer)
        if (renumbered[layer] == 0)
            ++below;
        else
            renumbered[layer] = static_cast<int32_t>(layer - below);
    std::vector<std::vector<uint32_t>> rows;
    int32_t lastSelected = 0;
    if (!renumberLeftObjects(d, model.items, renumbered, rows, lastSelected)) return false;
    lastRows() = std::move(rows);
    ObjectListRemoval& removal = removalBeingTold();
    removal.rows.clear();
    removal.entries.clear();
    for (auto layer = erased.rbegin(); layer != erased.rend(); ++layer)
        removal.rows.push_back(lastLayer - *layer);
    takeRows(model.items, removal.rows, removal.entries);
    // Renumbered, the selected object drawn last has its layer as its
    // sequence number.
    setCurrentEntry(model, d, lastSelected > 0, lastSelected);
    notifyObjectList();
    removal.rows.clear();
    removal.entries.clear();
    return true;
}

}  // namespace

void refreshObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, false);
}

void refreshObjectListAfterStep(const ChangedObjects& written) {
    rebuild(1, program().currentDocument.page.layerCount, false, false, &written);
}

void fillObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, true);
}

void fillObjectListAfterDelete(int32_t lastLayer, std::vector<int32_t> erasedLayers) {
    if (!removeErasedRows(lastLayer, erasedLayers)) fillObjectList(1, lastLayer, false);
}

const ObjectListRemoval& objectListRemovalBeingTold() { return removalBeingTold(); }

}  // namespace pelvanto
