#pragma once
// The undo history: snapshots of the current document, oldest first, with
// the position of the snapshot the document matches. A snapshot shares with
// the one before it what the edit left alone (document_snapshot.h).
// Recording after an undo drops the snapshots ahead; there are no branches.
#include <cstddef>
#include <cstdint>

#include "core/changed_objects.h"
#include "core/document_records.h"
#include "core/document_snapshot.h"

namespace pelvanto {

// The deep copy and the deep free of a document. A document is a value, so
// these are a copy and a reset; they exist so that flows read as they do.
LabelDocument copyLabelDocument(const LabelDocument& source);
void freeLabelDocument(LabelDocument& document);

// What the history holds beyond the document's oldest snapshot when the
// undo depth is 0 ("no limit"): the oldest steps are dropped past it, one
// step back always kept. With a depth, the history keeps the steps undo can
// reach and no more.
inline constexpr std::size_t kUndoMemoryBudgetBytes = std::size_t{256} << 20;

// Records a copy of the current document after an edit and marks it
// modified. With undo switched off (`closeunre`) nothing is recorded, but the
// document is still marked modified, so no flow drops the edit unasked. A
// document holding what the last recording holds (selection, current kind and
// the file last saved to aside: a window opened and left) is no step and
// marks nothing modified.
void pushUndoSnapshot();
// The same after an edit that names the objects it changed since the last
// recording (changed_objects.h says what it must name): the others are
// checked for their outline only, so recording costs little more than the
// objects named.
void pushUndoSnapshot(const ChangedObjects& changed);
// The same with a snapshot of the current document the caller took (against
// one that held every edit since the last recording).
void pushUndoSnapshot(DocumentSnapshot taken);

// Undo (-1) or Redo (+1): replaces the current document with a copy of the
// snapshot one step back or forward, within the undo depth (`ondotim`,
// measured from the newest snapshot; 0 = no limit), rebuilds the object
// list, redraws and shows the panel of the current entry. An undo selects
// what the undone edit changed (what was selected when it was recorded, and
// the objects it replaced or removed); a redo, or an undo of a step that
// changed no object, restores the selection recorded with the snapshot (a
// guide line included), and the views hear of it last (Changed::Selection).
// A step beyond the depth, or any step while the history is empty, does
// nothing.
void stepUndoHistory(int32_t step);

// The Undo menu item.
void undoLastEdit();

// At start-up: clears the modified flag, empties the current document's
// objects and the history. The position and the commands are left alone.
void clearUndoHistory();

// After a flow replaced the whole document: the document becomes the only
// snapshot, not modified, Undo and Redo disabled.
void restartUndoHistory();

}  // namespace pelvanto
