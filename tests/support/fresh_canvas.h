#pragma once
// The label drawn afresh on boards of a design canvas's size, at its scroll
// positions and zoom, with the selection marks (a selected guide line's
// mark included): what the canvas must show.
#include <QImage>

#include "canvas/design_canvas.h"
#include "canvas/guide_line_mark.h"
#include "render/label_view.h"
#include "surface/painter_surface.h"

namespace pelvanto::test {

inline QImage freshCanvasDrawing(DesignCanvas& canvas) {
    PainterSurface board(canvas.width(), canvas.height()), back(canvas.width(), canvas.height());
    board.setBackgroundColour(canvas.canvasBoard().state().backgroundColour);
    back.setBackgroundColour(canvas.backBuffer().state().backgroundColour);
    board.clear();
    DesignView& view = designView();
    DrawingSurface* shownBoard = view.canvas;
    DrawingSurface* shownBack = view.backBuffer;
    view.canvas = &board;
    view.backBuffer = &back;
    redrawDesignCanvas();
    view.canvas = shownBoard;
    view.backBuffer = shownBack;
    drawSelectedGuideLineMark(board, canvas.controller().frame());
    return board.image().convertToFormat(QImage::Format_RGB32);
}

}  // namespace pelvanto::test
