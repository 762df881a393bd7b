// The component library's walk at start-up: a folder of 100,000 components.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "platform/folder_walk.h"

namespace pelvanto {
namespace {

void BM_WalkAFolderOf100000Components(benchmark::State& state) {
    QTemporaryDir dir;
    // Each std::ofstream temporary creates one empty file and closes it at the end of its
    // statement, giving c0.lbc to c99999.lbc once, before the timed loop, so only the walk itself
    // is measured.
    for (int i = 0; i < 100000; ++i)
        std::ofstream(dir.path().toStdString() + "/c" + std::to_string(i) + ".lbc");
    for (auto _ : state) {
        const FolderWalk walk = walkFolder(dir.path(), "lbc");
        // A walk that misses files stops the benchmark with an error instead of reporting a
        // shorter time.
        if (walk.entries.size() != 100000) state.SkipWithError("not every component was found");
    }
}
BENCHMARK(BM_WalkAFolderOf100000Components)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
