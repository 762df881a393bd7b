// The peak memory of the command-line print as a user runs it: `pelvanto
// pp/ LABEL` in a fresh process, a label whose barcode and text are bound to
// a CSV file of as many lines as labels, ten to an A4 sheet, to a PDF; at
// 10,000, 100,000 and 400,000 labels. A run's memory is what one sheet
// needs, so it does not grow with the run. Target: the three peaks
// (counter "peak_rss_MiB", the child's maximum resident set) within 10 % of
// each other. The time is the run's, from its start to its end.
//
// PELVANTO_BENCH_PROGRAM names another program folder to run (one built
// from other code, to compare); default: the one built here. With
// PELVANTO_BENCH_KEEP set the label and its CSV stay (their folder is
// printed), to run the same command under heaptrack or massif.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/records.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"

extern char** environ;

namespace {

using namespace pelvanto;

QString installedProgram() {
    const char* other = std::getenv("PELVANTO_BENCH_PROGRAM");
    return other && *other ? QString::fromUtf8(other) : QString(PELVANTO_INSTALLED_FOLDER);
}

// A program folder of its own in `home` holding links to what the built one
// holds but its settings, so the runs write their settings there.
void linkProgramFolder(const QTemporaryDir& home) {
    const QDir installed(installedProgram());
    for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name != "Pvsystem.ini") QFile::link(installed.filePath(name), home.filePath(name));
}

// `labels` lines "PART-n,Part number n", and a label printing a Code 128 of
// the first field and a text of the second, one label a line.
bool writeBoundLabel(const QString& folder, int labels) {
    QFile csv(folder + "/parts.csv");
    if (!csv.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    for (int i = 1; i <= labels; ++i)
        csv.write(QByteArray("PART-") + QByteArray::number(100000 + i) + ",Part number " +
                  QByteArray::number(i) + "\n");
    csv.close();
    LabelDocument doc = textSourceLabel("parts.csv", 1, labels);
    DataSourceObject& source = doc.dataSources.back();
    source.delimiterOption = 3;  // comma
    source.delimiterText = ",";
    doc.texts.back().dataField = 1;
    doc.texts.back().reservedText = "字段2";
    return writeLabelFile(doc, (folder + "/parts.kvx").toStdString());
}

// The run's exit status and its own resource use (wait4: this child's
// alone, where RUSAGE_CHILDREN keeps the largest of every child).
struct ChildRun {
    int status = -1;
    rusage usage{};
};

ChildRun runChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    ChildRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return run;
    if (wait4(pid, &run.status, 0, &run.usage) != pid) run.status = -1;
    return run;
}

void PrintPeakMemory(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir home, work;
    if (std::getenv("PELVANTO_BENCH_KEEP")) {
        work.setAutoRemove(false);
        std::fprintf(stderr, "the label and its CSV: %s\n", work.path().toUtf8().constData());
    }
    linkProgramFolder(home);
    if (!writeBoundLabel(work.path(), labels)) {
        state.SkipWithError("the label cannot be written");
        return;
    }
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("PELVANTO_HOME=", 0) != 0 && entry.rfind("PELVANTO_PRINT_TO=", 0) != 0 &&
            entry.rfind("PELVANTO_SPLASH_MS=", 0) != 0)
            environment.push_back(entry);
    }
    environment.push_back("PELVANTO_HOME=" + home.path().toStdString());
    environment.push_back("PELVANTO_PRINT_TO=" + work.path().toStdString() + "/run.pdf");
    environment.push_back("PELVANTO_SPLASH_MS=0");
    if (!std::getenv("QT_QPA_PLATFORM")) environment.push_back("QT_QPA_PLATFORM=offscreen");
    const std::vector<std::string> arguments{(installedProgram() + "/pelvanto").toStdString(), "pp/",
                                             (work.path() + "/parts.kvx").toStdString()};
    double peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ChildRun run = runChild(arguments, environment);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("the print did not succeed");
            return;
        }
        peak = std::max(peak, static_cast<double>(run.usage.ru_maxrss) / 1024.0);
    }
    state.counters["peak_rss_MiB"] = peak;
    state.counters["labels"] = labels;
}
BENCHMARK(PrintPeakMemory)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(400000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
