// The designer's start-up to the first painted canvas (start window wait
// off), a full repaint of the design canvas with a 200-object label at
// zoom 1, and opening a 1,000-object label file up to the first paint of the
// canvas. Targets: start-up under 500 ms, repaint under 16 ms, open under
// 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "files/label_file_writer.h"
#include "mainwindow/command_table.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/zoom_box.h"
#include "platform/prompts.h"
#include "render/label_view.h"
#include "windows/window_definition.h"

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
    // Start-up makes its new label without waiting in the new-label wizard.
    setModalWindowDriver([](QWidget& modal) { modal.close(); });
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

// Objects stand in rows of `columns`.
int columns = 10;

template <class T>
T& place(std::vector<T>& list, int i, int layer) {
    T& o = list.emplace_back();
    o.name = "o" + std::to_string(i);
    o.x1 = static_cast<float>((i % columns) * 19);
    o.y1 = static_cast<float>((i / columns) * 7);
    o.x2 = o.x1 + 17;
    o.y2 = o.y1 + 6;
    o.layer = o.sequenceNumber = layer;
    return o;
}

// `count` objects in rows of `columns` on a label of the size given:
// barcodes, texts, paragraphs, lines, rectangles and circles in turn.
void fillLabel(LabelDocument& d, int count, const char* width, const char* height) {
    d.page.labelWidth = width;
    d.page.labelHeight = height;
    d.page.labelColour = kWhite;
    d.page.fillPattern = 1;
    d.page.showBackground = true;
    for (int i = 0; i < count; ++i) {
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
            case 3:
                place(d.lines, i, layer).lineWidth = 20;
                break;
            case 4:
                place(d.rectangles, i, layer).fillColour = kNoColour;
                break;
            default: {
                auto& c = place(d.circles, i, layer);
                c.fillColour = 0x00ff00;
                c.fillPattern = 1;
                break;
            }
        }
    }
    d.page.layerCount = count;
}

// 200 objects on a 200 x 150 mm label.
void load200ObjectLabel() {
    columns = 10;
    fillLabel(program().currentDocument, 200, "200.00", "150.00");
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

// Opens a label file of 1,000 objects (25 to a row, 480 x 300 mm) and waits
// for the canvas to be painted with it.
void BM_OpenAndFirstPaint1000ObjectLabel(benchmark::State& state) {
    freshProgram();
    ScriptedPrompts prompts;
    PromptsGuard promptsGuard(prompts);
    LabelDocument label;
    initNewLabelDocument(label);
    columns = 25;
    fillLabel(label, 1000, "480.00", "300.00");
    // Two copies in turn: opening the label that is already open does nothing.
    const std::string base = "/tmp/pelvanto-bench-1000-" + std::to_string(::getpid());
    const std::string paths[] = {base + "-a.kvx", base + "-b.kvx"};
    for (const std::string& path : paths)
        if (!writeLabelFile(label, path)) {
            state.SkipWithError("the label could not be written");
            return;
        }
    int turn = 0;
    std::unique_ptr<MainWindow> window = startDesigner({});
    window->showNormal();
    window->resize(1280, 800);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    PaintWatch watch;
    window->canvas()->installEventFilter(&watch);
    for (auto _ : state) {
        watch.painted = false;
        openLabelByPath(paths[turn++ % 2]);
        // The paint the open asked for, at once.
        window->canvas()->repaint();
        QElapsedTimer guard;
        guard.start();
        while (!watch.painted && guard.elapsed() < 5000) QApplication::processEvents();
        if (!watch.painted) state.SkipWithError("the canvas was never painted");
        if (program().currentDocument.barcodes.empty()) state.SkipWithError("the label was not opened");
    }
    window.reset();
    for (const std::string& path : paths) std::remove(path.c_str());
}
BENCHMARK(BM_OpenAndFirstPaint1000ObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace pelvanto
