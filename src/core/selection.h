#pragma once
// What the designer has selected: the label page, one object, several
// objects or one guide line. It is held in one place, the current document
// (the objects' and guide lines' `selected` flags and its current kind) with
// the selection state of Program that follows those flags (objectSelected,
// multipleSelection, currentObjectIndex), so an undo or redo restores it with
// the document. Every view (the canvas, the object list, the property panel,
// the position bar, the status bar) reads it here and hears of a change
// through Changed::Selection; nobody keeps an idea of its own.
#include <cstdint>
#include <optional>

#include "core/records.h"

namespace pelvanto {

enum class SelectionKind { Page, Object, Objects, GuideLine };

SelectionKind selectionKind();

// The guide line that is the selection, in the current document; null when
// an object, several or the page are selected. A guide line is the selection
// while its flag is set and no object is selected.
GuideLine* selectedGuideLine();
bool guideLineSelected();

// Makes guide line `index` of the current document the selection (objects
// and other guide lines deselected, the current kind the guide line's) and
// copies it into Program::currentGuideLine.
void selectGuideLine(size_t index);
// No guide line is selected any more.
void deselectGuideLines();

// Where the selection begins on the label, in millimetres, as the position
// bar shows it: the smaller corner of the one selected object, the line's
// own coordinate of a guide line (the other one empty), the design area's
// place for the page; nothing for several objects.
struct SelectionPosition {
    std::optional<float> left, top;
};
SelectionPosition selectionPosition();

// What names the selection in the object list, the property panel and the
// status bar: the current object (the document's current kind at
// currentObjectIndex) while objectSelected is 1 and that object is selected
// (the one object, or the one added last to several), else the label page
// (the page, a guide line, several taken at once by Select all or Invert,
// also once the repaint has set objectSelected for their marks).
struct SelectionName {
    int32_t typeCode = 0;  // the panel page's type code (10000000 the page)
    int listEntry = -1;    // its entry in program().objectList; -1 with no entries
    bool operator==(const SelectionName&) const = default;
};
SelectionName selectionName();

// The current object, as a command that takes several objects at once
// (Select all, Invert, the hidden or locked ones) leaves it, is no choice of
// the user's: while several are selected and it stays current (an undo or
// redo of an edit of them included), selectionName names the page. A click
// that hits an object ends this.
void markCurrentObjectUnchosen();
void forgetUnchosenObject();

// Tells every view that the selection changed (Changed::Selection).
void notifySelection();

}  // namespace pelvanto
