#pragma once
// Room for a control that needs more: the control grows, the controls after
// it in its container move along (those reaching across the place it grows
// at grow with it), and each container that then runs short grows the same
// way in its own container, up to the window. A tab page grows with its tab
// control. A container that is neither a defined control, a tab page nor a
// window (a panel placed by code) never grows: room is made in it only as
// far as its free margin allows.
#include <QWidget>

namespace pelvanto {

// A container placed by code that may still grow as a defined control does
// (a panel built into a board).
inline constexpr const char* kMayGrowProperty = "pvMayGrow";
// An area that gives room instead of moving along (the design area beside a
// dock): it gets narrower from its left edge, and what stands after it stays.
inline constexpr const char* kGivesRoomProperty = "pvGivesRoom";

// Makes `control` wider (Qt::Horizontal) or taller (Qt::Vertical) by
// `extra` pixels; false, changing nothing, when the room cannot be made.
bool makeRoom(QWidget& control, Qt::Orientation orientation, int extra);

// After a window's captions are fitted: in every frame and page grown past
// its design, a row of boxes that spanned it at design (its last box lined
// up with the far edge) shares the room left after it between its boxes,
// the controls of the other rows moving along in columns. Done once the
// room is made, so that the boxes take no room a caption needed.
void spreadGrownRows(QWidget& window);

// A frame, board, group or tab control: a control that other controls stand in.
bool isFrame(const QWidget& w);

}  // namespace pelvanto
