#pragma once
// The Edit menu's commands that change the selection of the whole label at
// once: select all, invert, all hidden, all locked. They are not edits: no
// undo snapshot, the modified flag stays as it is.
namespace pelvanto {

// The walks: each sets the selected flags, loads every object it takes into
// its kind's default record and makes it the document's current object; true
// when more than one object was taken.
bool selectAllObjects();
bool invertObjectSelection();
// which: 1 takes the hidden objects, 0 the locked ones; the others are
// deselected.
bool markFlaggedObjectsSelected(int which);

void cmdSelectAll();
void cmdInvertSelection();
void selectFlaggedObjects(int which);
inline void cmdSelectHidden() { selectFlaggedObjects(1); }
inline void cmdSelectLocked() { selectFlaggedObjects(0); }

}  // namespace pelvanto

namespace pelvanto {

// The object list's choice of entry `index` when nothing finer is installed:
// the object at that position (by the list's position rule) becomes the one
// selected object, the page entry selects nothing; the panel, the canvas and
// the clipboard commands follow.
void selectObjectAtListIndex(int index);

}  // namespace pelvanto
