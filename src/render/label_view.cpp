#include "render/label_view.h"

#include <utility>

#include "core/program.h"
#include "render/drawn_board.h"
#include "render/selection_marks.h"

namespace pelvanto {

namespace {

// The drawn board of the design view, kept between repaints.
DrawnBoard& keptBoard() {
    static DrawnBoard board;
    return board;
}

// Steps 2 to 7 of a repaint; zoom is asked afresh before each step. The
// page, the objects and the guide lines come from the kept board, which
// redraws only what changed since the last repaint.
void repaint(DrawingSurface& canvas, DrawingSurface& backBuffer, int32_t scrollX, int32_t scrollY,
             const std::function<float()>& zoom, const ChangedObjects* changed = nullptr,
             bool noneSelected = false) {
    Program& p = program();
    backBuffer.resize(canvas.pixelWidth(), canvas.pixelHeight());
    const float pageZoom = zoom();
    const float objectZoom = zoom();
    const float guideZoom = zoom();
    DrawingSurface& drawn =
        keptBoard().update(backBuffer, backBuffer.pixelWidth(), backBuffer.pixelHeight(), p.currentDocument,
                           p.systemSettings, scrollX, scrollY, pageZoom, objectZoom, guideZoom, changed);
    drawn.copyTo(backBuffer);
    backBuffer.copyTo(canvas);
    if (noneSelected)
        drawNoSelectionMarks(canvas, scrollX, scrollY, zoom());
    else
        drawSelectionMarks(canvas, scrollX, scrollY, zoom(), p.objectSelected);
}

}  // namespace

DesignView& designView() {
    static DesignView view;
    return view;
}

namespace {
// The boards belong to the windows of one program; a fresh program has none.
[[maybe_unused]] const bool kViewResets = (addProgramResetHook([] {
                                               designView() = DesignView{};
                                               keptBoard().forget();
                                           }),
                                           true);
}  // namespace

void redrawLabelView(DrawingSurface& canvas, DrawingSurface& backBuffer, int32_t scrollX, int32_t scrollY,
                     float zoom) {
    Program& p = program();
    if (p.suppressRedraw) return;
    repaint(canvas, backBuffer, scrollX, scrollY, [zoom] { return zoom; });
    if (p.hooks.focusDesignCanvas) p.hooks.focusDesignCanvas();
}

namespace {

// Adds the objects one more request named to those named before. An erased
// object's place is one in its list just before its own edit, so it is told
// only when that edit is all the repaint follows: added up, the places
// erased are only named (which makes a list whose length changed looked at
// whole).
void addRequest(ChangedObjects& named, const ChangedObjects& more) {
    named.insert(named.end(), more.begin(), more.end());
    for (ChangedObject& c : named) c.erased = false;
}

// changed: what the request names (nullptr: it names nothing, so every
// object is looked at); `alone`: it adds nothing to a repaint left pending;
// `noneSelected`: no object is selected now.
void redrawRegisteredView(const ChangedObjects* changed, bool alone = false, bool noneSelected = false) {
    DesignView& view = designView();
    if (view.canvas == nullptr || view.backBuffer == nullptr) return;
    // A repaint left pending may follow changes nobody named; those named
    // are looked at with the ones named now.
    ChangedObjects pending;
    if (view.stale) {
        if (view.staleNamed && changed != nullptr) {
            pending = std::move(view.staleObjects);
            if (!alone) addRequest(pending, *changed);
            changed = &pending;
        } else {
            changed = nullptr;
        }
    }
    view.stale = view.staleNamed = false;
    view.staleObjects.clear();
    const int32_t scrollX = view.scrollX ? view.scrollX() : 0;
    const int32_t scrollY = view.scrollY ? view.scrollY() : 0;
    const std::function<float()> zoom = view.zoom ? view.zoom : std::function<float()>([] { return 1.0f; });
    repaint(*view.canvas, *view.backBuffer, scrollX, scrollY, zoom, changed, noneSelected);
}

}  // namespace

void redrawDesignCanvas() { redrawRegisteredView(nullptr); }

void redrawDesignCanvas(const ChangedObjects& changed) { redrawRegisteredView(&changed); }

void redrawDesignCanvasUnselected(const ChangedObjects& changed) {
    redrawRegisteredView(&changed, false, true);
}

void markDesignCanvasStale() {
    DesignView& view = designView();
    view.stale = true;
    view.staleNamed = false;
    view.staleObjects.clear();
}

void markDesignCanvasStale(const ChangedObjects& changed) {
    DesignView& view = designView();
    if (!view.stale) {
        view.stale = view.staleNamed = true;
        view.staleObjects = changed;
    } else if (view.staleNamed) {
        addRequest(view.staleObjects, changed);
    }
}

void redrawStaleDesignCanvas() {
    static const ChangedObjects nothingMore;
    if (designView().stale) redrawRegisteredView(&nothingMore, true);
}

}  // namespace pelvanto
