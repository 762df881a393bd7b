// Benchmarks of what a process does first: the benchmark starts its own
// executable again with "--fresh-process NAME", whose main() runs the
// routine registered under NAME in the new process and ends. The routine
// measures the step it is about (its set-up aside) with FreshClock and
// reports it; the benchmark takes the child's figures as its iteration time
// and as the counter "cpu_ms" (processor time of every thread).
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

namespace pelvanto::bench {

// The time and processor time since it was made.
class FreshClock {
  public:
    FreshClock();
    double seconds() const;
    double processorSeconds() const;

  private:
    long long startNs_;
    long long startCpuNs_;
};

// What a routine reports: named figures in seconds, the first of which is
// the iteration time.
using FreshFigures = std::vector<std::pair<std::string, double>>;
using FreshRoutine = std::function<FreshFigures()>;

// Registers `routine` under `name` (at static initialisation).
bool registerFreshRoutine(const std::string& name, FreshRoutine routine);

// In main(): runs the routine the arguments ask for and gives its exit code,
// or -1 when the process is no such child.
int runFreshRoutineIfAsked(int argc, char** argv);

// Runs the routine `name` in a new process once an iteration; every further
// figure becomes a counter in milliseconds (the mean over the iterations).
void measureInFreshProcesses(benchmark::State& state, const std::string& name);

}  // namespace pelvanto::bench
