// The command-line print against its floor, as a user runs it:
// `pelvanto pp/ LABEL` in a fresh process each time, with its print status
// window (on the offscreen platform), of a label whose barcode and text are
// bound to a CSV file of as many lines as labels, ten to an A4 sheet, to a
// PDF. The floor is the time zlib alone takes to deflate the run's own page
// streams again (taken from its PDF and inflated first; best of five, in
// this process). The run's time is the median of three processes, from
// starting the process to its end. Target: at most 2.5 times the floor
// (counter "times_floor") at 10,000 and 100,000 labels. The program pins
// itself to the first processor it may use, so on a shared machine a busy
// first processor stretches the run: "cpu_times_floor" gives the run's
// processor time (the mean of the three) against the floor's best processor
// time, like against like, which the load stretches far less.
//
// PELVANTO_BENCH_PROGRAM names another program folder to run (one built
// from other code, to compare); default: the one built here. With
// PELVANTO_BENCH_KEEP set the label, its CSV and the PDF stay (their folder
// is printed), to run or profile the same command by hand.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <zlib.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "core/records.h"
#include "files/label_file_writer.h"
#include "samples/sample_labels.h"

namespace {

using namespace pelvanto;
using Clock = std::chrono::steady_clock;

constexpr int kRuns = 3;
constexpr int kFloorTries = 5;

// Every Flate stream of the file, inflated: the pages' content streams (and
// the embedded fonts).
std::vector<std::string> inflatedStreams(const QByteArray& pdf) {
    std::vector<std::string> streams;
    std::string out(1 << 20, '\0');
    for (qsizetype at = pdf.indexOf("/FlateDecode"); at >= 0; at = pdf.indexOf("/FlateDecode", at + 1)) {
        const qsizetype start = pdf.indexOf("stream\n", at);
        if (start < 0) break;
        z_stream z{};
        if (inflateInit(&z) != Z_OK) break;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.constData() + start + 7));
        z.avail_in = static_cast<uInt>(pdf.size() - start - 7);
        std::string stream;
        int status = Z_OK;
        while (status == Z_OK) {
            z.next_out = reinterpret_cast<Bytef*>(out.data());
            z.avail_out = static_cast<uInt>(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            stream.append(out.data(), out.size() - z.avail_out);
        }
        inflateEnd(&z);
        if (status == Z_STREAM_END) streams.push_back(std::move(stream));
    }
    return streams;
}

// The time one deflate of every stream takes, on the wall and on this
// thread's processor.
struct FloorTime {
    double wall = 1e30;
    double cpu = 1e30;
};

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

// What Qt's PDF writer does for each stream, and nothing else.
FloorTime deflateAll(const std::vector<std::string>& streams) {
    std::string out;
    const auto start = Clock::now();
    const double cpuStart = threadSeconds();
    for (const std::string& s : streams) {
        z_stream z{};
        deflateInit(&z, Z_DEFAULT_COMPRESSION);
        out.resize(std::max<std::size_t>(out.size(), deflateBound(&z, static_cast<uLong>(s.size()))));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.data()));
        z.avail_in = static_cast<uInt>(s.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        deflateEnd(&z);
        benchmark::DoNotOptimize(out.data());
    }
    return {std::chrono::duration<double>(Clock::now() - start).count(), threadSeconds() - cpuStart};
}

QString programFolder() {
    const char* other = std::getenv("PELVANTO_BENCH_PROGRAM");
    return other && *other ? QString::fromUtf8(other) : QString(PELVANTO_INSTALLED_FOLDER);
}

// A program folder of its own in `home` holding what the built one holds
// (libraries, language packs, login file), so the runs write their settings
// there and not into the build.
void fillHome(const QTemporaryDir& home) {
    const QDir installed(programFolder());
    for (const QString& name : installed.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (name != "Pvsystem.ini") QFile::link(installed.filePath(name), home.filePath(name));
}

// `labels` lines "PART-n,text n", and a label printing a Code 128 of the
// first field and a text of the second, one label a line.
bool writeCsvLabel(const QString& folder, int labels) {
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

void PrintAgainstCompressionFloor(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir home, work;
    if (std::getenv("PELVANTO_BENCH_KEEP")) {
        work.setAutoRemove(false);
        std::fprintf(stderr, "the label, its CSV and the PDF: %s\n", work.path().toUtf8().constData());
    }
    fillHome(home);
    if (!writeCsvLabel(work.path(), labels)) {
        state.SkipWithError("the label cannot be written");
        return;
    }
    const QString pdfPath = work.path() + "/run.pdf";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PELVANTO_HOME", home.path());
    env.insert("PELVANTO_PRINT_TO", pdfPath);
    env.insert("PELVANTO_SPLASH_MS", "0");
    if (!env.contains("QT_QPA_PLATFORM")) env.insert("QT_QPA_PLATFORM", "offscreen");
    auto childSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    for (auto _ : state) {
        std::vector<double> runs;
        const double cpuBefore = childSeconds();
        for (int i = 0; i < kRuns; ++i) {
            QProcess child;
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            QElapsedTimer clock;
            clock.start();
            child.start(programFolder() + "/pelvanto", {"pp/", work.path() + "/parts.kvx"});
            child.waitForFinished(-1);
            runs.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e9);
            if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
                state.SkipWithError("the print did not succeed");
                return;
            }
        }
        const double cpu = (childSeconds() - cpuBefore) / kRuns;
        std::sort(runs.begin(), runs.end());
        QFile file(pdfPath);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the PDF cannot be read");
            return;
        }
        const std::vector<std::string> streams = inflatedStreams(file.readAll());
        if (streams.size() < static_cast<std::size_t>(labels / 10)) {
            state.SkipWithError("fewer page streams than sheets");
            return;
        }
        // The best of the tries, on the wall and on the processor each.
        FloorTime best;
        for (int i = 0; i < kFloorTries; ++i) {
            const FloorTime t = deflateAll(streams);
            best.wall = std::min(best.wall, t.wall);
            best.cpu = std::min(best.cpu, t.cpu);
        }
        const double floor = best.wall;
        const double median = runs[kRuns / 2];
        state.SetIterationTime(median);
        state.counters["best_ms"] = runs.front() * 1e3;
        state.counters["floor_ms"] = floor * 1e3;
        state.counters["times_floor"] = median / floor;
        state.counters["best_times_floor"] = runs.front() / floor;
        state.counters["cpu_ms"] = cpu * 1e3;
        state.counters["floor_cpu_ms"] = best.cpu * 1e3;
        state.counters["cpu_times_floor"] = best.cpu > 0 ? cpu / best.cpu : 0.0;
        state.counters["streams"] = static_cast<double>(streams.size());
    }
}
BENCHMARK(PrintAgainstCompressionFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
