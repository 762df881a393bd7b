/*
 * Works out the selection from the current document's flags and Program's selection fields, never
 * from a copy of its own. selectionKind ranks several objects first, then one object, then a
 * flagged guide line, else the page. selectionPosition and selectionName branch on that ranking.
 * The unchosen mark lets selectionName name the page while several objects are selected.
 */
#include "core/selection.h"

#include <algorithm>
#include <type_traits>

#include "core/program.h"

namespace pelvanto {

GuideLine* selectedGuideLine() {
    Program& p = program();
    // An object selection wins over any guide line flag left set. Among flagged lines the first in
    // the vector is returned.
    if (p.objectSelected == 1 || p.multipleSelection) return nullptr;
    for (GuideLine& g : p.currentDocument.guideLines)
        if (g.selected) return &g;
    return nullptr;
}

bool guideLineSelected() { return selectedGuideLine() != nullptr; }

SelectionKind selectionKind() {
    const Program& p = program();
    // Both flags can be set at once with several objects, so multipleSelection must be tested
    // first.
    if (p.multipleSelection) return SelectionKind::Objects;
    if (p.objectSelected == 1) return SelectionKind::Object;
    return guideLineSelected() ? SelectionKind::GuideLine : SelectionKind::Page;
}

void selectGuideLine(size_t index) {
    Program& p = program();
    std::vector<GuideLine>& guides = p.currentDocument.guideLines;
    if (index >= guides.size()) return;
    // Every other flag is cleared, so at most one guide line stays flagged.
    for (size_t i = 0; i < guides.size(); ++i) guides[i].selected = i == index;
    // This is a copy, so later changes to the vector leave currentGuideLine as it was.
    p.currentGuideLine = guides[index];
    p.currentDocument.currentType = ObjectType::GuideLine;
}

void deselectGuideLines() {
    for (GuideLine& g : program().currentDocument.guideLines) g.selected = false;
    // The copy in Program is cleared as well, so it no longer reads as selected.
    program().currentGuideLine.selected = false;
}

SelectionPosition selectionPosition() {
    Program& p = program();
    SelectionPosition at;
    switch (selectionKind()) {
        case SelectionKind::Object:
            withObjectList(p.currentDocument, p.currentDocument.currentType, [&](const auto& list) {
                // currentObjectIndex counts from 1. An index outside the list leaves both
                // coordinates empty.
                const int32_t i = p.currentObjectIndex;
                if (i < 1 || i > static_cast<int32_t>(list.size())) return;
                const auto& o = list[static_cast<size_t>(i - 1)];
                at.left = std::min(o.x1, o.x2);
                at.top = std::min(o.y1, o.y2);
            });
            break;
        case SelectionKind::GuideLine: {
            // The dereference is only reached when selectionKind found a flagged line through
            // selectedGuideLine.
            const GuideLine& g = *selectedGuideLine();
            // Orientation 1 fills only left, 0 only top, and any other value leaves both empty.
            if (g.orientation == 1) at.left = g.x;
            if (g.orientation == 0) at.top = g.y;
            break;
        }
        case SelectionKind::Page:
            at.left = static_cast<float>(p.currentDocument.page.designAreaX);
            at.top = static_cast<float>(p.currentDocument.page.designAreaY);
            break;
        case SelectionKind::Objects:
            break;
    }
    return at;
}

SelectionName selectionName() {
    Program& p = program();
    const ObjectListModel& list = p.objectList;
    // The page is the list's last entry. With an empty list this is -1.
    const int pageEntry = list.count() - 1;
    SelectionName name{ObjectType::LabelPage, pageEntry};
    if (p.objectSelected != 1) return name;
    // The current object is still the one marked unchosen, so the page is named.
    if (p.multipleSelection && p.currentDocument.currentType == p.unchosenObjectType &&
        p.currentObjectIndex == p.unchosenObjectIndex)
        return name;
    withObjectList(p.currentDocument, p.currentDocument.currentType, [&](const auto& objects) {
        using T = typename std::decay_t<decltype(objects)>::value_type;
        const int32_t i = p.currentObjectIndex;
        if (i < 1 || i > static_cast<int32_t>(objects.size())) return;
        const auto& o = objects[static_cast<size_t>(i - 1)];
        if (!o.selected) return;
        name.typeCode = T::kTypeCode;
        // The list holds the objects newest layer on top, the page last.
        const int entry = p.currentDocument.page.layerCount - o.sequenceNumber;
        if (entry >= 0 && entry < pageEntry &&
            list.items[static_cast<size_t>(entry)].typeCode == T::kTypeCode)
            name.listEntry = entry;
    });
    return name;
}

void markCurrentObjectUnchosen() {
    Program& p = program();
    p.unchosenObjectType = p.currentDocument.currentType;
    p.unchosenObjectIndex = p.currentObjectIndex;
}

void forgetUnchosenObject() {
    Program& p = program();
    // Both are cleared together, so the pair no longer matches any current type and index.
    p.unchosenObjectType = p.unchosenObjectIndex = 0;
}

void notifySelection() { notifyChange({Changed::Selection}); }

}  // namespace pelvanto
