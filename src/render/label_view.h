// The label view repaint: the whole label into the design canvas's back
// buffer, the back buffer onto the visible canvas in one copy, and the
// selection marks on top (never into the back buffer). The canvas widget
// calls these routines over its boards.
#pragma once

#include <cstdint>
#include <functional>

#include "core/changed_objects.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

// The design view's boards and controls, registered by the main window: the
// visible canvas 标签设计画板, its back buffer 设计模拟画板, the positions of
// the scroll bars 横向滚动条1 and 纵向滚动条1 (whole mm) and the zoom (the
// number in the zoom box's tag divided by 100).
struct DesignView {
    DrawingSurface* canvas = nullptr;
    DrawingSurface* backBuffer = nullptr;
    std::function<int32_t()> scrollX;
    std::function<int32_t()> scrollY;
    std::function<float()> zoom;
    // A redraw was asked for and not yet made (see markDesignCanvasStale).
    bool stale = false;
    // While stale: whether every request named what it changed, and the
    // objects they named.
    bool staleNamed = false;
    ChangedObjects staleObjects;
};
DesignView& designView();

// Repaints unless redraws are suppressed; gives the focus to the canvas.
void redrawLabelView(DrawingSurface& canvas, DrawingSurface& backBuffer, int32_t scrollX, int32_t scrollY,
                     float zoom);

// The same repaint on the registered design view, also while redraws are
// suppressed, without moving the focus; the zoom is read before each step.
void redrawDesignCanvas();
// The same after an edit that names the objects it changed since the last
// repaint (changed_objects.h): the others are checked for their place only.
// A repaint asked for and not yet made looks at every object.
void redrawDesignCanvas(const ChangedObjects& changed);
// The same after an edit that left no object selected (a delete of the
// whole selection): the walk over every object for the selected ones, whose
// marks go on top, is not made.
void redrawDesignCanvasUnselected(const ChangedObjects& changed);

// Asks for that repaint without making it: the canvas makes it once, when it
// is next painted or its boards are next read, so the many requests of a
// window laying itself out draw the label once.
void markDesignCanvasStale();
// The same after an edit that names the objects it changed (changed_objects.h):
// the requests made before the repaint add up, and the repaint looks at the
// objects they named in full and at the others for their place only, unless
// one request named nothing. Objects named erased are taken as such only
// when their request is the only one the repaint follows.
void markDesignCanvasStale(const ChangedObjects& changed);

// Makes the repaint asked for by markDesignCanvasStale, if one is pending
// (looking at every object unless each request named what it changed).
void redrawStaleDesignCanvas();

}  // namespace pelvanto
