#include "core/object_list.h"

#include <algorithm>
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

// An object of the walk, and where its entry (read while each list is
// walked in its own order) lies: the walk in drawing order jumps between the
// lists, and reads an object again only where it writes it or it is
// selected.
struct Visit {
    int32_t layer = 0;
    int kind = 0;
    size_t index = 0;
    bool selected = false;
    size_t entry = 0;
};

struct Walk {
    std::vector<Visit> visits;  // in drawing order
    std::vector<ObjectListItem> entries;
};

// The objects on layers first ... last in drawing order: by layer, then by
// kind, then by list position. Taken up front, so renumbering during the walk
// cannot make an object turn up twice.
Walk objectsInDrawingOrder(const LabelDocument& d, int32_t first, int32_t last) {
    Walk walk;
    std::vector<Visit>& visits = walk.visits;
    size_t count = 0;
    forEachObjectList(d, [&](const auto& list) { count += list.size(); });
    visits.reserve(count);
    walk.entries.reserve(count);
    int kind = 0;
    forEachObjectList(d, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t layer = list[i].layer;
            if (layer < first || layer > last) continue;
            visits.push_back({layer, kind, i, list[i].selected, walk.entries.size()});
            walk.entries.push_back({entryText(list[i]), T::kTypeCode});
        }
        ++kind;
    });
    // Taken by kind and list position already: ordered by layer keeping that
    // order, by counting where the layers (one an object, mostly) allow it.
    const int64_t span = visits.empty() ? 0 : int64_t{last} - int64_t{first} + 1;
    if (span <= 0 || span > 4 * static_cast<int64_t>(visits.size()) + 64) {
        std::stable_sort(visits.begin(), visits.end(),
                         [](const Visit& a, const Visit& b) { return a.layer < b.layer; });
        return walk;
    }
    std::vector<size_t> start(static_cast<size_t>(span) + 1, 0);
    for (const Visit& v : visits) ++start[static_cast<size_t>(v.layer - first) + 1];
    for (size_t l = 1; l < start.size(); ++l) start[l] += start[l - 1];
    std::vector<Visit> ordered(visits.size());
    for (const Visit& v : visits) ordered[start[static_cast<size_t>(v.layer - first)]++] = v;
    visits = std::move(ordered);
    return walk;
}

template <class F>
void withObject(LabelDocument& d, const Visit& v, F&& f) {
    withObjectList(d, objectKindCode(v.kind), [&](auto& list) { f(list[v.index]); });
}

void rebuild(int32_t first, int32_t last, bool clearSelection, bool renumber) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
    Walk walk = objectsInDrawingOrder(d, first, last);
    std::vector<Visit>& visits = walk.visits;
    // Built bottom-up (page entry first, then each object above the one
    // before) and turned over once, so the newest layer ends on top.
    std::vector<ObjectListItem> items;
    items.reserve(visits.size() + 1);
    items.push_back(
        {translateText(7, 70, "LabTriPubTriInfo2", "-----------标签页面-----------"), kPageEntryTypeCode});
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
        items.push_back(std::move(walk.entries[v.entry]));
        if (!writesAll && !v.selected) continue;
        withObject(d, v, [&](auto& o) {
            if (renumber) o.sequenceNumber = o.layer = static_cast<int32_t>(items.size()) - 1;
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
    std::reverse(items.begin(), items.end());
    model.items = std::move(items);
    const int pageEntry = model.count() - 1;
    int current = pageEntry;
    if (anySelected) {
        current = d.page.layerCount - lastSelectedSequence;
        if (current < 0 || current >= model.count()) current = pageEntry;
    }
    model.currentIndex = current;
    notifyObjectList();
}

}  // namespace

void refreshObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, false);
}

void fillObjectList(int32_t firstLayer, int32_t lastLayer, bool clearSelection) {
    rebuild(firstLayer, lastLayer, clearSelection, true);
}

}  // namespace pelvanto
