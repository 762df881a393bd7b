#pragma once
// A benchmark's timed parts, counted by instructions: run under
//   valgrind --tool=callgrind --collect-atstart=no <bench> --benchmark_filter=...
// callgrind counts only what the benchmark times (the loop, less the parts
// between pauseTimed and resumeTimed), so a step's instructions can be read
// where a busy machine's times cannot be trusted. Outside valgrind each
// toggle is a few instructions.
#include <benchmark/benchmark.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define PELVANTO_TOGGLE_COUNTING() CALLGRIND_TOGGLE_COLLECT
#else
#define PELVANTO_TOGGLE_COUNTING() ((void)0)
#endif

namespace pelvanto {

// Around a benchmark's loop: counting starts before it and stops after it.
class CountedLoop {
  public:
    CountedLoop() { PELVANTO_TOGGLE_COUNTING(); }
    ~CountedLoop() { PELVANTO_TOGGLE_COUNTING(); }
    CountedLoop(const CountedLoop&) = delete;
    CountedLoop& operator=(const CountedLoop&) = delete;
};

inline void pauseTimed(benchmark::State& state) {
    state.PauseTiming();
    PELVANTO_TOGGLE_COUNTING();
}

inline void resumeTimed(benchmark::State& state) {
    PELVANTO_TOGGLE_COUNTING();
    state.ResumeTiming();
}

}  // namespace pelvanto
