// A label holding one object of every kind, drawn onto real pixel boards at
// zoom 1 and 2: a few pixel checks, and the barcode read back by zxing-cpp.
#include <ZXing/ReadBarcode.h>

#include <QBuffer>
#include <QImage>

#include "core/records.h"
#include "render/label_page.h"
#include "render/layer_drawing.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

std::vector<uint8_t> pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

template <class T>
T& add(std::vector<T>& list, float x1, float y1, float x2, float y2, int layer) {
    T& o = list.emplace_back();
    o.x1 = x1;
    o.y1 = y1;
    o.x2 = x2;
    o.y2 = y2;
    o.layer = layer;
    return o;
}

// 60 x 40 mm, every kind once. The filled rectangle sits alone at (2..8, 30..38).
LabelDocument everyKindLabel() {
    LabelDocument doc;
    LabelPage& page = doc.page;
    page.labelWidth = "60.00";
    page.labelHeight = "40.00";
    page.labelColour = kWhite;
    page.fillPattern = 1;
    page.patternColour = 12632256;
    page.showBackground = true;
    page.cornerSize = 800;
    page.layerCount = 13;

    BarcodeObject& b = add(doc.barcodes, 5, 3, 55, 18, 1);
    b.symbology = Symbology::Code128B;
    b.barcodeData = "PELVANTO-42";
    b.fontName = "DejaVu Sans";
    b.fontSize = 9;
    b.foregroundColour = 0;
    b.backgroundColour = kWhite;
    b.magnification = "1.00";
    b.dataField = -1;

    LineObject& line = add(doc.lines, 2, 20, 58, 20, 2);
    line.lineWidth = 30;
    CurveObject& curve = add(doc.curves, 10, 22, 20, 28, 3);
    curve.points = {10, 22, 15, 28, 20, 22};
    curve.smoothness = 20;
    curve.lineWidth = 20;
    CircleObject& circle = add(doc.circles, 22, 22, 28, 28, 4);
    circle.fillColour = 0x00ff00;
    circle.fillPattern = 1;
    RectangleObject& rect = add(doc.rectangles, 30, 22, 36, 28, 5);
    rect.rounded = true;
    rect.cornerSize = 100;
    rect.fillColour = kNoColour;
    rect.fillPattern = 3;
    DiamondObject& diamond = add(doc.diamonds, 38, 22, 44, 28, 6);
    diamond.fillColour = kNoColour;
    diamond.fillPattern = 1;
    PolygonObject& polygon = add(doc.polygons, 46, 22, 52, 28, 7);
    polygon.points = {46, 22, 52, 22, 49, 28};
    polygon.fillColour = 0xff0000;
    polygon.fillPattern = 1;
    FilledRectangleObject& fill = add(doc.filledRectangles, 2, 30, 8, 38, 8);
    fill.fillColour1 = 0x0000ff;
    fill.fillColour2 = 0x0000ff;
    ParagraphObject& para = add(doc.paragraphs, 10, 30, 25, 38, 9);
    para.content = "Paragraph text that wraps";
    para.fontName = "DejaVu Sans";
    para.fontSize = 6;
    para.backgroundColour = kNoColour;
    para.dataField = -1;
    TextObject& text = add(doc.texts, 26, 30, 40, 34, 10);
    text.content = "Text 12";
    text.fontName = "DejaVu Sans";
    text.fontSize = 8;
    text.backgroundColour = kNoColour;
    text.dataField = -1;
    TextObject& stretched = add(doc.texts, 26, 35, 40, 39, 10);
    stretched.content = "Wide";
    stretched.fontName = "DejaVu Sans";
    stretched.variantGlyphs = true;
    stretched.backgroundColour = kNoColour;
    stretched.dataField = -1;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(qRgb(255, 128, 0));
    PictureObject& pic = add(doc.pictures, 42, 30, 48, 38, 11);
    pic.pictureData = ByteBlock(pngOf(picture));
    pic.transformHistory = "1/3";
    pic.dataField = -1;
    DataSourceObject& ds = add(doc.dataSources, 50, 30, 54, 34, 12);
    ds.connected = true;
    add(doc.rfids, 55, 30, 58, 34, 13);
    return doc;
}

QImage draw(const LabelDocument& doc, float zoom, double dpi) {
    const int w = static_cast<int>(62 * zoom * dpi / 25.4);
    const int h = static_cast<int>(42 * zoom * dpi / 25.4);
    PainterSurface board(w, h, dpi, dpi);
    ProgramSettings settings;
    settings.pageblco = 6316128;
    drawLabelPage(board, doc.page, settings, 0, 0, zoom);
    drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, zoom, 0, 0);
    return board.image().copy();
}

std::string decode(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const ZXing::ImageView view(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(rgb.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? result.text() : std::string();
}

using LabelBoardTest = RenderTest;

TEST_F(LabelBoardTest, EveryKindAtZoomOneAndTwo) {
    const LabelDocument doc = everyKindLabel();
    for (float zoom : {1.0f, 2.0f}) {
        const double dpi = 300;
        const QImage image = draw(doc, zoom, dpi);
        const double px = zoom * dpi / 25.4;  // pixels per millimetre
        auto at = [&](double xmm, double ymm) {
            return image.pixel(static_cast<int>(xmm * px), static_cast<int>(ymm * px)) & 0xffffff;
        };
        // The filled rectangle covers its box in its colour, and only its box.
        EXPECT_EQ(at(2.2, 30.2), qRgb(255, 0, 0) & 0xffffffu) << zoom;
        EXPECT_EQ(at(7.8, 37.8), qRgb(255, 0, 0) & 0xffffffu) << zoom;
        EXPECT_EQ(at(8.5, 34), 0xffffffu) << zoom;
        EXPECT_EQ(at(25, 25), qRgb(0, 255, 0) & 0xffffffu) << zoom;         // the filled circle
        EXPECT_EQ(at(49, 23), qRgb(0, 0, 255) & 0xffffffu) << zoom;         // the polygon
        EXPECT_EQ(at(45, 34), qRgb(255, 128, 0) & 0xffffffu) << zoom;       // the picture
        EXPECT_EQ(at(30, 20), 0u) << zoom;                                  // the line
        EXPECT_EQ(at(61, 41), qRgb(0x60, 0x60, 0x60) & 0xffffffu) << zoom;  // the page's shadow
        EXPECT_EQ(decode(image.copy(0, 0, image.width(), static_cast<int>(19 * px))), "PELVANTO-42") << zoom;
    }
}

TEST_F(LabelBoardTest, InvertingTwiceOverADrawnLabelRestoresIt) {
    const LabelDocument doc = everyKindLabel();
    PainterSurface board(400, 300, 150, 150);
    drawLabelPage(board, doc.page, ProgramSettings{}, 0, 0, 1.0f);
    drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, 1.0f, 0, 0);
    const QImage before = board.image().copy();
    board.setDrawMode(kDrawModeInvert);
    board.setBrushKind(kBrushSolid);
    board.setPenWidth(1);
    for (int i = 0; i < 2; ++i) {
        board.drawRectangle(500, 500, 4500, 2500);
        board.drawLine(0, 0, 6000, 4000);
    }
    EXPECT_EQ(board.image(), before);
}

}  // namespace
}  // namespace pelvanto
