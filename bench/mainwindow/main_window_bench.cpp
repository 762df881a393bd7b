// The designer's start-up to the first painted canvas (start window wait
// off), and a full repaint of the design canvas with a 200-object label at
// zoom 1. Targets: start-up under 500 ms, repaint under 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>

#include "core/object_list.h"
#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/zoom_box.h"
#include "render/label_view.h"

namespace pelvanto {
namespace {

// Notices the canvas's first paint.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

void freshProgram() {
    resetProgram();
    resetCommandTable();
}

void BM_StartUpToFirstPaintedCanvas(benchmark::State& state) {
    for (auto _ : state) {
        freshProgram();
        std::unique_ptr<MainWindow> window = startDesigner({});
        PaintWatch watch;
        window->canvas()->installEventFilter(&watch);
        QElapsedTimer guard;
        guard.start();
        while (!watch.painted && guard.elapsed() < 5000) QApplication::processEvents();
        if (!watch.painted) state.SkipWithError("the canvas was never painted");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedCanvas)->Unit(benchmark::kMillisecond)->Iterations(10);

template <class T> T& place(std::vector<T>& list, int i, int layer) {
    T& o = list.emplace_back();
    o.name = "o" + std::to_string(i);
    o.x1 = static_cast<float>((i % 10) * 19);
    o.y1 = static_cast<float>((i / 10) * 7);
    o.x2 = o.x1 + 17;
    o.y2 = o.y1 + 6;
    o.layer = o.sequenceNumber = layer;
    return o;
}

// 200 objects on a 200 x 150 mm label: barcodes, texts, paragraphs, lines,
// rectangles and circles in turn.
void load200ObjectLabel() {
    LabelDocument& d = program().currentDocument;
    d.page.labelWidth = "200.00";
    d.page.labelHeight = "150.00";
    d.page.labelColour = kWhite;
    d.page.fillPattern = 1;
    d.page.showBackground = true;
    for (int i = 0; i < 200; ++i) {
        const int layer = i + 1;
        switch (i % 6) {
        case 0: {
            auto& b = place(d.barcodes, i, layer);
            b.symbology = Symbology::Code128B;
            b.barcodeData = "PV" + std::to_string(100000 + i);
            b.showText = true;
            b.fontName = "DejaVu Sans";
            b.fontSize = 6;
            b.backgroundColour = kWhite;
            b.magnification = "1.00";
            b.wideNarrowRatio = "3.0";
            b.dataField = -1;
            break;
        }
        case 1: {
            auto& t = place(d.texts, i, layer);
            t.content = "Text " + std::to_string(i);
            t.fontName = "DejaVu Sans";
            t.fontSize = 8;
            t.backgroundColour = kNoColour;
            t.dataField = -1;
            break;
        }
        case 2: {
            auto& p = place(d.paragraphs, i, layer);
            p.content = "A paragraph that wraps 段落文字";
            p.fontName = "DejaVu Sans";
            p.fontSize = 6;
            p.backgroundColour = kNoColour;
            p.dataField = -1;
            break;
        }
        case 3: place(d.lines, i, layer).lineWidth = 20; break;
        case 4: place(d.rectangles, i, layer).fillColour = kNoColour; break;
        default: {
            auto& c = place(d.circles, i, layer);
            c.fillColour = 0x00ff00;
            c.fillPattern = 1;
            break;
        }
        }
    }
    d.page.layerCount = 200;
    refreshObjectList(1, 200, true);
}

void BM_RepaintDesignCanvas200Objects(benchmark::State& state) {
    freshProgram();
    std::unique_ptr<MainWindow> window = startDesigner({});
    window->resize(1280, 800);
    QApplication::processEvents();
    load200ObjectLabel();
    window->zoomBox().setZoom(100);
    QApplication::processEvents();
    for (auto _ : state) redrawDesignCanvas();
    window.reset();
}
BENCHMARK(BM_RepaintDesignCanvas200Objects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("PELVANTO_SPLASH_MS", "0", 0);
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
