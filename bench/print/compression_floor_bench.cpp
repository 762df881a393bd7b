// A print run to PDF against its floor: the time zlib alone takes to deflate
// the same page streams again. Each is the best of five in this one process;
// the streams are taken from the run's own PDF and inflated before the floor
// is timed. Target: the run at most 2.5 times its floor (counter
// "times_floor") at 10,000 and 100,000 labels.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/program.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "samples/sample_labels.h"

namespace {

using namespace pelvanto;
using Clock = std::chrono::steady_clock;

constexpr int kTries = 5;

// Every Flate stream of the file, inflated: the pages' content streams (and
// the one embedded font).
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

// What Qt's PDF writer does for each stream, and nothing else.
double deflateAll(const std::vector<std::string>& streams) {
    std::string out;
    const auto start = Clock::now();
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
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void PrintAgainstCompressionFloor(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString pdfPath = dir.path() + "/run.pdf";
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    setenv("PELVANTO_PRINT_TO", pdfPath.toUtf8().constData(), 1);
    resetProgram();
    program().currentDocument = serialBarcodeLabel("100000001");
    setRunQuantityOverride(std::to_string(labels));
    for (auto _ : state) {
        double print = 1e30;
        for (int i = 0; i < kTries; ++i) {
            const auto start = Clock::now();
            const PrintOutcome outcome = startPrintRun();
            print = std::min(print, std::chrono::duration<double>(Clock::now() - start).count());
            if (outcome.result != PrintOutcome::Result::Printed) {
                state.SkipWithError(outcome.message.c_str());
                return;
            }
        }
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
        double floor = 1e30;
        for (int i = 0; i < kTries; ++i) floor = std::min(floor, deflateAll(streams));
        state.SetIterationTime(print);
        state.counters["floor_ms"] = floor * 1e3;
        state.counters["times_floor"] = print / floor;
        state.counters["streams"] = static_cast<double>(streams.size());
    }
    setRunQuantityOverride(std::nullopt);
}
BENCHMARK(PrintAgainstCompressionFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
