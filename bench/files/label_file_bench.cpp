// Reading and writing a label of 1,000 objects of every kind.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/program.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"

namespace pelvanto {
namespace {

// n is a single counter shared by every call, so names and layers never repeat across the
// document. With n = 95, for example, x1 is 5, y1 is 45, x2 is 15 and y2 is 50. Every fourth
// object gets an alias, and any type with a point list gets 40 points, 0 through 39.
template <class Object>
void addObjects(std::vector<Object>& list, int count, int& n) {
    for (int i = 0; i < count; ++i, ++n) {
        Object o{};
        o.name = "对象" + std::to_string(n);
        o.alias = n % 4 == 0 ? "alias" : "";
        o.layer = n;
        o.x1 = static_cast<float>(n % 90);
        o.y1 = static_cast<float>(n % 50);
        o.x2 = o.x1 + 10;
        o.y2 = o.y1 + 5;
        o.width = 10;
        o.height = 5;
        if constexpr (kHasPoints<Object>)
            for (int k = 0; k < 40; ++k) o.points.push_back(static_cast<float>(k));
        list.push_back(std::move(o));
    }
}

// The counts add up to 1,000 objects: 200, 250, 50, 100, 100, 50, 50, 50, 50, 40, 5, 3 and 52.
LabelDocument thousandObjects() {
    LabelDocument doc;
    doc.info.workName = "基准标签";
    doc.page.labelWidth = "90.00";
    doc.page.labelHeight = "55.00";
    int n = 0;
    addObjects(doc.barcodes, 200, n);
    for (auto& b : doc.barcodes) b.barcodeData = "692034571862";
    addObjects(doc.texts, 250, n);
    for (auto& t : doc.texts) t.content = n % 2 ? "产品名称 Product" : "Lot 12345";
    addObjects(doc.paragraphs, 50, n);
    addObjects(doc.lines, 100, n);
    addObjects(doc.rectangles, 100, n);
    addObjects(doc.circles, 50, n);
    addObjects(doc.curves, 50, n);
    addObjects(doc.polygons, 50, n);
    addObjects(doc.diamonds, 50, n);
    addObjects(doc.filledRectangles, 40, n);
    addObjects(doc.pictures, 5, n);
    // Each of the five pictures carries 20,000 bytes of picture data.
    for (auto& p : doc.pictures) p.pictureData.assign(std::vector<uint8_t>(20000, 0x5a));
    addObjects(doc.dataSources, 3, n);
    addObjects(doc.rfids, 52, n);
    return doc;
}

// The folder is named after the process id, and PELVANTO_HOME is overwritten to point at it. The
// destructor removes the folder but leaves the variable set.
struct Folder {
    std::filesystem::path dir;
    Folder() {
        dir = std::filesystem::temp_directory_path() / ("pelvanto_files_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        ::setenv("PELVANTO_HOME", dir.c_str(), 1);
    }
    ~Folder() { std::filesystem::remove_all(dir); }
};

void BM_WriteLabel1000(benchmark::State& state) {
    Folder folder;
    const LabelDocument doc = thousandObjects();
    const std::string path = (folder.dir / "bench.kvx").string();
    for (auto _ : state) {
        // Every iteration writes over the same path. The bytes counter reports the size of the
        // last file written.
        if (!writeLabelFile(doc, path)) state.SkipWithError("write failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_WriteLabel1000)->Unit(benchmark::kMillisecond);

void BM_ReadLabel1000(benchmark::State& state) {
    Folder folder;
    const std::string path = (folder.dir / "bench.kvx").string();
    // The file is written once, before and outside the timed loop.
    if (!writeLabelFile(thousandObjects(), path)) {
        state.SkipWithError("write failed");
        return;
    }
    int objects = 0;
    for (auto _ : state) {
        // A new document on each iteration means each read starts empty and never adds to the
        // previous one; the objects counter keeps the count from the last read.
        LabelDocument doc;
        if (!readLabelFile(path, doc)) state.SkipWithError("read failed");
        objects = objectCount(doc);
        benchmark::DoNotOptimize(doc);
    }
    state.counters["objects"] = objects;
}
BENCHMARK(BM_ReadLabel1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
