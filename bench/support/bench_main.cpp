// Benchmark entry point. Fonts and boards need a GUI application, windows a
// widget application (pv_bench_widgets_main); the offscreen platform keeps it
// headless. The allocator keeps freed memory as the program's main() has it.
// A benchmark of what a process does first runs as a child of itself
// (support/fresh_process.h). The exit status is 1 when a benchmark
// reported an error, so a benchmark that measures nothing does not pass
// unnoticed.
#include <benchmark/benchmark.h>

#ifdef PELVANTO_BENCH_WIDGETS
#include <QApplication>
using BenchApplication = QApplication;
#else
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#endif
#include <cstdio>
#include <cstdlib>

#include "platform/process_info.h"
#include "support/fresh_process.h"
#include "support/processor_claim.h"

namespace {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) {
                ++errors;
                std::fprintf(stderr, "benchmark error: %s: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    int errors = 0;
};

}  // namespace

int main(int argc, char** argv) {
    pelvanto::testing::claimProcessorOfItsOwn();
    pelvanto::keepFreedMemoryForReuse();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("PELVANTO_SPLASH_MS", "0", 0);
    BenchApplication app(argc, argv);
    if (const int code = pelvanto::bench::runFreshRoutineIfAsked(argc, argv); code >= 0) return code;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCountingReporter reporter;
    ::benchmark::RunSpecifiedBenchmarks(&reporter);
    ::benchmark::Shutdown();
    return reporter.errors == 0 ? 0 : 1;
}
