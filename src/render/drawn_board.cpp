#include "render/drawn_board.h"

#include <algorithm>

#include "render/label_page.h"
#include "render/layer_drawing.h"

namespace pelvanto {

namespace {

// f(kind, drawn list, current list) for the thirteen object lists.
template <class F>
void forEachListPair(LabelDocument& drawn, const LabelDocument& now, F&& f) {
    f(0, drawn.barcodes, now.barcodes);
    f(1, drawn.lines, now.lines);
    f(2, drawn.curves, now.curves);
    f(3, drawn.circles, now.circles);
    f(4, drawn.rectangles, now.rectangles);
    f(5, drawn.diamonds, now.diamonds);
    f(6, drawn.polygons, now.polygons);
    f(7, drawn.filledRectangles, now.filledRectangles);
    f(8, drawn.paragraphs, now.paragraphs);
    f(9, drawn.texts, now.texts);
    f(10, drawn.pictures, now.pictures);
    f(11, drawn.dataSources, now.dataSources);
    f(12, drawn.rfids, now.rfids);
}

template <class T>
bool isShown(const T& o, int32_t layerCount) {
    return !o.hidden && o.layer >= 1 && o.layer <= layerCount;
}

// Everything of the page but the layer count, which only decides which
// objects are drawn (and is followed object by object).
bool samePage(const LabelPage& a, const LabelPage& b) {
    LabelPage c = a;
    c.layerCount = b.layerCount;
    return c == b;
}

}  // namespace

DrawnBoard::DrawnBoard() = default;
DrawnBoard::~DrawnBoard() = default;

void DrawnBoard::forget() { valid_ = false; }

SurfaceState DrawnBoard::startState() const {
    SurfaceState s;
    s.backgroundColour = view_.background;
    return s;
}

DrawingSurface& DrawnBoard::update(DrawingSurface& model, int width, int height,
                                   const LabelDocument& document, const ProgramSettings& settings,
                                   int32_t scrollX, int32_t scrollY, float pageZoom, float objectZoom,
                                   float guideZoom) {
    const View view{width,
                    height,
                    model.toPixelsX(254000),
                    model.state().backgroundColour,
                    scrollX,
                    scrollY,
                    pageZoom,
                    objectZoom,
                    guideZoom};
    if (!board_ || !(view == view_)) {
        board_ = model.createScratchBoard();
        view_ = view;
        board_->setBackgroundColour(view.background);
        board_->resize(width, height);
        valid_ = false;
    }
    const bool same = valid_ && samePage(drawn_.page, document.page) &&
                      drawn_.guideLines == document.guideLines && settings_ == settings;
    if (!same || !drawChanges(document, settings)) drawWhole(document, settings);
    return *board_;
}

void DrawnBoard::drawWhole(const LabelDocument& document, const ProgramSettings& settings) {
    DrawingSurface& board = *board_;
    const LabelPage& page = document.page;
    board.clearClip();
    board.setState(startState());
    drawLabelPage(board, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
    const SurfaceState objectStart = board.state();
    for (auto& list : objects_) list.clear();
    forEachObjectList(document,
                      [&, kind = 0](const auto& list) mutable { objects_[kind++].resize(list.size()); });
    {
        ExtentSurface surface(board, false);
        for (const DrawingStep& step : drawingOrder(document, 1, page.layerCount)) {
            surface.setState(objectStart);
            drawObjectAt(surface, document, step, view_.scrollX, view_.scrollY, view_.objectZoom,
                         page.rulerMinX, page.rulerMinY);
            objects_[step.kind][step.index] = {surface.takeExtent(), true};
        }
    }
    board.setState(objectStart);
    drawGuideLines(board, document, view_.scrollX, view_.scrollY, view_.guideZoom, page.rulerMinX,
                   page.rulerMinY);
    drawn_ = document;
    settings_ = settings;
    valid_ = true;
    lastDamage_ = PixelBox{0, 0, view_.width, view_.height};
}

bool DrawnBoard::drawChanges(const LabelDocument& document, const ProgramSettings& settings) {
    DrawingSurface& board = *board_;
    const LabelPage& page = document.page;
    const int32_t layerCount = page.layerCount;
    board.clearClip();
    board.setState(startState());

    // The changed objects: their old extents, and where they would draw now
    // (measured without touching the board).
    struct Change {
        int kind;
        std::size_t index;
        bool shown;
    };
    std::vector<Change> changes;
    PixelBox damage;
    std::size_t total = 0;
    forEachListPair(drawn_, document, [&](int kind, auto& before, const auto& now) {
        total += now.size();
        std::vector<Drawn>& drawn = objects_[kind];
        for (std::size_t i = now.size(); i < before.size(); ++i) damage.add(drawn[i].extent);
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (i < before.size()) {
                // The selection is shown by marks over the board, not on it.
                before[i].selected = now[i].selected;
                if (before[i] == now[i] && drawn[i].shown == isShown(now[i], layerCount)) continue;
                damage.add(drawn[i].extent);
            }
            changes.push_back({kind, i, isShown(now[i], layerCount)});
        }
    });
    // Many changes cost less drawn once than measured and drawn.
    if (changes.size() > 64 && changes.size() * 4 > total) return false;

    // The page as the objects find it: its drawing leaves the same state
    // whether it clears the whole board or only a part.
    {
        ExtentSurface probe(board, true);
        drawLabelPage(probe, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
    }
    const SurfaceState objectStart = board.state();

    std::vector<PixelBox> changedExtents(changes.size());
    {
        ExtentSurface measure(board, true);
        for (std::size_t c = 0; c < changes.size(); ++c) {
            const Change& change = changes[c];
            if (!change.shown) continue;
            measure.setState(objectStart);
            drawObjectAt(measure, document, {0, change.kind, change.index}, view_.scrollX, view_.scrollY,
                         view_.objectZoom, page.rulerMinX, page.rulerMinY);
            changedExtents[c] = measure.takeExtent();
            damage.add(changedExtents[c]);
        }
    }
    board.setState(startState());

    // The objects' records and extents follow the document.
    forEachListPair(drawn_, document, [&](int kind, auto& before, const auto& now) {
        before.resize(now.size());
        objects_[kind].resize(now.size());
    });
    for (std::size_t c = 0; c < changes.size(); ++c) {
        const Change& change = changes[c];
        forEachListPair(drawn_, document, [&](int kind, auto& before, const auto& now) {
            if (kind == change.kind) before[change.index] = now[change.index];
        });
        objects_[change.kind][change.index] = {changedExtents[c], change.shown};
    }
    drawn_.page = page;

    const PixelBox part = damage.clippedTo(view_.width, view_.height);
    lastDamage_ = part;
    if (part.empty()) return true;

    {
        // Clipped to the damaged part, where the page's clear paints too.
        ExtentSurface surface(board, false, part);
        drawLabelPage(surface, page, settings, view_.scrollX, view_.scrollY, view_.pageZoom);
        for (const DrawingStep& step : drawingOrder(document, 1, layerCount)) {
            Drawn& d = objects_[step.kind][step.index];
            if (!d.extent.intersects(part)) continue;
            surface.setState(objectStart);
            drawObjectAt(surface, document, step, view_.scrollX, view_.scrollY, view_.objectZoom,
                         page.rulerMinX, page.rulerMinY);
        }
        surface.setState(objectStart);
        drawGuideLines(surface, document, view_.scrollX, view_.scrollY, view_.guideZoom, page.rulerMinX,
                       page.rulerMinY);
    }
    board.clearClip();
    return true;
}

}  // namespace pelvanto
