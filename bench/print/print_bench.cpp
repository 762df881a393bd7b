// A whole print run to PDF: 1,000 and 10,000 labels, each a serial Code 128
// barcode and a serial text, ten to an A4 sheet. Reports labels per second
// and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <cstdlib>

#include "core/program.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "samples/sample_labels.h"

namespace {

using namespace pelvanto;

void PrintLabelsToPdf(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    setenv("PELVANTO_PRINT_TO", (dir.path() + "/run.pdf").toUtf8().constData(), 1);
    resetProgram();
    program().currentDocument = serialBarcodeLabel("100000001");
    setRunQuantityOverride(std::to_string(labels));
    for (auto _ : state) {
        const PrintOutcome outcome = startPrintRun();
        if (outcome.result != PrintOutcome::Result::Printed) state.SkipWithError(outcome.message.c_str());
    }
    setRunQuantityOverride(std::nullopt);
    state.SetItemsProcessed(state.iterations() * labels);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(PrintLabelsToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
