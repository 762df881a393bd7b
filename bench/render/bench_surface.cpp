// Per-call cost of the QPainter drawing surface on a 300-dpi board, next to
// the bare QPainter call it wraps: the bar fill and the one-character text
// write that barcode drawing repeats, and the background fill of a barcode box.
// (The program's main is in label_draw_bench.cpp.)
#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <string>

#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

constexpr double kDpi = 300.0;
constexpr int kBoardWidth = 520;   // a 44 mm barcode box at 300 dpi
constexpr int kBoardHeight = 260;  // 22 mm

// A bar of 0.5 mm x 18 mm, moved along so that consecutive calls differ.
void BM_SurfaceFillBar(benchmark::State& state) {
    PainterSurface board(kBoardWidth, kBoardHeight, kDpi, kDpi);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0);
    int x = 0;
    for (auto _ : state) {
        board.fillRectangle(200 + x, 200, 250 + x, 2000);
        x = (x + 50) % 3000;
    }
    benchmark::DoNotOptimize(board.image().constBits());
}
BENCHMARK(BM_SurfaceFillBar);

void BM_QPainterFillBar(benchmark::State& state) {
    QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    int x = 0;
    for (auto _ : state) {
        p.fillRect(QRect(24 + x * 300 / 2540, 24, 6, 213), QColor(0, 0, 0));
        x = (x + 50) % 3000;
    }
}
BENCHMARK(BM_QPainterFillBar);

// The background of a 40 mm x 18 mm barcode box.
void BM_SurfaceFillBox(benchmark::State& state) {
    PainterSurface board(kBoardWidth, kBoardHeight, kDpi, kDpi);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0xffffff);
    for (auto _ : state) board.fillRectangle(200, 200, 4200, 2000);
    benchmark::DoNotOptimize(board.image().constBits());
}
BENCHMARK(BM_SurfaceFillBox);

// One digit written at the write position, as spread barcode text does.
void BM_SurfaceWriteChar(benchmark::State& state) {
    PainterSurface board(kBoardWidth, kBoardHeight, kDpi, kDpi);
    board.setFontFace("Arial");
    board.setFontSize(9);
    const std::string digit = "7";
    for (auto _ : state) board.writeText(300, 1800, digit);
    benchmark::DoNotOptimize(board.image().constBits());
}
BENCHMARK(BM_SurfaceWriteChar);

void BM_SurfaceTextWidth(benchmark::State& state) {
    PainterSurface board(kBoardWidth, kBoardHeight, kDpi, kDpi);
    board.setFontFace("Arial");
    board.setFontSize(9);
    const std::string text = "692034571862";
    for (auto _ : state) benchmark::DoNotOptimize(board.textWidth(text));
}
BENCHMARK(BM_SurfaceTextWidth);

void BM_QPainterDrawChar(benchmark::State& state) {
    QImage image(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
    image.setDotsPerMeterX(11811);
    image.setDotsPerMeterY(11811);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font("Arial");
    font.setPointSizeF(9);
    p.setFont(font);
    p.setPen(QColor(0, 0, 0));
    const QString digit = QStringLiteral("7");
    for (auto _ : state) p.drawText(QPointF(35, 240), digit);
}
BENCHMARK(BM_QPainterDrawChar);

}  // namespace
}  // namespace pelvanto
