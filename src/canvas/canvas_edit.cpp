// Commands on the selection: moves by an offset and the position bar,
// select all of a kind, delete and renumber, duplicate, the alias.
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "canvas/canvas_controller.h"
#include "canvas/object_access.h"
#include "core/clipboard.h"
#include "core/kind_names.h"
#include "core/object_list.h"
#include "core/selection.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

constexpr int kMessageExclamation = 48;

template <class T>
void movePoints(const CanvasFrame& f, T& object, T& defaults, double dx, double dy, bool whole) {
    for (size_t i = 0; i + 1 < object.points.size(); i += 2) {
        double x = f.labelXToScreen(object.points[i]) + dx, y = f.labelYToScreen(object.points[i + 1]) + dy;
        if (whole) {
            x = std::trunc(x);
            y = std::trunc(y);
        }
        object.points[i] = f.screenXToLabel(x);
        object.points[i + 1] = f.screenYToLabel(y);
    }
    defaults.points = object.points;
}

// A diamond's vertices follow its box: left, bottom, right and top middles.
void rebuildDiamondPoints(const CanvasFrame& f, float X1, float Y1, float X2, float Y2, PointList& points,
                          PointList& defaultPoints) {
    const double mx = (static_cast<double>(X1) + X2) / 2, my = (static_cast<double>(Y1) + Y2) / 2;
    points = {f.screenXToLabel(X1), f.screenYToLabel(my), f.screenXToLabel(mx), f.screenYToLabel(Y2),
              f.screenXToLabel(X2), f.screenYToLabel(my), f.screenXToLabel(mx), f.screenYToLabel(Y1)};
    defaultPoints = points;
}

template <class T>
void moveRecordBy(const CanvasFrame& f, T& object, T& defaults, double dx, double dy) {
    if (object.locked) return;
    const float X1 = f.labelXToScreen(object.x1), Y1 = f.labelYToScreen(object.y1);
    const float X2 = f.labelXToScreen(object.x2), Y2 = f.labelYToScreen(object.y2);
    defaults.x1 = object.x1 = f.screenXToLabel(static_cast<float>(X1 + dx));
    defaults.y1 = object.y1 = f.screenYToLabel(static_cast<float>(Y1 + dy));
    defaults.x2 = object.x2 = f.screenXToLabel(static_cast<float>(X2 + dx));
    defaults.y2 = object.y2 = f.screenYToLabel(static_cast<float>(Y2 + dy));
    if constexpr (T::kTypeCode == ObjectType::Curve) movePoints(f, object, defaults, dx, dy, false);
    if constexpr (T::kTypeCode == ObjectType::Polygon) movePoints(f, object, defaults, dx, dy, true);
    if constexpr (T::kTypeCode == ObjectType::Diamond)
        rebuildDiamondPoints(f, static_cast<float>(X1 + dx), static_cast<float>(Y1 + dy),
                             static_cast<float>(X2 + dx), static_cast<float>(Y2 + dy), object.points,
                             defaults.points);
}

// The separators of the command-line value lists may not stand in an alias,
// or a value list naming the object could not be read back.
bool aliasHasSeparator(const std::string& alias) {
    return alias.find('|') != std::string::npos || alias.find("//") != std::string::npos ||
           alias.find('(') != std::string::npos || alias.find(')') != std::string::npos;
}

}  // namespace

ChangedObjects moveObjectBy(const CanvasFrame& f, int32_t typeCode, int32_t index, int32_t dx, int32_t dy) {
    ChangedObjects moved;
    withObject(program().currentDocument, typeCode, index, [&](auto& object, auto& defaults) {
        moveRecordBy(f, object, defaults, dx, dy);
        moved.push_back({typeCode, static_cast<size_t>(index - 1)});
    });
    return moved;
}

ChangedObjects moveSelectedObjectsBy(const CanvasFrame& f, int32_t dx, int32_t dy) {
    LabelDocument& document = program().currentDocument;
    ChangedObjects moved;
    forEachObjectByLayer(document, 1, document.page.layerCount, [&](auto& o, auto& defaults) {
        if (!o.selected) return;
        using T = std::remove_reference_t<decltype(o)>;
        moveRecordBy(f, o, defaults, dx, dy);
        moved.push_back({T::kTypeCode, static_cast<size_t>(&o - objectList<T>(document).data())});
    });
    return moved;
}

void CanvasController::nudgeSelection(int32_t dx, int32_t dy) {
    Program& p = program();
    if (p.objectSelected == 1 && !p.multipleSelection) {
        const ChangedObjects moved =
            moveObjectBy(frame(), p.currentDocument.currentType, p.currentObjectIndex, dx, dy);
        redrawDesignCanvas(moved);
        view_.showCanvas();
        pushUndoSnapshot(moved);
    } else if (guideLineSelected()) {
        moveGuideLineBy(dx, dy);
        redrawDesignCanvas();
        showSelectedGuideLine();
        pushUndoSnapshot();
    }
    rememberDocument();
    notifySelection();
}

void CanvasController::selectAllOfType(int32_t typeCode) {
    Program& p = program();
    int count = 0;
    int32_t last = 0;
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = ListRecord<decltype(list)>;
        p.defaultsFor<T>().selected = false;
        for (size_t i = 0; i < list.size(); ++i) {
            list[i].selected = T::kTypeCode == typeCode;
            if (!list[i].selected) continue;
            ++count;
            last = static_cast<int32_t>(i) + 1;
            p.defaultsFor<T>() = list[i];
        }
    });
    // The selected flag follows the count, so the edit commands agree with
    // what is marked.
    p.objectSelected = count > 0 ? 1 : 0;
    p.multipleSelection = count > 1;
    if (count > 0) {
        p.currentDocument.currentType = typeCode;
        p.currentObjectType = typeCode;
        p.currentObjectIndex = last;
    }
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    redrawDesignCanvas();
    view_.showCanvas();
    showPanel(count > 0 ? typeCode : ObjectType::LabelPage);
    updateEditCommandStates(count > 0);
    notifySelection();
}

namespace {

// std::remove_if with each record's move made in line: called field by
// field, the moves of a long list's records (some twenty texts each) cost
// as much again as the moves themselves.
template <class It, class Goes>
[[gnu::flatten]] It keepOnly(It from, It end, const Goes& goes) {
    It to = from;
    for (; from != end; ++from)
        if (!goes(*from)) {
            if (to != from) *to = std::move(*from);
            ++to;
        }
    return to;
}

}  // namespace

void CanvasController::deleteSelection() {
    Program& p = program();
    const GuideLine* guide = selectedGuideLine();
    if (p.objectSelected != 1 && guide == nullptr) return;
    if (guide != nullptr) {
        std::vector<GuideLine>& guides = p.currentDocument.guideLines;
        guides.erase(guides.begin() + (guide - guides.data()));
        for (size_t i = 0; i < guides.size(); ++i)
            guides[i].name = translateText(7, 70, "LabTriPubTriInfo16", "辅线") + std::to_string(i + 1);
    }
    // What the delete took out, each by its place before it: the views and
    // the undo snapshot match every other object with the one it was.
    ChangedObjects erased;
    // Whether an object stays selected (locked, or on a layer not shown).
    bool selectionLeft = p.objectSelected != 1;
    if (p.objectSelected == 1) {
        const int32_t layers = p.currentDocument.page.layerCount;
        // Their layers, whose rows the object list takes out.
        std::vector<int32_t> erasedLayers;
        // In one pass over each list: erasing one object at a time would move
        // the objects above it once for every object deleted.
        forEachObjectList(p.currentDocument, [&](auto& list) {
            using T = typename std::decay_t<decltype(list)>::value_type;
            const auto goes = [&](const T& o) {
                return o.selected && !o.locked && o.layer >= 1 && o.layer <= layers;
            };
            std::size_t first = list.size();
            for (std::size_t i = 0; i < list.size(); ++i)
                if (goes(list[i])) {
                    first = std::min(first, i);
                    erased.push_back({T::kTypeCode, i, true});
                    erasedLayers.push_back(list[i].layer);
                } else if (list[i].selected) {
                    selectionLeft = true;
                }
            // From the first object that goes: the walk above found the
            // objects below it staying.
            const auto from = list.begin() + static_cast<std::ptrdiff_t>(first);
            const auto kept = keepOnly(from, list.end(), goes);
            p.currentDocument.page.layerCount -= static_cast<int32_t>(list.end() - kept);
            list.erase(kept, list.end());
        });
        // Tells the object list's views itself.
        fillObjectListAfterDelete(layers, std::move(erasedLayers));
    }
    // Every object the delete left was at most renumbered, which its
    // outline shows.
    if (selectionLeft)
        redrawDesignCanvas(erased);
    else
        redrawDesignCanvasUnselected(erased);
    view_.showCanvas();
    const int32_t type = p.objectList.currentTypeCode();
    showPanel(type);
    p.currentObjectType = type;
    p.objectSelected = 0;
    p.multipleSelection = false;
    state_.handleUnderPointer = state_.objectHit = state_.guideLineUnderPointer = false;
    deselectGuideLines();
    setToolCursor();
    pushUndoSnapshot(erased);
    rememberRecordedDocument();
    updatePasteCommandState();
    updateEditCommandStates(false);
    notifySelection();
}

void CanvasController::duplicateSelection() {
    if (program().objectSelected != 1) return;
    copySelection();
    pasteClipboard();
    view_.showCanvas();
    rememberDocument();
}

bool appendCopyOfLastObject(int32_t typeCode) {
    Program& p = program();
    bool appended = false;
    withObjectList(p.currentDocument, typeCode, [&](auto& list) {
        if (list.empty()) return;
        auto copy = list.back();
        LabelPage& page = p.currentDocument.page;
        page.layerCount += 1;
        copy.sequenceNumber = copy.layer = page.layerCount;
        copy.name = kindName(typeCode) + std::to_string(list.size() + 1);
        list.push_back(std::move(copy));
        appended = true;
    });
    if (appended) refreshObjectList(1, p.currentDocument.page.layerCount, false);
    return appended;
}

void CanvasController::duplicateLastObjectOfCurrentType() {
    Program& p = program();
    deselectAllExceptType(ObjectType::LabelPage);
    if (!appendCopyOfLastObject(p.currentTool)) return;
    redrawDesignCanvas();
    view_.showCanvas();
    p.multipleSelection = loadSelectedObject(p.objectSelected);
    const int32_t type = p.objectList.currentTypeCode();
    showPanel(type);
    p.currentObjectType = type;
    if (p.hooks.focusDesignCanvas) p.hooks.focusDesignCanvas();
    pushUndoSnapshot();
    rememberRecordedDocument();
}

bool CanvasController::setObjectAlias(const std::string& alias) {
    Program& p = program();
    if (p.objectSelected != 1 || p.multipleSelection) return false;
    if (aliasHasSeparator(alias)) {
        prompts().messageBox(
            translateText(8, 82, "MaConMoManConWinOwnInfo1", "对象别名不能含有 | // ( ) 这些符号。"),
            kMessageExclamation);
        return false;
    }
    bool changed = false;
    withObject(p.currentDocument, p.currentObjectType, p.currentObjectIndex,
               [&](auto& object, auto& defaults) {
                   changed = defaults.alias != alias;
                   defaults.alias = object.alias = alias;
               });
    // The alias command shows the new entry and records the one step.
    return changed;
}

}  // namespace pelvanto
