// The canvas's per-event costs: one drag-feedback frame (the outline over
// the press-time snapshot) on a 200-object label, for one object and for all
// of them selected, and the press's hit test among 1,000 objects.
// Targets: a drag step under 4 ms, a hit test under 0.1 ms.
#include <benchmark/benchmark.h>

#include "canvas/canvas_state.h"
#include "canvas/drag_move.h"
#include "canvas/hit_tests.h"
#include "core/new_document.h"
#include "core/program.h"
#include "render/label_view.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// n objects of four kinds in a grid over a 90 x 55 mm label, one layer each.
void makeLabel(int n, bool selected) {
    resetProgram();
    LabelDocument& d = program().currentDocument;
    initNewLabelDocument(d);
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>(i % 20) * 4.5f, y = static_cast<float>(i / 20 % 11) * 5.0f;
        auto place = [&](auto& o) {
            o.x1 = x, o.y1 = y, o.x2 = x + 4, o.y2 = y + 4.5f;
            o.width = 4, o.height = 4.5f;
            o.layer = o.sequenceNumber = i + 1;
            o.selected = selected;
        };
        switch (i % 4) {
            case 0:
                place(d.rectangles.emplace_back());
                break;
            case 1:
                place(d.circles.emplace_back());
                break;
            case 2:
                place(d.lines.emplace_back());
                break;
            default: {
                PolygonObject& p = d.polygons.emplace_back();
                place(p);
                p.points = {x, y, x + 4, y, x + 2, y + 4.5f};
            }
        }
    }
    d.page.layerCount = n;
    program().currentDocument.currentType = ObjectType::Rectangle;
    program().currentObjectIndex = 1;
}

struct Boards {
    PainterSurface canvas{900, 700}, transfer{900, 700}, back{900, 700};
    DragBoards drag() { return {canvas, transfer, back}; }
};

const CanvasFrame kFrame{-100, -100, 90, 90, 100};

void BM_DragStepOneObject(benchmark::State& state) {
    makeLabel(200, false);
    Boards b;
    int step = 0;
    for (auto _ : state) {
        dragMoveObject(b.drag(), kFrame, ObjectType::Rectangle, 1, 1000, 1000, 1000 + step, 1000 + step / 2,
                       false);
        step = (step + 7) % 3000;
    }
    benchmark::DoNotOptimize(b.canvas.image().constBits());
}
BENCHMARK(BM_DragStepOneObject)->Unit(benchmark::kMillisecond);

void BM_DragStepWholeSelection(benchmark::State& state) {
    makeLabel(200, true);
    Boards b;
    int step = 0;
    for (auto _ : state) {
        dragMoveSelection(b.drag(), kFrame, 1000, 1000, 1000 + step, 1000 + step / 2, false);
        step = (step + 7) % 3000;
    }
    benchmark::DoNotOptimize(b.canvas.image().constBits());
}
BENCHMARK(BM_DragStepWholeSelection)->Unit(benchmark::kMillisecond);

void BM_HitTestAmongThousand(benchmark::State& state) {
    makeLabel(1000, false);
    CanvasState canvasState;
    int i = 0;
    for (auto _ : state) {
        // Points over the grid and beside it, so hits and misses both run.
        benchmark::DoNotOptimize(
            hitTestObjects(canvasState, kFrame, 1000 + (i * 37) % 9500, 1000 + (i * 53) % 6000));
        ++i;
    }
}
BENCHMARK(BM_HitTestAmongThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelvanto
