// Writing and reading a typed-value file of 10 MB: a label with many objects
// and an embedded picture, the heaviest file the designer saves.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "platform/typed_file.h"

namespace pelvanto {
namespace {

// Each object is one record of twelve values: four int32, two bool, four float and two strings.
constexpr int kObjects = 90000;                 // about 6.5 MB of small values
constexpr std::size_t kPictureBytes = 4 << 20;  // and a 4 MB picture
const std::string kPassword = "Qoxit&4826pz梅Wen#Dulas岳@Fenwickle*rug";

bool writeSample(const std::string& path) {
    // Static, so the 4,194,304-byte buffer is built once and not again on each timed write.
    static const std::vector<uint8_t> picture(kPictureBytes, 0x5a);
    TypedValueFile f;
    // A failed create makes the write benchmark skip with an error rather than time a partial
    // file.
    if (!f.create(path, kPassword, 7)) return false;
    // The first record is a string and the picture; the read benchmark takes them back in this
    // order.
    f.writeValues(std::string("Kelvorn"), picture);
    for (int i = 0; i < kObjects; ++i) {
        // The value order here must match the readValues call in the read loop, type for type, or
        // every later value is read wrongly.
        f.writeValues(int32_t{i}, int32_t{0}, int32_t{16777215}, int32_t{-1}, true, false, 10.5f, 20.25f,
                      30.0f, 40.0f, std::string("条码对象 ") + std::to_string(i),
                      std::string("6901234567892"));
    }
    // The result of close is the result of the write, so a failure when closing counts as a failed
    // write.
    return f.close();
}

int64_t fileSize(const std::string& path) { return QFileInfo(QString::fromStdString(path)).size(); }

void BM_WriteTypedFile10MB(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/big.kvx";
    for (auto _ : state) {
        if (!writeSample(path)) state.SkipWithError("write failed");
    }
    // Bytes processed use the size actually written, not the estimate: for example, 20 iterations
    // of a 10,000,000-byte file give 200,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fileSize(path));
}
BENCHMARK(BM_WriteTypedFile10MB)->Unit(benchmark::kMillisecond);

void BM_ReadTypedFile10MB(benchmark::State& state) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/big.kvx";
    // The file is written once, outside the timed loop, so only the reading is measured.
    if (!writeSample(path)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        TypedValueFile f;
        if (!f.openForReading(path, kPassword, 7)) {
            state.SkipWithError("open failed");
            break;
        }
        std::string signature, name, data;
        std::vector<uint8_t> picture;
        f.readValues(signature, picture);
        int32_t a, b, c, d;
        bool e, g;
        float x1, y1, x2, y2;
        for (int i = 0; i < kObjects; ++i) f.readValues(a, b, c, d, e, g, x1, y1, x2, y2, name, data);
        // Keeps the last name read live, so the reading loop is not optimised away.
        benchmark::DoNotOptimize(name);
        f.close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fileSize(path));
}
BENCHMARK(BM_ReadTypedFile10MB)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
