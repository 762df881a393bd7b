// buildSymbol and a full draw of one barcode onto a 300-dpi board, per
// symbology: EAN/UPC, GS1, Code 128 and 2 of 5 first, then Code 39/93,
// Codabar, MSI, Code 11, PZN and the postal symbologies.
#include <benchmark/benchmark.h>

#include <string>

#include "barcode/dispatch.h"
#include "barcode/symbol.h"
#include "core/records.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// One benchmark case: `code` goes to the object's symbology, `data` is the encoded text, and
// `lengthMm` sets the barcode's width on the label.
struct Sample {
    int code;
    const char* data;
    float lengthMm;
};

// The position of each entry here is the benchmark argument that selects it, so inserting or
// reordering entries renumbers the reported cases. Symbology 2 appears twice, with different data.
const Sample kSamples[] = {
    {12, "692034571862", 37.29f},
    {13, "9638507", 26.73f},
    {30, "03600029145", 37.29f},
    {31, "123456", 22.0f},
    {32, "654321", 22.0f},
    {33, "654321", 22.0f},
    {34, "12", 10.0f},
    {35, "52495", 16.0f},
    {7, "CODE128A", 40.0f},
    {8, "Code 128 B", 40.0f},
    {9, "12345678901234", 40.0f},
    {14, "ABC123", 40.0f},
    {15, "abc123", 40.0f},
    {16, "0112345678901231", 45.0f},
    {24, "1234567890123456789012", 60.0f},
    {26, "12345678901234567", 60.0f},
    {36, "1234567890123", 55.0f},
    {37, "991234567812345678", 50.0f},
    {17, "123456", 40.0f},
    {18, "123456789012", 50.0f},
    {29, "1234567890123", 50.0f},
    {28, "123456789", 40.0f},
    {21, "123456", 40.0f},
    {3, "CODE39-2026", 60.0f},
    {4, "Pelvanto 39x", 80.0f},
    {2, "A40156B", 40.0f},
    {2, "31117013206375", 60.0f},
    {5, "TEST93 CODE", 45.0f},
    {6, "Code 93 ext", 60.0f},
    {10, "1234567", 40.0f},
    {19, "123-4567890", 45.0f},
    {25, "123456", 40.0f},
    {11, "555551237", 45.0f},
    {39, "12345678901", 55.0f},
    {27, "SN34RD1A", 40.0f},
    {38, "123456", 35.0f},
    {20, "2500GG30250", 45.0f},
    {0, "12345678", 40.0f},
    {1, "12345678", 55.0f},
    {22, "12345678", 70.0f},
    {23, "12345678", 40.0f},
};

// Besides symbology, data and length, every setting is the same for all samples. The bar box runs
// from (2, 2) to (2 + lengthMm, 20) mm, with the check digit and text on.
BarcodeObject sampleObject(const Sample& s) {
    BarcodeObject o;
    o.symbology = s.code;
    o.barcodeData = s.data;
    o.checkDigit = true;
    o.showText = true;
    o.magnification = "1.00";
    o.wideNarrowRatio = "2.0";
    o.fontName = "Arial";
    o.fontSize = 9;
    o.textAlignment = 3;
    o.backgroundColour = 0xFFFFFF;
    o.x1 = 2;
    o.y1 = 2;
    o.x2 = 2 + s.lengthMm;
    o.y2 = 20;
    return o;
}

// The label carries the code and data so each report row names its sample.
void BM_BuildSymbol(benchmark::State& state) {
    const Sample& s = kSamples[state.range(0)];
    const BarcodeObject o = sampleObject(s);
    state.SetLabel(std::to_string(s.code) + " " + s.data);
    for (auto _ : state) benchmark::DoNotOptimize(buildSymbol(o));
}

// range(1) 0: bars only (the dispatcher and the bars alone), 1: bars and the
// human-readable text (a spread text costs one surface text write per character).
void BM_DrawBarcode(benchmark::State& state) {
    const Sample& s = kSamples[state.range(0)];
    BarcodeObject o = sampleObject(s);
    o.showText = state.range(1) != 0;
    state.SetLabel(std::to_string(s.code) + " " + s.data);
    const double dpi = 300;
    // The board leaves 2 mm round the box. For 40 mm at 300 dpi the width is (40 + 4) / 25.4 * 300
    // ≈ 519.7, truncated to 519 px, and the height is 22 / 25.4 * 300 ≈ 259 px.
    PainterSurface board(static_cast<int>((s.lengthMm + 4) / 25.4 * dpi), static_cast<int>(22 / 25.4 * dpi),
                         dpi, dpi);
    board.clear();
    // The board is cleared once before the loop, so iterations draw over earlier output and time
    // only the draw.
    for (auto _ : state) drawBarcodeObject(board, o, 0, 0, 1.0f, 0, 0);
    benchmark::DoNotOptimize(board.image().constBits());
}

constexpr int kSampleCount = static_cast<int>(sizeof(kSamples) / sizeof(kSamples[0]));

BENCHMARK(BM_BuildSymbol)->DenseRange(0, kSampleCount - 1);
// Every sample runs twice, once with text off and once with text on.
BENCHMARK(BM_DrawBarcode)->ArgsProduct({benchmark::CreateDenseRange(0, kSampleCount - 1, 1), {0, 1}});

}  // namespace
}  // namespace pelvanto
