// The gesture state that the press, the pointer movement and the release
// hand on to each other, with the values each one sets (see the controller).
// Positions are canvas units unless said otherwise.
#pragma once

#include <cstdint>

#include "canvas/canvas_view.h"

namespace pelvanto {

struct CanvasState {
    bool mouseButtonDown = false;        // a left press on the canvas is in progress
    bool pointEntryActive = false;       // the points of a curve or polygon are being placed
    bool objectHit = false;              // the last object hit test found an object
    bool objectDragging = false;         // the press fell on the selection: the drag moves it
    bool handleUnderPointer = false;     // a handle of the selected object lies under the pointer
    int32_t hoverHandle = 0;             // which: 0 none, 1..9 (see handle_hover.h)
    bool guideLineUnderPointer = false;  // the pointer lies on a selected guide line
    CanvasCursor hoverCursor = CanvasCursor::Arrow;
    float pointerProportion = 1.0f;  // height / width of the object whose handle is under the pointer
    bool draggingNewHorizontalGuide = false;
    bool draggingNewVerticalGuide = false;
    bool pictureFilePending = false;  // the press began a picture object; its file is still to be asked for
    int32_t dragStartX = 0, dragStartY = 0;
    int32_t dragCurrentX = 0, dragCurrentY = 0;
    int lastPointerKeyState = 0;
    int objectListKeyState = 0;   // key state of the last press on the object list
    bool pointerOutside = false;  // a drag has left the canvas (the implicit grab still feeds it)
};

}  // namespace pelvanto
