#include "core/object_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/translation.h"

namespace pelvanto {

namespace {

struct Visit {
    int32_t layer;
    int kind;
    size_t index;
};

// The objects on layers first ... last in drawing order: by layer, then by
// kind, then by list position. Taken up front, so renumbering during the walk
// cannot make an object turn up twice.
std::vector<Visit> objectsInDrawingOrder(const LabelDocument& d, int32_t first, int32_t last) {
    std::vector<Visit> visits;
    int kind = 0;
    forEachObjectList(d, [&](const auto& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t layer = list[i].layer;
            if (layer >= first && layer <= last) visits.push_back({layer, kind, i});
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

template <class F>
void withObject(LabelDocument& d, const Visit& v, F&& f) {
    withObjectList(d, objectKindCode(v.kind), [&](auto& list) { f(list[v.index]); });
}

template <class T>
std::string entryText(const T& o) {
    return o.alias.empty() ? o.name : o.name + "(" + o.alias + ")";
}

void rebuild(int32_t first, int32_t last, bool clearSelection, bool renumber) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    ObjectListModel& model = p.objectList;
    const std::vector<Visit> visits = objectsInDrawingOrder(d, first, last);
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
    for (const Visit& v : visits) {
        withObject(d, v, [&](auto& o) {
            using T = std::remove_reference_t<decltype(o)>;
            items.push_back({entryText(o), T::kTypeCode});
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
