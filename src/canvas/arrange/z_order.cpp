/*
 * Reorders layers for the z-order commands. reorderLayers walks the objects on layers first..last
 * by layer and splits their layers into selected and unselected lists. orderLayers then gives the
 * new sequence of old layers, and each object is renumbered so that its layer and sequence number
 * equal its new position. changeZOrder wraps this with the object-list rebuild, a repaint and one
 * undo step.
 */
#include "canvas/arrange/z_order.h"

#include <algorithm>
#include <map>

#include "canvas/object_access.h"
#include "core/object_list.h"
#include "core/undo_history.h"

namespace pelvanto {

std::vector<int32_t> orderLayers(const std::vector<int32_t>& unselected, const std::vector<int32_t>& selected,
                                 int32_t first, int32_t last, int32_t mode) {
    std::vector<int32_t> order;
    auto joined = [](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
        std::vector<int32_t> r = a;
        r.insert(r.end(), b.begin(), b.end());
        return r;
    };
    switch (mode) {
        case ZOrderMode::BringForward: {
            if (selected.empty()) break;
            // The walk goes by ascending layer, so back() is the topmost selected layer. Example:
            // unselected {1, 3, 4}, selected {2}: layer 3 is found at index 1 and the block goes
            // after it, giving {1, 3, 2, 4}. Old layer 2 becomes layer 3.
            const int32_t top = selected.back();
            // A block already at the top ends on top, the same as bring to front.
            if (top >= last) return joined(unselected, selected);
            const auto above = std::find(unselected.begin(), unselected.end(), top + 1);
            // When no unselected object is on the layer just above the block, the empty order
            // makes reorderLayers leave everything in place.
            if (above == unselected.end()) break;
            order = unselected;
            order.insert(order.begin() + (above - unselected.begin()) + 1, selected.begin(), selected.end());
            break;
        }
        case ZOrderMode::SendBackward: {
            if (selected.empty()) break;
            const int32_t bottom = selected.front();
            // A block already at the bottom ends at the bottom, the same as send to back.
            if (bottom <= first) return joined(selected, unselected);
            const auto below = std::find(unselected.begin(), unselected.end(), bottom - 1);
            if (below == unselected.end()) break;
            order = unselected;
            order.insert(order.begin() + (below - unselected.begin()), selected.begin(), selected.end());
            break;
        }
        case ZOrderMode::BringToFront:
            return joined(unselected, selected);
        case ZOrderMode::SendToBack:
            return joined(selected, unselected);
        default:
            break;
    }
    return order;
}

void reorderLayers(int32_t first, int32_t last, int32_t mode) {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    std::vector<int32_t> unselected, selected;
    forEachObjectByLayer(doc, first, last,
                         [&](auto& o, auto&) { (o.selected ? selected : unselected).push_back(o.layer); });
    const std::vector<int32_t> order = orderLayers(unselected, selected, first, last, mode);
    // Only a label whose layers first..last are each used once is renumbered,
    // so no object can be left between two numberings.
    std::vector<int32_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] != first + static_cast<int32_t>(i)) return;
    // Together with the sorted check, this needs exactly one entry per layer. Five objects on
    // layers 1..4 fail here, and an empty order also stops here unless last < first.
    if (static_cast<int64_t>(order.size()) != static_cast<int64_t>(last) - first + 1) return;
    std::map<int32_t, int32_t> newLayer;
    for (size_t i = 0; i < order.size(); ++i) newLayer[order[i]] = first + static_cast<int32_t>(i);
    forEachObjectList(doc, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        for (T& o : list) {
            const auto it = newLayer.find(o.layer);
            if (it == newLayer.end()) continue;
            o.layer = o.sequenceNumber = it->second;
            // Each renumbered object is copied into its kind's default record, so the record ends
            // as the last renumbered object of that kind in list order.
            p.defaultsFor<T>() = o;
        }
    });
}

void changeZOrder(int32_t mode) {
    Program& p = program();
    // Nothing happens unless an object is selected; then the list is rebuilt over all layers,
    // since every sequence number may have changed.
    if (p.objectSelected != 1) return;
    reorderLayers(1, p.currentDocument.page.layerCount, mode);
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    notifyObjectList();
    notifyRedraw();
    pushUndoSnapshot();
}

}  // namespace pelvanto
