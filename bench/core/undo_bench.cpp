// Cost of recording and restoring undo snapshots of a large label: 200
// objects of each kind and ten embedded pictures of 1 MB each, one object
// changed a step. Targets: a push under 1 ms, an undo or redo step under
// 1 ms (a snapshot shares what the edit left alone, so neither copies the
// label).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "core/program.h"
#include "core/undo_history.h"

namespace pelvanto {
namespace {

LabelDocument largeDocument() {
    LabelDocument d;
    int32_t layer = 0;
    forEachObjectList(d, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        for (int i = 0; i < 200; ++i) {
            T o;
            o.name = "object " + std::to_string(i);
            o.description = std::string(40, 'd');
            o.layer = o.sequenceNumber = ++layer;
            if constexpr (kHasPoints<T>) o.points.assign(64, 1.0f);
            list.push_back(o);
        }
    });
    for (int i = 0; i < 10; ++i)
        d.pictures[i].pictureData = ByteBlock(std::vector<uint8_t>(1 << 20, uint8_t(i)));
    d.page.layerCount = layer;
    return d;
}

void BM_PushUndoSnapshot(benchmark::State& state) {
    resetProgram();
    program().systemSettings.ondotim = 10;
    program().currentDocument = largeDocument();
    restartUndoHistory();
    for (auto _ : state) {
        program().currentDocument.barcodes[0].x1 += 1;
        pushUndoSnapshot();
        if (program().undoHistory.size() > 50) restartUndoHistory();
    }
    resetProgram();
}
BENCHMARK(BM_PushUndoSnapshot)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoStep(benchmark::State& state) {
    resetProgram();
    program().currentDocument = largeDocument();
    restartUndoHistory();
    pushUndoSnapshot();
    int32_t step = -1;
    for (auto _ : state) {
        stepUndoHistory(step);
        step = -step;
    }
    resetProgram();
}
BENCHMARK(BM_UndoRedoStep)->Unit(benchmark::kMicrosecond);

// The process's resident memory now, in MiB.
double residentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The designer's memory over 1,500 nudges of one object of a 100,000-object
// label at the undo depth of 10: once the depth is reached the history keeps
// eleven snapshots, so the memory stays where it was (growth_MiB, between
// nudge 100 and nudge 1,500; target: about 0, against 265 KB a nudge when
// every snapshot was kept).
void BM_DesignerMemoryOverNudges(benchmark::State& state) {
    resetProgram();
    program().systemSettings.ondotim = 10;
    LabelDocument d;
    for (int i = 0; i < 100000; ++i) {
        RectangleObject r;
        r.name = "rectangle " + std::to_string(i);
        r.x1 = static_cast<float>(i % 300);
        r.layer = r.sequenceNumber = i + 1;
        d.rectangles.push_back(r);
    }
    d.page.layerCount = 100000;
    program().currentDocument = std::move(d);
    restartUndoHistory();
    double at100 = 0, at1500 = 0;
    for (auto _ : state) {
        for (int nudge = 1; nudge <= 1500; ++nudge) {
            program().currentDocument.rectangles[nudge % 100].x1 += 0.1f;
            pushUndoSnapshot();
            if (nudge == 100) at100 = residentMiB();
        }
        at1500 = residentMiB();
    }
    state.counters["resident_at_100_MiB"] = at100;
    state.counters["resident_at_1500_MiB"] = at1500;
    state.counters["growth_MiB"] = at1500 - at100;
    state.counters["snapshots_kept"] = static_cast<double>(program().undoHistory.kept());
    resetProgram();
}
BENCHMARK(BM_DesignerMemoryOverNudges)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
