// Drawing a label of 200 objects of every kind, barcodes included, onto a
// design board at zoom 1 (and 2): label page, objects by layer, and the
// repaint through the back buffer with selection marks.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include "core/program.h"
#include "core/records.h"
#include "render/label_page.h"
#include "render/label_view.h"
#include "render/layer_drawing.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// Encodes the image as PNG into a QByteArray through a QBuffer, then copies the bytes out into a
// vector.
std::vector<uint8_t> pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Sets only the two corners (x, y) and (x + w, y + h) and the layer; every other field keeps its
// default unless the caller sets it.
template <class T>
T& add(std::vector<T>& list, float x, float y, float w, float h, int layer) {
    T& o = list.emplace_back();
    o.x1 = x;
    o.y1 = y;
    o.x2 = x + w;
    o.y2 = y + h;
    o.layer = layer;
    return o;
}

// 200 objects on a 200 x 150 mm label: 16 barcodes and 15 or 16 of every other kind.
LabelDocument benchLabel() {
    LabelDocument doc;
    doc.page.labelWidth = "200.00";
    doc.page.labelHeight = "150.00";
    doc.page.labelColour = kWhite;
    doc.page.fillPattern = 1;
    doc.page.showBackground = true;
    // These ruler minimums are later passed to drawObjectsByLayer as offsets.
    doc.page.rulerMinX = -10;
    doc.page.rulerMinY = -10;
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(qRgb(30, 120, 200));
    const ByteBlock photoBytes(pngOf(photo));
    int layer = 0;
    // The loop stops on the layer count, not on i, and layer grows once per pass, so i runs 0 to
    // 199. Since 200 = 15 x 13 + 5, kinds 0 to 4 get 16 objects and kinds 5 to 12 get 15.
    for (int i = 0; layer < 200; ++i) {
        const float x = static_cast<float>((i % 6) * 33);
        const float y = static_cast<float>((i / 6) % 10 * 15);
        const int kind = i % 13;
        ++layer;
        switch (kind) {
            case 0: {
                auto& b = add(doc.barcodes, x, y, 30, 12, layer);
                // Kind 0 falls on multiples of 13, so the symbology alternates: i = 0 gives Code39
                // with data "PV100000", and i = 13 gives Code128B with "PV100013".
                b.symbology = i % 2 ? Symbology::Code128B : Symbology::Code39;
                b.barcodeData = "PV" + std::to_string(100000 + i);
                b.showText = true;
                b.fontName = "DejaVu Sans";
                b.fontSize = 8;
                b.backgroundColour = kWhite;
                b.magnification = "1.00";
                b.wideNarrowRatio = "3.0";
                b.dataField = -1;
                break;
            }
            case 1:
                add(doc.lines, x, y, 30, 0, layer).lineWidth = 30;
                break;
            case 2: {
                auto& c = add(doc.curves, x, y, 30, 12, layer);
                // Points are flat x, y pairs: four points zigzag across the 30 x 12 box.
                c.points = {x, y, x + 10, y + 12, x + 20, y, x + 30, y + 12};
                c.smoothness = 50;
                c.lineWidth = 20;
                break;
            }
            case 3: {
                auto& c = add(doc.circles, x, y, 30, 12, layer);
                c.fillColour = 0x00ff00;
                c.fillPattern = 1;
                break;
            }
            case 4: {
                auto& r = add(doc.rectangles, x, y, 30, 12, layer);
                r.fillColour = kNoColour;
                r.fillPattern = 3 + i % 40;
                r.rounded = true;
                r.cornerSize = 200;
                break;
            }
            case 5: {
                auto& d = add(doc.diamonds, x, y, 30, 12, layer);
                d.fillColour = kNoColour;
                d.fillPattern = 1;
                break;
            }
            case 6: {
                auto& p = add(doc.polygons, x, y, 30, 12, layer);
                p.points = {x, y, x + 30, y, x + 15, y + 12};
                p.fillColour = 0xff0000;
                p.fillPattern = 1;
                break;
            }
            case 7: {
                auto& f = add(doc.filledRectangles, x, y, 30, 12, layer);
                f.fillColour1 = 0x0000ff;
                f.fillColour2 = 0xffff00;
                f.gradientDirection = 1 + i % 8;
                break;
            }
            case 8: {
                auto& p = add(doc.paragraphs, x, y, 30, 12, layer);
                p.content = "A paragraph of text that wraps over several lines 段落文字";
                p.fontName = "DejaVu Sans";
                p.fontSize = 7;
                p.backgroundColour = kNoColour;
                p.dataField = -1;
                break;
            }
            case 9: {
                auto& t = add(doc.texts, x, y, 30, 6, layer);
                t.content = "Text object " + std::to_string(i);
                t.fontName = "DejaVu Sans";
                t.fontSize = 9;
                // Text objects fall on i = 9 + 13k, and i % 4 cycles through all four values over
                // them, so every quarter turn appears.
                t.rotation = (i % 4) * 90;
                t.backgroundColour = kNoColour;
                t.dataField = -1;
                // Only i = 9, 74 and 139 satisfy this among the text indices, so three texts are
                // stretched.
                t.variantGlyphs = i % 65 == 9;  // a few stretched texts
                break;
            }
            case 10: {
                auto& p = add(doc.pictures, x, y, 30, 12, layer);
                p.pictureData = photoBytes;
                // Picture indices 10, 23, 36 and so on alternate in parity, so about half the
                // pictures carry a transform history.
                p.transformHistory = i % 2 ? "1" : "";
                p.dataField = -1;
                break;
            }
            case 11:
                add(doc.dataSources, x, y, 10, 10, layer).connected = i % 2 == 0;
                break;
            case 12:
                add(doc.rfids, x, y, 10, 10, layer);
                break;
        }
    }
    // This comes to 200, one layer per object.
    doc.page.layerCount = layer;
    // Both lists are non-empty because i = 0 makes a barcode and i = 9 a text; the marks are what
    // the repaint benchmark draws around the selection.
    doc.barcodes.front().selected = true;
    doc.texts.front().selected = true;
    return doc;
}

void BM_DrawLabelOn96DpiBoard(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0));
    const LabelDocument doc = benchLabel();
    // The board scales with zoom: 1000 x 700 at zoom 1 and 2000 x 1400 at zoom 2, so the label
    // still fits when drawn larger.
    PainterSurface board(static_cast<int>(1000 * zoom), static_cast<int>(700 * zoom), 96, 96);
    for (auto _ : state) {
        drawLabelPage(board, doc.page, ProgramSettings{}, 0, 0, zoom);
        drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, zoom, doc.page.rulerMinX,
                           doc.page.rulerMinY);
        // Keeps the board's pixels observable, so the drawing is not optimised away.
        benchmark::DoNotOptimize(board.image().constBits());
    }
    state.counters["objects"] = objectCount(doc);
}
BENCHMARK(BM_DrawLabelOn96DpiBoard)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One kind at a time (the same objects as in the whole label), to see where time goes.
void BM_DrawOneKind(benchmark::State& state) {
    // The argument picks a list by its position in the order forEachObjectList visits them. Every
    // other list is emptied while layerCount stays 200, so the layer walk still covers all layers,
    // most of them empty. Only objects are drawn here, not the page.
    const int keep = static_cast<int>(state.range(0));
    LabelDocument doc = benchLabel();
    int index = 0;
    forEachObjectList(doc, [&](auto& list) {
        if (index++ != keep) list.clear();
    });
    PainterSurface board(1000, 700, 96, 96);
    for (auto _ : state) {
        drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, 1.0f, doc.page.rulerMinX,
                           doc.page.rulerMinY);
        benchmark::DoNotOptimize(board.image().constBits());
    }
}
BENCHMARK(BM_DrawOneKind)->DenseRange(0, 12)->Unit(benchmark::kMillisecond);

void BM_RepaintDesignCanvas(benchmark::State& state) {
    // Reset first so the view draws from clean global state with only this label current; the
    // closing reset leaves nothing behind for later benchmarks.
    resetProgram();
    program().currentDocument = benchLabel();
    PainterSurface canvas(1000, 700, 96, 96);
    PainterSurface backBuffer(1000, 700, 96, 96);
    for (auto _ : state) {
        // The canvas and the back buffer have the same size, so the repaint covers the whole view
        // area.
        redrawLabelView(canvas, backBuffer, 0, 0, 1.0f);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    resetProgram();
}
BENCHMARK(BM_RepaintDesignCanvas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelvanto
