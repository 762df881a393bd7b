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
    ObjectListItem page{translateText(7, 70, "LabTriPubTriInfo2", "-----------标签页面-----------"),
                        kPageEntryTypeCode};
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

void rebuild(int32_t first, int32_t last, bool clearSelection, bool renumber) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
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
    const int pageEntry = model.count() - 1;
    int current = pageEntry;
    if (anySelected) {
        current = d.page.layerCount - lastSelectedSequence;
        if (current < 0 || current >= model.count()) current = pageEntry;
    }
    model.currentIndex = current;
    // A list whose entries stayed moves its current entry only.
    if (entriesChanged)
        notifyObjectList();
    else
        notifyListSelection();
}

}  // namespace

void refreshObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, false);
}

void fillObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, true);
}

}  // namespace pelvanto
