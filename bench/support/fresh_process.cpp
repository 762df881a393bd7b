/*
 * Runs a registered routine in a fresh copy of the benchmark's own executable and turns what that
 * child prints into iteration times and counters. Routines live in a name-keyed map filled by
 * registerFreshRoutine. In a child started with the option, main() calls runFreshRoutineIfAsked,
 * which runs one routine and prints its figures as one line of name=seconds pairs. In the parent,
 * measureInFreshProcesses starts such a child once per iteration, takes its first figure as the
 * iteration time and averages the rest into millisecond counters.
 */
#include "support/fresh_process.h"

#include <unistd.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>

namespace pelvanto::bench {

namespace {

// Gives the clock's reading in nanoseconds; the timespec starts zeroed, so a failed read yields 0.
long long clockNs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// A function-local static, so the map exists before any registration made during static
// initialisation of other files.
std::map<std::string, FreshRoutine>& routines() {
    static std::map<std::string, FreshRoutine> all;
    return all;
}

constexpr const char* kChildOption = "--fresh-process";

}  // namespace

FreshClock::FreshClock()
    : startNs_(clockNs(CLOCK_MONOTONIC)), startCpuNs_(clockNs(CLOCK_PROCESS_CPUTIME_ID)) {}

double FreshClock::seconds() const { return static_cast<double>(clockNs(CLOCK_MONOTONIC) - startNs_) / 1e9; }

double FreshClock::processorSeconds() const {
    return static_cast<double>(clockNs(CLOCK_PROCESS_CPUTIME_ID) - startCpuNs_) / 1e9;
}

bool registerFreshRoutine(const std::string& name, FreshRoutine routine) {
    routines()[name] = std::move(routine);
    return true;
}

int runFreshRoutineIfAsked(int argc, char** argv) {
    // -1 tells main() this is an ordinary run; 2 makes a child asked for an unknown name fail.
    if (argc < 3 || std::strcmp(argv[1], kChildOption) != 0) return -1;
    const auto found = routines().find(argv[2]);
    if (found == routines().end()) return 2;
    // One line: "name=seconds" pairs.
    std::string line;
    for (const auto& [figure, seconds] : found->second())
        line += figure + "=" + std::to_string(seconds) + " ";
    line += "\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
    return 0;
}

void measureInFreshProcesses(benchmark::State& state, const std::string& name) {
    char self[4096] = {};
    // readlink does not terminate the path, so the buffer is zeroed and one byte short, and the
    // length is passed on explicitly.
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) {
        state.SkipWithError("no path of the benchmark's own executable");
        return;
    }
    std::map<std::string, double> totals;
    std::vector<std::string> order;
    for (auto _ : state) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self, static_cast<int>(length)),
                    {kChildOption, QString::fromStdString(name)});
        // A child that exceeds 120 s or exits non-zero ends the whole benchmark with an error.
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            state.SkipWithError("the fresh process failed");
            return;
        }
        const QStringList figures =
            QString::fromUtf8(child.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        bool first = true;
        for (const QString& figure : figures) {
            const QStringList pair = figure.trimmed().split('=');
            if (pair.size() != 2) continue;
            const std::string figureName = pair[0].toStdString();
            const double seconds = pair[1].toDouble();
            // The first well-formed pair sets the iteration time; entries without exactly one '='
            // are skipped.
            if (first) state.SetIterationTime(seconds);
            first = false;
            // order keeps the names in first-seen order, and totals sums each name across
            // iterations.
            if (!totals.count(figureName)) order.push_back(figureName);
            totals[figureName] += seconds;
        }
        if (first) {
            state.SkipWithError("the fresh process reported nothing");
            return;
        }
    }
    // Starting at 1 skips the figure already used as the iteration time. For example, totals of
    // 0.03 s over 3 iterations give a counter of 10 ms.
    for (size_t i = 1; i < order.size(); ++i)
        state.counters[order[i] + "_ms"] =
            benchmark::Counter(totals[order[i]] * 1e3 / static_cast<double>(state.iterations()));
}

}  // namespace pelvanto::bench
