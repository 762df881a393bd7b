// Moving the current object, or every selected object, by a drag: feedback
// frames of dotted, inverted outlines composed over the transfer board, and
// the final move written into the objects and their kinds' default records.
// A final move by no offset writes nothing. Locked objects never move.
// Nothing here repaints or records undo; a move names the objects it wrote.
#pragma once

#include <cstdint>

#include "canvas/drag_outline.h"
#include "core/changed_objects.h"

namespace pelvanto {

// (sx, sy) the drag start, (dx, dy) the drag point; the offset is
// drag point - start. The pointer point is not drawn (no second outline).
ChangedObjects dragMoveObject(DragBoards boards, const CanvasFrame& frame, int32_t typeCode, int32_t index,
                              int32_t sx, int32_t sy, int32_t dx, int32_t dy, bool final);
ChangedObjects dragMoveSelection(DragBoards boards, const CanvasFrame& frame, int32_t sx, int32_t sy,
                                 int32_t dx, int32_t dy, bool final);

}  // namespace pelvanto
