// Cost of recording and restoring undo snapshots of a large label: 200
// objects of each kind and ten embedded pictures of 1 MB each, one object
// changed a step. Targets: a push under 1 ms, an undo or redo step under
// 1 ms (a snapshot shares what the edit left alone, so neither copies the
// label).
#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace pelvanto
