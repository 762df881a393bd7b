// A whole print run to PDF: 1,000 and 10,000 labels, each a serial Code 128
// barcode and a serial text, ten to an A4 sheet (and 10,000 with an EAN-13); one label of 10,000 and
// 100,000 objects, each on a layer of its own; a sheet of ten labels that
// link one large picture. Reports labels per second and the process's peak
// resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>

#include "core/object_types.h"
#include "core/program.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "samples/sample_labels.h"

namespace {

using namespace pelvanto;

void PrintLabelsToPdf(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    // setenv with overwrite set replaces any value left by an earlier benchmark in the same
    // process, so each run uses its own temporary folder.
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    setenv("PELVANTO_PRINT_TO", (dir.path() + "/run.pdf").toUtf8().constData(), 1);
    resetProgram();
    program().currentDocument = serialBarcodeLabel("100000001");
    // The quantity override is cleared again after the loop, so later benchmarks do not inherit
    // this label count.
    setRunQuantityOverride(std::to_string(labels));
    for (auto _ : state) {
        const PrintOutcome outcome = startPrintRun();
        // The run's own message becomes the skip reason.
        if (outcome.result != PrintOutcome::Result::Printed) state.SkipWithError(outcome.message.c_str());
    }
    setRunQuantityOverride(std::nullopt);
    state.SetItemsProcessed(state.iterations() * labels);
    // An iteration-invariant rate multiplies labels by iterations and divides by the total time:
    // 10,000 labels at 2 s per iteration give 5,000 labels/s.
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes; it is the peak of
    // the whole process so far, including earlier benchmarks.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(PrintLabelsToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same run of serial EAN-13 barcodes: each label's value is held to the
// symbology's rule (twelve digits) before it is drawn.
void PrintEan13SerialsToPdf(benchmark::State& state) {
    const int labels = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    setenv("PELVANTO_PRINT_TO", (dir.path() + "/run.pdf").toUtf8().constData(), 1);
    resetProgram();
    // The start value has twelve digits; each later serial must keep to that length.
    LabelDocument doc = serialBarcodeLabel("400638100001");
    // Only the first barcode changes symbology; the rest of the sample label stays as for the Code
    // 128 run.
    doc.barcodes[0].symbology = Symbology::Ean13;
    program().currentDocument = std::move(doc);
    setRunQuantityOverride(std::to_string(labels));
    for (auto _ : state) {
        const PrintOutcome outcome = startPrintRun();
        if (outcome.result != PrintOutcome::Result::Printed) state.SkipWithError(outcome.message.c_str());
    }
    setRunQuantityOverride(std::nullopt);
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(labels), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PrintEan13SerialsToPdf)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void peakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the current document's print to a PDF in `dir`, `labels` labels.
void printRuns(benchmark::State& state, const QTemporaryDir& dir, int labels) {
    // Only the PDF path is set here; callers set PELVANTO_HOME themselves before resetProgram.
    setenv("PELVANTO_PRINT_TO", (dir.path() + "/run.pdf").toUtf8().constData(), 1);
    setRunQuantityOverride(std::to_string(labels));
    for (auto _ : state) {
        const PrintOutcome outcome = startPrintRun();
        if (outcome.result != PrintOutcome::Result::Printed) state.SkipWithError(outcome.message.c_str());
    }
    setRunQuantityOverride(std::nullopt);
    // Read after the loop, so the peak includes every print run.
    peakMemory(state);
}

void PrintManyObjects(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    resetProgram();
    LabelDocument doc = serialBarcodeLabel("1");
    doc.page.labelWidth = doc.page.labelHeight = "200";
    for (int i = 0; i < objects; ++i) {
        RectangleObject r;
        // The grid has 200 by 200 cells, so past 40,000 objects rectangles overlap: i = 40,201
        // lands at x 1, y 1, like i = 201.
        r.x1 = static_cast<float>(i % 200);
        r.y1 = static_cast<float>((i / 200) % 200);
        r.x2 = r.x1 + 1;
        r.y2 = r.y1 + 1;
        // Multiplying by 7919 modulo the count scatters layers, so layer order differs from
        // insertion order; 7919 shares no factor with 10,000 or 100,000, so every object gets a
        // distinct layer from 3 to objects + 2 (i = 2 of 10,000 gives 15,838 mod 10,000 + 3 =
        // 5,841).
        r.layer = static_cast<int32_t>((i * 7919LL) % objects) + 3;
        r.outputFlag = true;
        doc.rectangles.push_back(r);
    }
    // The highest layer assigned is objects − 1 + 3, so the count of objects + 2 covers it.
    doc.page.layerCount = objects + 2;
    program().currentDocument = std::move(doc);
    // One label per run, since all the objects sit on that single label.
    printRuns(state, dir, 1);
    state.counters["objects_per_s"] =
        benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PrintManyObjects)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void PrintLinkedPictureSheet(benchmark::State& state) {
    QTemporaryDir dir;
    setenv("PELVANTO_HOME", dir.path().toUtf8().constData(), 1);
    resetProgram();
    const QString picture = dir.path() + "/large.png";
    // At four bytes a pixel the image takes 8000 × 7900 × 4 = 252,800,000 bytes in memory before
    // it is saved as PNG.
    QImage image(8000, 7900, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!image.save(picture, "PNG")) state.SkipWithError("the picture cannot be written");
    LabelDocument doc = serialBarcodeLabel("1");
    PictureObject p;
    p.pictureDataType = 1;  // linked
    p.pictureFile = picture.toStdString();
    p.dataField = -1;
    p.x1 = 60, p.y1 = 30, p.x2 = 85, p.y2 = 50;
    p.layer = 1;
    p.outputFlag = true;
    doc.pictures.push_back(p);
    program().currentDocument = std::move(doc);
    // Ten labels fill one sheet, so the linked picture is drawn ten times from the same file.
    printRuns(state, dir, 10);
}
BENCHMARK(PrintLinkedPictureSheet)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
