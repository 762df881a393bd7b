// One A4 sheet of ten serial-barcode labels composed by the print preview at
// 100 %, on a board the size of a maximised preview. Target: under 30 ms per
// page.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "core/program.h"
#include "data/source_connection.h"
#include "samples/sample_labels.h"
#include "setup/preview_sheet.h"
#include "surface/painter_surface.h"

namespace {

using namespace pelvanto;

void PreviewA4SheetOfTen(benchmark::State& state) {
    QTemporaryDir dir;
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    resetProgram();
    program().currentDocument = serialBarcodeLabel("100000001");
    SourceConnection database;
    const PreviewLoad load = loadPreview(database);
    PainterSurface sheet(1280, 900);
    PainterSurface label(1, 1);
    PreviewView view;
    for (auto _ : state) {
        renderPreviewSheet(sheet, label, database, load, view);
        benchmark::DoNotOptimize(sheet.image().constBits());
    }
}
BENCHMARK(PreviewA4SheetOfTen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
