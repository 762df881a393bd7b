// A label holding one object of every kind, drawn onto real pixel boards at
// zoom 1 and 2: a few pixel checks, and the barcode read back by zxing-cpp.
#include <ZXing/ReadBarcode.h>

#include <QBuffer>
#include <QImage>
#include <functional>

#include "core/records.h"
#include "render/drawn_board.h"
#include "render/label_page.h"
#include "render/layer_drawing.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// Encodes the image as PNG into an in-memory byte array and copies those bytes out, so a picture
// object carries real encoded image data.
std::vector<uint8_t> pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// Appends a default object to the list and sets its box and layer. The returned reference is
// usable only until that list grows again, so each object is filled in before the next add to the
// same list.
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
    // Layers 1 to 13 each hold one kind here, and the two texts share layer 10, so drawing layers
    // 1 up to layerCount reaches every object.
    page.layerCount = 13;

    // The barcode's box runs from 3 to 18 mm down, clear of every other object, so the test can
    // crop the top 19 mm and read the code there alone.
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
    // The test expects this fill as pure red. Stored colours keep red in the low byte and blue in
    // the high byte, just as the polygon's 0xff0000 is read back as blue.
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
    // An 8 x 8 orange image, stored as PNG bytes. The test finds this colour at (45, 34) mm,
    // inside the picture's box.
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

// Sizes the board at 62 x 42 mm, leaving room past the 60 x 40 label for the page's shadow. At
// zoom 1 and 300 dpi that is 62 * 300 / 25.4 = 732 by 42 * 300 / 25.4 = 496 pixels after
// truncation.
QImage draw(const LabelDocument& doc, float zoom, double dpi) {
    const int w = static_cast<int>(62 * zoom * dpi / 25.4);
    const int h = static_cast<int>(42 * zoom * dpi / 25.4);
    PainterSurface board(w, h, dpi, dpi);
    ProgramSettings settings;
    // 6316128 is 0x606060, the grey the test reads back at (61, 41) mm as the page's shadow.
    settings.pageblco = 6316128;
    drawLabelPage(board, doc.page, settings, 0, 0, zoom);
    // The ruler minimums are passed as 0, so label millimetres map straight onto board positions
    // and the pixel checks can use the object boxes as given.
    drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, zoom, 0, 0);
    // copy() gives the caller pixels of its own, because board is destroyed on return.
    return board.image().copy();
}

std::string decode(const QImage& image) {
    // Format_RGB32 lays out each pixel in memory as blue, green, red, pad on a little-endian
    // machine, which matches what ZXing's BGRX names. bytesPerLine gives the row stride with any
    // padding.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::Code128);
    const ZXing::ImageView view(rgb.constBits(), rgb.width(), rgb.height(), ZXing::ImageFormat::BGRX,
                                static_cast<int>(rgb.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // An unreadable image yields an empty string, so the test's comparison fails instead of the
    // call throwing.
    return result.isValid() ? result.text() : std::string();
}

using LabelBoardTest = RenderTest;

TEST_F(LabelBoardTest, EveryKindAtZoomOneAndTwo) {
    const LabelDocument doc = everyKindLabel();
    // px grows with zoom, so both passes must find the same colours at the same label millimetres.
    for (float zoom : {1.0f, 2.0f}) {
        const double dpi = 300;
        const QImage image = draw(doc, zoom, dpi);
        const double px = zoom * dpi / 25.4;  // pixels per millimetre
        auto at = [&](double xmm, double ymm) {
            // QImage::pixel returns the alpha byte as well; masking it off leaves only red, green
            // and blue to compare.
            return image.pixel(static_cast<int>(xmm * px), static_cast<int>(ymm * px)) & 0xffffff;
        };
        // The filled rectangle covers its box in its colour, and only its box.
        EXPECT_EQ(at(2.2, 30.2), qRgb(255, 0, 0) & 0xffffffu) << zoom;
        EXPECT_EQ(at(7.8, 37.8), qRgb(255, 0, 0) & 0xffffffu) << zoom;
        // Half a millimetre right of the filled rectangle's edge at 8 mm, where only the white
        // label shows.
        EXPECT_EQ(at(8.5, 34), 0xffffffu) << zoom;
        EXPECT_EQ(at(25, 25), qRgb(0, 255, 0) & 0xffffffu) << zoom;         // the filled circle
        EXPECT_EQ(at(49, 23), qRgb(0, 0, 255) & 0xffffffu) << zoom;         // the polygon
        EXPECT_EQ(at(45, 34), qRgb(255, 128, 0) & 0xffffffu) << zoom;       // the picture
        EXPECT_EQ(at(30, 20), 0u) << zoom;                                  // the line
        EXPECT_EQ(at(61, 41), qRgb(0x60, 0x60, 0x60) & 0xffffffu) << zoom;  // the page's shadow
        // Only the top 19 mm is handed to the reader. The barcode spans 3 to 18 mm, and this crop
        // keeps the line at 20 mm and everything below it out of view.
        EXPECT_EQ(decode(image.copy(0, 0, image.width(), static_cast<int>(19 * px))), "PELVANTO-42") << zoom;
    }
}

TEST_F(LabelBoardTest, InvertingTwiceOverADrawnLabelRestoresIt) {
    const LabelDocument doc = everyKindLabel();
    // 400 x 300 pixels at 150 dpi. The rectangle and line drawn below are given in hundredths of a
    // millimetre and cross both the label and the empty board.
    PainterSurface board(400, 300, 150, 150);
    drawLabelPage(board, doc.page, ProgramSettings{}, 0, 0, 1.0f);
    drawObjectsByLayer(1, doc.page.layerCount, board, doc, 0, 0, 1.0f, 0, 0);
    const QImage before = board.image().copy();
    // In invert mode each draw flips the pixels it covers. The second identical rectangle and line
    // therefore undo the first, and the board must match the snapshot exactly.
    board.setDrawMode(kDrawModeInvert);
    board.setBrushKind(kBrushSolid);
    board.setPenWidth(1);
    for (int i = 0; i < 2; ++i) {
        board.drawRectangle(500, 500, 4500, 2500);
        board.drawLine(0, 0, 6000, 4000);
    }
    EXPECT_EQ(board.image(), before);
}

// The kept design board after each edit of a sequence, against the same
// label drawn afresh: the same pixels every time, and only a part of the
// board drawn again where the edit touched a few objects.
TEST_F(LabelBoardTest, KeptBoardAfterEditsEqualsAFreshDrawing) {
    LabelDocument doc = everyKindLabel();
    ProgramSettings settings;
    settings.pageblco = 6316128;
    // A 500 x 340 pixel surface at 96 dpi with a grey background, passed to every update below.
    PainterSurface model(500, 340, 96, 96);
    model.setBackgroundColour(0x808080);
    DrawnBoard kept, told;
    // Updates a board to the current doc and returns a copy of its pixels. changed, when given,
    // names the objects an edit touched. update returns the board's surface, and the cast reaches
    // its image through PainterSurface.
    auto show = [&](DrawnBoard& board, const ChangedObjects* changed = nullptr) -> QImage {
        return static_cast<PainterSurface&>(
                   board.update(model, 500, 340, doc, settings, -2, -3, 2.0f, 2.0f, 2.0f, changed))
            .image()
            .copy();
    };
    // Both kept boards are drawn once in full here, so every edit below is handled by an update
    // over an already drawn board.
    show(kept);
    show(told);
    // The damage an edit of kind Whole must report: the full 500 x 340 board.
    const PixelBox whole{0, 0, 500, 340};
    enum class Drawn { Part, Nothing, Whole };
    struct Edit {
        const char* name;
        std::function<void(LabelDocument&)> apply;
        Drawn drawn;
        // What the edit names for a board told of it: moves, hiding and
        // selection are found without.
        ChangedObjects named = {};
    };
    const Edit edits[] = {
        {"nudge the barcode", [](LabelDocument& d) { d.barcodes[0].x1 += 0.3f, d.barcodes[0].x2 += 0.3f; },
         Drawn::Part},
        {"new text",
         [](LabelDocument& d) { d.texts[0].content = "Other text, longer"; },
         Drawn::Part,
         {{ObjectType::Text, 0}}},
        {"select everything",
         [](LabelDocument& d) {
             // Selection marks are not part of the kept board's pixels, so selecting every object
             // must redraw nothing.
             forEachObjectList(d, [](auto& list) {
                 for (auto& o : list) o.selected = true;
             });
         },
         Drawn::Nothing},
        {"hide the circle", [](LabelDocument& d) { d.circles[0].hidden = true; }, Drawn::Part},
        {"circle back, moved under the text",
         [](LabelDocument& d) {
             CircleObject& c = d.circles[0];
             c.hidden = false;
             // The circle's box becomes 27..37 by 29..37, under the text at 26..40 by 30..34. The
             // circle stays on layer 4 and the text on layer 10, so the text must be repainted
             // over it.
             c.x1 = 27, c.y1 = 29, c.x2 = 37, c.y2 = 37;
         },
         Drawn::Part},
        {"rectangle to the top layer",
         [](LabelDocument& d) {
             // Layer 14 is only drawn once the count reaches 14. The next edit cuts the count
             // back, and the rectangle then drops out of the drawing while it stays in the list.
             d.page.layerCount = 14;
             d.rectangles[0].layer = 14;
             d.rectangles[0].fillColour = 0x00ffff;
             d.rectangles[0].fillPattern = 1;
             d.rectangles[0].x1 = 24, d.rectangles[0].x2 = 34;
         },
         Drawn::Part,
         {{ObjectType::Rectangle, 0}}},
        {"layer count cut below the rectangle", [](LabelDocument& d) { d.page.layerCount = 13; },
         Drawn::Part},
        {"delete the line", [](LabelDocument& d) { d.lines.erase(d.lines.begin()); }, Drawn::Part},
        {"new rectangle over the picture",
         [](LabelDocument& d) {
             // Layer 12 lies above the picture on layer 11, and the box overlaps the picture's
             // 42..48 by 30..38, so the pattern fill must be drawn over it.
             RectangleObject& r = add(d.rectangles, 40, 28, 50, 36, 12);
             r.fillColour = 0xff00ff;
             r.fillPattern = 5;
         },
         Drawn::Part},
        {"turned text",
         [](LabelDocument& d) { d.texts[1].rotation = 90; },
         Drawn::Part,
         {{ObjectType::Text, 1}}},
        {"drag the polygon onto the barcode",
         [](LabelDocument& d) {
             PolygonObject& p = d.polygons[0];
             // The points and the box move together. The triangle now lies over the barcode at
             // 5..55 by 3..18, which is on the lower layer 1.
             p.points = {20, 5, 30, 5, 25, 15};
             p.x1 = 20, p.y1 = 5, p.x2 = 30, p.y2 = 15;
         },
         Drawn::Part},
        {"a text far beyond the board",
         [](LabelDocument& d) {
             // A copy of the first text placed at 400..420 mm. At zoom 2 that is far past the
             // board's right edge, so no pixel changes.
             TextObject t = d.texts[0];
             t.x1 = 400, t.x2 = 420, t.layer = 12;
             d.texts.push_back(t);
         },
         Drawn::Nothing},
        {"the far text moved onto the board",
         [](LabelDocument& d) { d.texts.back().x1 = 5, d.texts.back().x2 = 25; }, Drawn::Part},
        // Objects moved only up or down the stack keep their pixels while
        // the drawing order stays, also those after a removed or an added
        // one in its own list.
        {"delete the barcode, every object above it a layer down",
         [](LabelDocument& d) {
             // Layers and sequence numbers drop together, and layerCount drops with them, so the
             // object that was on the top layer is still drawn.
             d.barcodes.erase(d.barcodes.begin());
             forEachObjectList(d, [](auto& list) {
                 for (auto& o : list)
                     if (o.layer > 1) --o.layer, --o.sequenceNumber;
             });
             --d.page.layerCount;
         },
         Drawn::Part},
        {"a text put first in its list on layer 5, the objects from there up a layer higher",
         [](LabelDocument& d) {
             // Every object from layer 5 up moves one layer higher, which frees layer 5 for the
             // new text. That text goes first in the texts list.
             forEachObjectList(d, [](auto& list) {
                 for (auto& o : list)
                     if (o.layer >= 5) ++o.layer, ++o.sequenceNumber;
             });
             ++d.page.layerCount;
             TextObject t = d.texts[0];
             t.content = "Front";
             t.x1 = 44, t.y1 = 2, t.x2 = 56, t.y2 = 8;
             t.layer = t.sequenceNumber = 5;
             d.texts.insert(d.texts.begin(), t);
         },
         Drawn::Part},
        {"the circle and the text over it trade layers",
         [](LabelDocument& d) {
             // Swaps the circle's layer with each text whose content is still "Other text,
             // longer", one after the other. That means the first text and the copy made from it
             // in an earlier edit.
             for (TextObject& t : d.texts)
                 if (t.content == "Other text, longer") std::swap(t.layer, d.circles[0].layer);
         },
         Drawn::Part},
        {"page colour", [](LabelDocument& d) { d.page.labelColour = 0xeeffee; }, Drawn::Whole},
        {"a guide line",
         [](LabelDocument& d) {
             // A named vertical guide at x 20. A guide line added to the board must make the
             // update redraw the whole board.
             GuideLine& g = d.guideLines.emplace_back();
             g.name = "g";
             g.orientation = GuideOrientation::Vertical;
             g.x = 20;
         },
         Drawn::Whole},
        {"nudge the paragraph under the guide line",
         [](LabelDocument& d) { d.paragraphs[0].x1 += 1, d.paragraphs[0].x2 += 1; }, Drawn::Part},
    };
    for (const Edit& edit : edits) {
        // Each edit builds on the document the earlier ones left, so the order of the list
        // matters.
        edit.apply(doc);
        const QImage incremental = show(kept);
        // A board that has drawn nothing before draws the label in full. It is the reference the
        // kept board must match.
        DrawnBoard fresh;
        EXPECT_EQ(incremental, show(fresh)) << edit.name;
        // The told board receives the edit's named objects. With an empty list it must still find
        // moves, hiding and selection on its own.
        EXPECT_EQ(show(told, &edit.named), incremental) << edit.name << ", the board told of it";
        // Every object drawn, none left out for lying off the board.
        PainterSurface plain(500, 340, 96, 96);
        SurfaceState start;
        start.backgroundColour = 0x808080;
        plain.setState(start);
        drawLabelPage(plain, doc.page, settings, -2, -3, 2.0f);
        // Uses the same scroll, zoom and ruler minimums as the boards, then draws guide lines on
        // top, as the kept board shows them.
        drawObjectsByLayer(1, doc.page.layerCount, plain, doc, -2, -3, 2.0f, doc.page.rulerMinX,
                           doc.page.rulerMinY);
        drawGuideLines(plain, doc, -2, -3, 2.0f, doc.page.rulerMinX, doc.page.rulerMinY);
        EXPECT_EQ(incremental, plain.image()) << edit.name;
        // lastDamage is the pixel box the latest update of kept redrew.
        const PixelBox damage = kept.lastDamage();
        if (edit.drawn == Drawn::Nothing) {
            EXPECT_TRUE(damage.empty()) << edit.name;
        }
        if (edit.drawn == Drawn::Whole) {
            EXPECT_EQ(damage, whole) << edit.name;
        }
        if (edit.drawn == Drawn::Part) {
            EXPECT_FALSE(damage.empty()) << edit.name;
            // A partial redraw must cover less than half the board, 500 * 340 / 2 = 85000 pixels.
            EXPECT_LT(static_cast<long>(damage.x2 - damage.x1) * (damage.y2 - damage.y1), 500L * 340 / 2)
                << edit.name;
        }
    }
}

}  // namespace
}  // namespace pelvanto
