#include "render/drawn_board.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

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

template <class F>
void withObjectAt(const LabelDocument& document, int kind, std::size_t index, F&& f) {
    int k = 0;
    forEachObjectList(document, [&](const auto& list) {
        if (k++ == kind && index < list.size()) f(list[index]);
    });
}

std::size_t textBytes(const BarcodeObject& o) {
    return o.barcodeData.size() * 2 + o.fontSizeText.size() + o.reservedText.size() + o.promptText.size() +
           o.groupSeparator.size() * o.barcodeData.size() + o.groupRule.size() + o.formula.size() +
           o.formatRule.size() + o.tailText4.size() + o.tailText5.size() + o.tailText6.size();
}

std::size_t textBytes(const TextObject& o) {
    return o.content.size() + o.fontSizeText.size() + o.serialPrefix.size() + o.serialSuffix.size() +
           o.serialGroupSeparator.size() * o.content.size() + o.serialGroupRule.size() + o.datePrefix.size() +
           o.dateSuffix.size() + o.reservedText.size() + o.timePrefix.size() + o.timeSuffix.size() +
           o.promptText.size() + o.inputPrefix.size() + o.inputSuffix.size() + o.reservedText3.size() +
           o.reservedText4.size() + o.dataGroupSeparator.size() * o.content.size() + o.dataGroupRule.size() +
           o.reservedText2.size() + o.formula.size() + o.tailText3.size() + o.tailText4.size() +
           o.tailText5.size() + o.tailText6.size();
}

std::size_t textBytes(const ParagraphObject& o) {
    return o.content.size() + o.fontSizeText.size() + o.reservedText.size() +
           o.groupSeparator.size() * o.content.size() + o.groupRule.size() + o.promptText.size() +
           o.reservedText2.size() + o.formula.size() + o.tailText3.size() + o.tailText4.size() +
           o.tailText5.size() + o.tailText6.size();
}

// Where an object can draw at most, in board pixels, without drawing it:
// its box and points, widened by its pen, by its own size and, for the
// kinds that write text, by every character it could write at a full em
// each (twice for a paragraph, whose lines stack). The whole board when
// that cannot be told.
template <class T>
PixelBox reachOf(const T& o, const DrawingSurface& board, const LabelPage& page, int32_t scrollX,
                 int32_t scrollY, float zoom) {
    double minX = std::min(o.x1, o.x2), maxX = std::max(o.x1, o.x2);
    double minY = std::min(o.y1, o.y2), maxY = std::max(o.y1, o.y2);
    if constexpr (kHasPoints<T>) {
        for (std::size_t i = 0; i + 1 < o.points.size(); i += 2) {
            minX = std::min<double>(minX, o.points[i]), maxX = std::max<double>(maxX, o.points[i]);
            minY = std::min<double>(minY, o.points[i + 1]), maxY = std::max<double>(maxY, o.points[i + 1]);
        }
    }
    constexpr double kLimit = 1e6;  // mm; beyond it the units no longer hold
    for (const double v : {minX, maxX, minY, maxY})
        if (!std::isfinite(v) || std::abs(v) > kLimit) return PixelBox::whole();
    if (!std::isfinite(zoom) || zoom <= 0 || zoom > 1000) return PixelBox::whole();
    const double pixelsPerMm = board.toPixelsX(100000) / 1000.0;
    const double a = board.toPixelsX(labelToSurface(minX, page.rulerMinX, scrollX, zoom));
    const double b = board.toPixelsX(labelToSurface(maxX, page.rulerMinX, scrollX, zoom));
    const double c = board.toPixelsY(labelToSurface(minY, page.rulerMinY, scrollY, zoom));
    const double d = board.toPixelsY(labelToSurface(maxY, page.rulerMinY, scrollY, zoom));
    double reach = std::max(b - a, d - c) + 8;
    if constexpr (requires { o.lineWidth; }) reach += std::abs(o.lineWidth) / 100.0 * zoom * pixelsPerMm * 2;
    if constexpr (requires { textBytes(o); }) {
        if (o.fontSize <= 0 || o.fontSize > 10000) return PixelBox::whole();
        const double em = o.fontSize * 25.4 / 72.0 * zoom * pixelsPerMm;
        const double factor = std::is_same_v<T, ParagraphObject> ? 2.0 : 1.0;
        reach += em * factor * (static_cast<double>(textBytes(o)) + 32);
    }
    auto clamp = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    return {clamp(a - reach), clamp(c - reach), clamp(b + reach), clamp(d + reach)};
}

PixelBox reachAt(const LabelDocument& document, int kind, std::size_t index, const DrawingSurface& board,
                 int32_t scrollX, int32_t scrollY, float zoom) {
    PixelBox box = PixelBox::whole();
    withObjectAt(document, kind, index,
                 [&](const auto& o) { box = reachOf(o, board, document.page, scrollX, scrollY, zoom); });
    return box;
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
        const PixelBox boardBox{0, 0, view_.width, view_.height};
        for (const DrawingStep& step : drawingOrder(document, 1, page.layerCount)) {
            // An object that cannot reach the board is not drawn; its reach
            // stands for its extent.
            const PixelBox reach = reachAt(document, step.kind, step.index, board, view_.scrollX,
                                           view_.scrollY, view_.objectZoom);
            if (!reach.intersects(boardBox)) {
                objects_[step.kind][step.index] = {reach, true};
                continue;
            }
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
        for (std::size_t i = now.size(); i < before.size(); ++i)
            damage.add(drawn[i].extent.clippedTo(view_.width, view_.height));
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (i < before.size()) {
                // The selection is shown by marks over the board, not on it.
                before[i].selected = now[i].selected;
                if (before[i] == now[i] && drawn[i].shown == isShown(now[i], layerCount)) continue;
                damage.add(drawn[i].extent.clippedTo(view_.width, view_.height));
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
            const PixelBox reach = reachAt(document, change.kind, change.index, board, view_.scrollX,
                                           view_.scrollY, view_.objectZoom);
            if (!reach.intersects(PixelBox{0, 0, view_.width, view_.height})) {
                changedExtents[c] = reach;
                continue;
            }
            measure.setState(objectStart);
            drawObjectAt(measure, document, {0, change.kind, change.index}, view_.scrollX, view_.scrollY,
                         view_.objectZoom, page.rulerMinX, page.rulerMinY);
            changedExtents[c] = measure.takeExtent();
            damage.add(changedExtents[c].clippedTo(view_.width, view_.height));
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
