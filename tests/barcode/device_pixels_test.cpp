// Barcodes drawn the way the printer and the picture export draw them (bar
// edges from their exact positions, rounded once to device pixels) onto a
// 300-dpi board at many box offsets and four rotations: every symbol reads
// back with zxing-cpp, and where the module is a whole number of pixels every
// element is exactly its module count times that many pixels wide.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "barcode/dispatch.h"
#include "barcode_test_support.h"
#include "support/barcode_reading.h"
#include "surface/painter_surface.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

using F = ZXing::BarcodeFormat;
constexpr double kDpi = 300;
constexpr int kAcross = 1200;  // hundredths of a millimetre across the symbol

struct Case {
    int32_t code;
    std::string data;
    bool check;
    F format;
    std::string expected;  // what zxing reads, or (Codabar) what the reading holds
};

const Case kCases[] = {
    {Symbology::Code39Extended, "PELVANTO-39", false, F::Code39, "PELVANTO-39"},
    {Symbology::Codabar, "A40156B", false, F::Codabar, "40156"},
    {Symbology::Code93, "CODE93", true, F::Code93, "CODE93"},
    {Symbology::Code128B, "Pelvanto 128", true, F::Code128, "Pelvanto 128"},
    {Symbology::Ean13, "692034571862", true, F::EAN13, "6920345718627"},
    {Symbology::UpcA, "03600029145", true, F::UPCA, "036000291452"},
    {Symbology::Interleaved2of5, "123456789012", true, F::ITF, "01234567890128"},
};

// The smallest module of at least three pixels that makes the symbol's
// length a whole number of hundredths of a millimetre at 300 dpi
// (one pixel is 127/15 of them).
int wholePixelModule(int modules) {
    for (int k = 3;; ++k)
        if (modules * k % 15 == 0) return k;
}

struct Drawn {
    QImage image;
    BarBox box;        // in hundredths of a millimetre
    int modulePixels;  // pixels per module
};

Drawn drawOnDevicePixels(const BarcodeObject& o, int offsetX, int offsetY) {
    const int modules = static_cast<int>(symbolModuleCount(buildSymbol(o)));
    const int k = wholePixelModule(modules);
    const int length = modules * k * 127 / 15;
    const bool horizontal = o.rotation == 0 || o.rotation == 180;
    const BarBox box{offsetX, offsetY, offsetX + (horizontal ? length : kAcross),
                     offsetY + (horizontal ? kAcross : length)};
    const auto pixels = [](int units) { return static_cast<int>(units * kDpi / 2540.0) + 120; };
    PainterSurface board(pixels(box.x2), pixels(box.y2), kDpi, kDpi);
    board.setBarsOnDevicePixels(true);
    board.clear();
    drawBarcodeSymbolInBox(board, o, box, 1.0f);
    return {board.image().convertToFormat(QImage::Format_Grayscale8), box, k};
}

std::string decode(const QImage& image, F format) {
    const ZXing::Result r = test::readBarcode(image, format);
    return r.isValid() ? test::bytesOf(r) : "(not read)";
}

// The widths in pixels of the dark and light runs from the first dark pixel
// to the last one, along a line through the bars a quarter of the box from
// the edge where every bar begins, in increasing device coordinates.
std::vector<int> runsAcrossBars(const Drawn& d, int rotation) {
    const auto px = [](int units) { return static_cast<int>(units * kDpi / 2540.0); };
    const bool horizontal = rotation == 0 || rotation == 180;
    const int quarter = kAcross / 4;
    int line = 0;
    switch (rotation) {
        case 0:
            line = px(d.box.y1 + quarter);
            break;
        case 90:
            line = px(d.box.x2 - quarter);
            break;
        case 180:
            line = px(d.box.y2 - quarter);
            break;
        default:
            line = px(d.box.x1 + quarter);
            break;
    }
    const int n = horizontal ? d.image.width() : d.image.height();
    auto dark = [&](int i) {
        const int x = horizontal ? i : line, y = horizontal ? line : i;
        return d.image.constScanLine(y)[x] < 128;
    };
    std::vector<int> runs;
    int i = 0;
    while (i < n && !dark(i)) ++i;
    int last = n - 1;
    while (last > i && !dark(last)) --last;
    while (i <= last) {
        const bool state = dark(i);
        int j = i;
        while (j <= last && dark(j) == state) ++j;
        runs.push_back(j - i);
        i = j;
    }
    return runs;
}

std::vector<int> expectedRuns(const BarcodeObject& o, int modulePixels) {
    const Symbol s = buildSymbol(o);
    std::vector<int> runs;
    for (float w : s.widths) runs.push_back(static_cast<int>(w) * modulePixels);
    if (o.rotation == 180 || o.rotation == 270) std::reverse(runs.begin(), runs.end());
    return runs;
}

BarcodeObject objectOf(const Case& c, int rotation) {
    BarcodeObject o = testing::makeBarcode(c.code, c.data, c.check);
    o.showText = false;
    o.wideNarrowRatio = "3.0";
    o.rotation = rotation;
    return o;
}

TEST(DevicePixels, EverySymbolReadsAndKeepsWholeModuleWidthsAtEveryOffset) {
    for (const Case& c : kCases) {
        for (int rotation : {0, 90, 180, 270}) {
            const BarcodeObject o = objectOf(c, rotation);
            const std::vector<int> want = expectedRuns(o, drawOnDevicePixels(o, 0, 0).modulePixels);
            // Offsets that put the symbol's start at many fractions of a pixel.
            for (int step = 0; step < 9; ++step) {
                const int offset = 500 + step * 37;
                const Drawn d = drawOnDevicePixels(o, offset, offset + 13);
                const std::string text = decode(d.image, c.format);
                const std::string where = std::to_string(c.code) + " at " + std::to_string(rotation) +
                                          " deg, offset " + std::to_string(offset);
                if (c.code == Symbology::Codabar)
                    EXPECT_NE(text.find(c.expected), std::string::npos) << where << ": " << text;
                else
                    EXPECT_EQ(text, c.expected) << where;
                EXPECT_EQ(runsAcrossBars(d, rotation), want) << where;
            }
        }
    }
}

// The same symbol on a board that shows it as the design view does keeps the
// whole-unit edges, which the device pixels above improve on.
TEST(DevicePixels, DesignBoardsKeepTheWholeUnitEdges) {
    const BarcodeObject o = objectOf(kCases[3], 0);
    const BarBox box{537, 550, 537 + 9000, 550 + kAcross};
    PainterSurface exact(1200, 300, kDpi, kDpi), design(1200, 300, kDpi, kDpi), loop(1200, 300, kDpi, kDpi);
    exact.setBarsOnDevicePixels(true);
    EXPECT_FALSE(design.barsOnDevicePixels());
    for (PainterSurface* s : {&exact, &design, &loop}) s->clear();
    drawBarcodeSymbolInBox(exact, o, box, 1.0f);
    drawBarcodeSymbolInBox(design, o, box, 1.0f);
    // The design board's pixels are those of one fill per truncated bar box.
    RecordingSurface calls(1200, 300, kDpi);
    drawBarcodeSymbolInBox(calls, o, box, 1.0f);
    loop.setBrushKind(kBrushSolid);
    loop.setBrushColour(0);
    for (const SurfaceCall& c : calls.filledRectangles())
        loop.fillRectangle(static_cast<int>(c.args[0]), static_cast<int>(c.args[1]),
                           static_cast<int>(c.args[2]), static_cast<int>(c.args[3]));
    EXPECT_EQ(design.image(), loop.image());
    EXPECT_NE(exact.image(), design.image());
}

}  // namespace
}  // namespace pelvanto
