#pragma once
// The position bar of the status area: the left and top boxes show where the
// current object's box begins (mm, two decimals); a commit moves the object
// from where it lies to the typed value, in whole canvas units at the
// current zoom.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

// A label coordinate in millimetres on the canvas, in hundredths of a
// millimetre at the zoom: (mm + |origin| - scroll) x zoom percent.
float labelToScreen(float mm, float origin, float scroll, float zoomPercent);

struct PositionBoxCommit {
    std::string text;           // the box's text, reformatted with two decimals
    std::optional<int> offset;  // canvas units to move by; none without a remembered value
};

// Commit of one box: its text, its tag (the value from before the edit,
// empty when none: no edit is open) and the canvas conversion of its axis.
// `from` is where the selection's edge lies; the move goes from there to
// the typed value, else from the tag's value.
PositionBoxCommit commitPositionBox(const std::string& text, const std::string& tag, float origin,
                                    float scroll, float zoomPercent, std::optional<float> from = {});

// The smaller corner x and y of the current object (the document's current
// kind and currentObjectIndex), if there is one.
struct Corner {
    float x, y;
};
std::optional<Corner> currentObjectCorner();

// Moves the one selected object (objectSelected 1, no multiple selection)
// by whole canvas units at the zoom, unless it is locked; then redraws and
// takes an undo snapshot (also for a locked object). Otherwise nothing.
void nudgeSelection(int32_t dx, int32_t dy, float zoomPercent);

}  // namespace pelvanto
