// The designer's start-up to the first paint of the canvas that shows the
// label (start window wait off), a full repaint of the design canvas with a 200-object label at
// zoom 1, and opening a 1,000-object label file up to the first paint of the
// canvas. Targets: start-up under 500 ms, repaint under 16 ms, open under
// 50 ms.
//
// Large labels: opening a 20,000-object label (under 300 ms) and a
// 200,000-object one (under 3 s) up to the first paint; the designer started
// with a 1,000- and a 20,000-object label up to the paint that shows it (the larger
// under 1.5 times the smaller, also with the 20,000 stacked on one spot); a nudge, select all, undo, redo,
// delete and a drag's release at 20,000 and at 100,000 objects, a drag step, the drag's release and a nudge
// on a 1,000-object label (under 16 ms of processor time each), each up to the canvas painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "canvas/canvas_events.h"
#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"
#include "files/label_file_writer.h"
#include "mainwindow/command_table.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_startup.h"
#include "mainwindow/zoom_box.h"
#include "platform/process_info.h"
#include "platform/prompts.h"
#include "render/label_view.h"
#include "support/counted_timing.h"
#include "surface/drawing_surface.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Notices a paint of the widget it watches.
class PaintWatch : public QObject {
  public:
    bool painted = false;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The designer's program folder for the benchmarks: the one they are given
// (its libraries, packs and login file, linked) with settings of its own in
// which the new-label wizard is not shown at start, so a start makes its new
// label at once, as for a user who ticked "do not show again"; a wizard left
// at the first start leaves no label.
void useOwnProgramFolder() {
    static QTemporaryDir folder;
    static bool done = false;
    if (done) return;
    done = true;
    const QDir given(QString::fromStdString(programFolder()));
    for (const QString& name : given.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name != "Pvsystem.ini") QFile::link(given.filePath(name), folder.filePath(name));
    QFile settings(folder.filePath("Pvsystem.ini"));
    if (settings.open(QIODevice::WriteOnly)) settings.write("[Shownew]\nisshow=1\n");
    settings.close();
    setenv("PELVANTO_HOME", folder.path().toUtf8().constData(), 1);
}

void freshProgram() {
    useOwnProgramFolder();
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
        while (!(watch.painted && !designView().stale) && guard.elapsed() < 5000)
            QApplication::processEvents();
        if (!watch.painted || designView().stale) state.SkipWithError("the canvas was never painted");
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstPaintedCanvas)->Unit(benchmark::kMillisecond)->Iterations(10);

// Objects stand in rows of `columns`, or all on one spot when `stacked`.
int columns = 10;
bool stacked = false;

template <class T>
T& place(std::vector<T>& list, int i, int layer) {
    T& o = list.emplace_back();
    o.name = "o" + std::to_string(i);
    o.x1 = stacked ? 20.0f : static_cast<float>((i % columns) * 19);
    o.y1 = stacked ? 20.0f : static_cast<float>((i / columns) * 7);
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

// Writes a label of `count` objects in rows of 100 (a 1,900 mm wide label),
// or all on one spot of a 100 x 60 mm label (`onOneSpot`), to two files in
// turn, as the open benchmark above does.
struct LargeLabelFiles {
    std::string paths[2];
    bool written = false;
    explicit LargeLabelFiles(int count, bool onOneSpot = false) {
        LabelDocument label;
        initNewLabelDocument(label);
        columns = 100;
        const int rows = (count + columns - 1) / columns;
        stacked = onOneSpot;
        if (onOneSpot)
            fillLabel(label, count, "100.00", "60.00");
        else
            fillLabel(label, count, "1900.00", std::to_string(rows * 7 + 7).append(".00").c_str());
        stacked = false;
        const std::string base =
            "/tmp/pelvanto-bench-" + std::to_string(count) + "-" + std::to_string(::getpid());
        paths[0] = base + "-a.kvx";
        paths[1] = base + "-b.kvx";
        written = writeLabelFile(label, paths[0]) && writeLabelFile(label, paths[1]);
    }
    ~LargeLabelFiles() {
        for (const std::string& path : paths) std::remove(path.c_str());
    }
};

// The designer at 1280 x 800, at zoom 100, its canvas painted.
std::unique_ptr<MainWindow> startShownDesigner() {
    std::unique_ptr<MainWindow> window = startDesigner({});
    window->showNormal();
    window->resize(1280, 800);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return window;
}

// Lets the designer paint what the last step asked for, as its event loop
// does: the layouts the step changed are fitted first, and each widget is
// drawn once. (The canvas repainted at once here drew the panel's page once
// before the page's layout was fitted and once after.) False when the
// canvas was not drawn.
bool paintCanvas(MainWindow& window) {
    PaintWatch watch;
    window.canvas()->installEventFilter(&watch);
    QApplication::processEvents();
    return watch.painted;
}

void openAndPaint(benchmark::State& state, int count) {
    freshProgram();
    ScriptedPrompts prompts;
    PromptsGuard promptsGuard(prompts);
    const LargeLabelFiles files(count);
    if (!files.written) {
        state.SkipWithError("the label could not be written");
        return;
    }
    std::unique_ptr<MainWindow> window = startShownDesigner();
    int turn = 0;
    for (auto _ : state) {
        openLabelByPath(files.paths[turn++ % 2]);
        paintCanvas(*window);
        if (program().currentDocument.page.layerCount != count)
            state.SkipWithError("the label was not opened");
    }
    window.reset();
}

void BM_OpenAndFirstPaint20000ObjectLabel(benchmark::State& state) { openAndPaint(state, 20000); }
BENCHMARK(BM_OpenAndFirstPaint20000ObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_OpenAndFirstPaint200000ObjectLabel(benchmark::State& state) { openAndPaint(state, 200000); }
BENCHMARK(BM_OpenAndFirstPaint200000ObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(1);

// The process's resident memory now, MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The designer started with a label file of `count` objects as its argument,
// up to the first paint of the canvas; its resident memory then reported.
void startWithLabel(benchmark::State& state, int count, bool onOneSpot = false) {
    ScriptedPrompts prompts;
    PromptsGuard promptsGuard(prompts);
    const LargeLabelFiles files(count, onOneSpot);
    if (!files.written) {
        state.SkipWithError("the label could not be written");
        return;
    }
    for (auto _ : state) {
        freshProgram();
        std::unique_ptr<MainWindow> window = startDesigner({files.paths[0]});
        PaintWatch watch;
        window->canvas()->installEventFilter(&watch);
        window->showNormal();
        window->resize(1280, 800);
        QElapsedTimer guard;
        guard.start();
        // A paint while the window lays itself out shows the board as it
        // stands; the label is shown by a paint that leaves nothing stale.
        while (!(watch.painted && !designView().stale) && guard.elapsed() < 10000)
            QApplication::processEvents();
        if (!watch.painted || designView().stale) state.SkipWithError("the canvas was never painted");
        if (program().currentDocument.page.layerCount != count)
            state.SkipWithError("the label was not opened");
        state.PauseTiming();
        state.counters["residentMiB"] = residentMiB();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_StartUpWith1000ObjectLabel(benchmark::State& state) { startWithLabel(state, 1000); }
BENCHMARK(BM_StartUpWith1000ObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpWith20000ObjectLabel(benchmark::State& state) { startWithLabel(state, 20000); }
BENCHMARK(BM_StartUpWith20000ObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The 20,000 objects all on one spot of the board: every one is drawn.
void BM_StartUpWith20000StackedObjectLabel(benchmark::State& state) { startWithLabel(state, 20000, true); }
BENCHMARK(BM_StartUpWith20000StackedObjectLabel)->Unit(benchmark::kMillisecond)->Iterations(5);

// The designer with a label of `count` objects in rows of `rowLength`
// (zoom 100, scrolled to the label's corner), its first object selected as
// a click on it selects it.
struct EditedLabel {
    std::unique_ptr<MainWindow> window;
    ScriptedPrompts prompts;
    std::unique_ptr<PromptsGuard> guard;

    EditedLabel(int count, int rowLength) {
        freshProgram();
        guard = std::make_unique<PromptsGuard>(prompts);
        window = startShownDesigner();
        LabelDocument& d = program().currentDocument;
        initNewLabelDocument(d);
        columns = rowLength;
        const int rows = (count + columns - 1) / columns;
        fillLabel(d, count, std::to_string(columns * 19 + 2).append(".00").c_str(),
                  std::to_string(rows * 7 + 7).append(".00").c_str());
        refreshObjectList(1, count, true);
        restartUndoHistory();
        window->zoomBox().setZoom(100);
        paintCanvas(*window);
        clickFirstObject();
    }
    ~EditedLabel() { window.reset(); }

    DesignCanvas& canvas() { return *window->client().findChild<DesignArea*>("标签设计区域")->canvas(); }
    CanvasController& controller() { return canvas().controller(); }
    void clickFirstObject() {
        controller().press(pointerAtLabel(500, 300));
        controller().release(pointerAtLabel(500, 300));
        paintCanvas(*window);
    }
    // Canvas units of the label point x, y (0.01 mm) on the current view.
    CanvasPointer pointerAtLabel(int32_t x, int32_t y) {
        const LabelPage& page = program().currentDocument.page;
        const float zoom = controller().zoomFactor();
        return {labelToSurface(x / 100.0, page.rulerMinX, canvas().scrollX(), zoom),
                labelToSurface(y / 100.0, page.rulerMinY, canvas().scrollY(), zoom), 0};
    }
    bool firstSelected() const { return program().currentDocument.barcodes.front().selected; }
};

void nudge(benchmark::State& state, int count, int rowLength) {
    EditedLabel label(count, rowLength);
    if (!label.firstSelected()) state.SkipWithError("the first object was not selected");
    const float start = program().currentDocument.barcodes.front().x1;
    int step = 0;
    const CountedLoop counted;
    for (auto _ : state) {
        label.controller().key(step++ % 2 == 0 ? CanvasKey::Right : CanvasKey::Left, 0);
        if (!paintCanvas(*label.window)) {
            state.SkipWithError("the nudge drew nothing");
            break;
        }
    }
    if (step == 1 && program().currentDocument.barcodes.front().x1 == start)
        state.SkipWithError("the nudge did not move the object");
}

void BM_Nudge1000ObjectLabel(benchmark::State& state) { nudge(state, 1000, 40); }
BENCHMARK(BM_Nudge1000ObjectLabel)->Unit(benchmark::kMillisecond);

// The designer's steps on a label of 20,000 objects (rows of 100) and of
// 100,000 (rows of 250), each up to the canvas painted; the steps that
// set each iteration up are untimed. The CPU column is the processor time
// of the step (target: under 16 ms each).
int rowLengthFor(int count) { return count >= 100000 ? 250 : 100; }

void BM_Nudge(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    nudge(state, count, rowLengthFor(count));
}

void BM_SelectAll(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditedLabel label(count, rowLengthFor(count));
    const CountedLoop counted;
    for (auto _ : state) {
        pauseTimed(state);
        label.clickFirstObject();
        resumeTimed(state);
        commandTable().run("cmdSelectAll");
        if (!paintCanvas(*label.window)) {
            state.SkipWithError("select all drew nothing");
            break;
        }
    }
    if (!program().currentDocument.texts.back().selected) state.SkipWithError("select all left objects out");
}

// Undo of a nudge (the nudge untimed), or its redo after the undo (`redo`).
void undoOrRedo(benchmark::State& state, bool redo) {
    const int count = static_cast<int>(state.range(0));
    EditedLabel label(count, rowLengthFor(count));
    const float start = program().currentDocument.barcodes.front().x1;
    const CountedLoop counted;
    for (auto _ : state) {
        pauseTimed(state);
        if (redo) {
            label.controller().key(CanvasKey::Right, 0);
            paintCanvas(*label.window);
        }
        label.controller().key(CanvasKey::Right, 0);
        paintCanvas(*label.window);
        if (redo) {
            commandTable().run("stepUndoHistory", -1);
            paintCanvas(*label.window);
        }
        resumeTimed(state);
        commandTable().run("stepUndoHistory", redo ? 1 : -1);
        if (!paintCanvas(*label.window)) {
            state.SkipWithError("the step drew nothing");
            break;
        }
    }
    if (!redo && program().currentDocument.barcodes.front().x1 != start)
        state.SkipWithError("undo did not restore the label");
    if (redo && program().currentDocument.barcodes.front().x1 == start)
        state.SkipWithError("redo did not move the object again");
}
void BM_Undo(benchmark::State& state) { undoOrRedo(state, false); }
void BM_Redo(benchmark::State& state) { undoOrRedo(state, true); }

// Deleting the selected first object (brought back by an untimed undo).
void BM_Delete(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditedLabel label(count, rowLengthFor(count));
    const std::size_t barcodes = program().currentDocument.barcodes.size();
    const CountedLoop counted;
    for (auto _ : state) {
        pauseTimed(state);
        // The undo of the delete before selected what it removed: the first object.
        label.clickFirstObject();
        const bool selected = label.firstSelected() && !program().currentDocument.barcodes[1].selected;
        resumeTimed(state);
        // What the menu's delete (and its key) runs.
        label.controller().deleteSelection();
        const bool drawn = paintCanvas(*label.window);
        pauseTimed(state);
        const bool deleted = program().currentDocument.barcodes.size() == barcodes - 1;
        commandTable().run("stepUndoHistory", -1);
        paintCanvas(*label.window);
        const bool back = program().currentDocument.barcodes.size() == barcodes;
        resumeTimed(state);
        if (!selected || !drawn || !deleted || !back) {
            state.SkipWithError(!selected  ? "the first object was not selected"
                                : !drawn   ? "the delete drew nothing"
                                : !deleted ? "nothing was deleted"
                                           : "undo did not bring the object back");
            break;
        }
    }
}

// The release that ends a drag of the first object by 1 mm, back and forth
// (the press and the moves untimed).
void dragRelease(benchmark::State& state, EditedLabel& label) {
    const float start = program().currentDocument.barcodes.front().x1;
    int step = 0;
    const CountedLoop counted;
    for (auto _ : state) {
        pauseTimed(state);
        const int from = step % 2 == 0 ? 500 : 600, to = step % 2 == 0 ? 600 : 500;
        label.controller().press(label.pointerAtLabel(from, 300));
        for (int x = from; x != to; x += (to - from) / 4)
            label.controller().move(label.pointerAtLabel(x, 300));
        label.controller().move(label.pointerAtLabel(to, 300));
        paintCanvas(*label.window);
        resumeTimed(state);
        label.controller().release(label.pointerAtLabel(to, 300));
        paintCanvas(*label.window);
        ++step;
    }
    if (step % 2 == 1 && program().currentDocument.barcodes.front().x1 == start)
        state.SkipWithError("the drag did not move the object");
}

void BM_DragRelease(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EditedLabel label(count, rowLengthFor(count));
    dragRelease(state, label);
}

BENCHMARK(BM_Nudge)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAll)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Undo)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redo)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragRelease)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One step of dragging the first object (pressed on it, moved by 0.5 mm a
// step, back and forth), up to the canvas painted.
void BM_DragStep1000ObjectLabel(benchmark::State& state) {
    EditedLabel label(1000, 40);
    label.controller().press(label.pointerAtLabel(500, 300));
    int step = 0;
    {
        const CountedLoop counted;
        for (auto _ : state) {
            const int offset = 50 * (step % 20 < 10 ? step % 20 : 20 - step % 20);
            label.controller().move(label.pointerAtLabel(500 + offset, 300));
            paintCanvas(*label.window);
            ++step;
        }
    }
    label.controller().release(label.pointerAtLabel(500, 300));
}
BENCHMARK(BM_DragStep1000ObjectLabel)->Unit(benchmark::kMillisecond);

// The release that ends a drag on a 1,000-object label.
void BM_DragCommit1000ObjectLabel(benchmark::State& state) {
    EditedLabel label(1000, 40);
    dragRelease(state, label);
}
BENCHMARK(BM_DragCommit1000ObjectLabel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
