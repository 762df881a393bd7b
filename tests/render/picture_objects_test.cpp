/*
 * Tests picture rendering: mirroring and quarter turns on a pixel board, replaying an edit history
 * on a rendered picture, substituting pure black and choosing transparent colours. It also covers
 * the placeholder for database pictures and the silent failure of undecodable or empty pictures.
 * Pictures are built in memory as PNG bytes and wrapped in embedded picture objects. Several tests
 * also check that every entry added to the shared picture store is released again, so the store is
 * empty when each test ends.
 */
#include "render/picture_objects.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "core/records.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"
#include "surface/picture_store.h"

namespace pelvanto {
namespace {

using PictureTest = RenderTest;

// Encodes the image as PNG in memory and returns the bytes, which serve as embedded picture data.
std::vector<uint8_t> pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// A picture with a distinct top-left corner, so that turns and mirrors show.
QImage cornerPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(200, 200, 200));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(w - 1, h - 1, qRgb(0, 0, 255));
    return image;
}

// A pixel board showing the image.
std::unique_ptr<PainterSurface> boardWith(const QImage& image) {
    auto board = std::make_unique<PainterSurface>(image.width(), image.height());
    board->setUnit(SurfaceUnit::Pixels);
    board->blitImage(image, 0, 0);
    return board;
}

// The box runs from the origin to (w, h), and dataField is set to -1 so the object is not treated
// as bound to a field.
PictureObject embedded(const QImage& image, float w, float h) {
    PictureObject p;
    p.x2 = w;
    p.y2 = h;
    p.pictureDataType = PictureDataType::Embedded;
    p.pictureData = ByteBlock(pngOf(image));
    p.dataField = -1;
    return p;
}

// A picture that fails to decode comes back as a null QImage, so comparisons fail instead of
// dereferencing an empty result.
QImage decoded(const std::vector<uint8_t>& bytes) {
    auto image = decodePicture(bytes);
    return image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Each mirror applied twice and four quarter turns must give back the original pixels exactly, so
// any off-by-one in the pixel mapping shows up as an inequality.
TEST_F(PictureTest, MirrorsAndTurnsUndoEachOther) {
    const QImage original = cornerPicture(8, 4);
    auto board = boardWith(original);
    mirrorPictureHorizontally(*board);
    EXPECT_EQ(board->image().pixel(7, 0), qRgb(255, 0, 0));
    mirrorPictureHorizontally(*board);
    EXPECT_EQ(board->image(), original);
    mirrorPictureVertically(*board);
    EXPECT_EQ(board->image().pixel(0, 3), qRgb(255, 0, 0));
    mirrorPictureVertically(*board);
    EXPECT_EQ(board->image(), original);

    rotatePictureQuarterTurn(*board);  // clockwise: the top-left corner goes to the top-right
    ASSERT_EQ(board->pixelWidth(), 4);
    ASSERT_EQ(board->pixelHeight(), 8);
    EXPECT_EQ(board->image().pixel(3, 0), qRgb(255, 0, 0));
    EXPECT_EQ(board->image().pixel(0, 7), qRgb(0, 0, 255));
    rotatePictureQuarterTurnBack(*board);
    EXPECT_EQ(board->image(), original);
    for (int i = 0; i < 4; ++i) rotatePictureQuarterTurn(*board);
    EXPECT_EQ(board->image(), original);
}

// The turned side is rounded to the nearest multiple of four, and a remainder of two rounds down.
// So 98 becomes 96, 99 becomes 100, and widths 1 and 2 collapse to 0.
TEST_F(PictureTest, QuarterTurnRoundsSidesToMultiplesOfFour) {
    struct Case {
        int width;
        int rounded;
    };
    for (const Case c :
         {Case{97, 96}, Case{98, 96}, Case{99, 100}, Case{100, 100}, Case{1, 0}, Case{2, 0}, Case{3, 4}}) {
        auto board = boardWith(cornerPicture(c.width, 8));
        rotatePictureQuarterTurn(*board);
        EXPECT_EQ(board->pixelHeight(), c.rounded) << c.width;
        EXPECT_EQ(board->pixelWidth(), 8) << c.width;
    }
}

TEST_F(PictureTest, EditHistoryStepsOnTheRenderedPicture) {
    PainterSurface canvas(10, 10);  // 96 dpi: 16 x 8 pixels is 423 x 212 units
    canvas.setUnit(SurfaceUnit::Pixels);
    const QImage original = cornerPicture(16, 8);
    PictureObject p = embedded(original, 0, 0);
    // Opposite steps cancel and unknown or empty steps are skipped. So "1/1", "3/4" and "3/3/3/3"
    // leave the picture as it was, as do "9//x" and "2/2".
    for (const char* history : {"", "1/1", "3/4", "3/3/3/3", "9//x", "2/2"}) {
        p.transformHistory = history;
        EXPECT_EQ(decoded(rotatePicture(canvas, p, 16, 8)), original) << history;
    }
    // Step 3 is the clockwise quarter turn: the 16 by 8 picture becomes 8 by 16 and its red corner
    // moves to the top right.
    p.transformHistory = "3";
    const QImage turned = decoded(rotatePicture(canvas, p, 16, 8));
    EXPECT_EQ(turned.size(), QSize(8, 16));
    EXPECT_EQ(turned.pixel(7, 0), qRgb(255, 0, 0));
    // Both mirrors together move the top-left red pixel to the opposite corner (15, 7).
    p.transformHistory = "1/2";
    EXPECT_EQ(decoded(rotatePicture(canvas, p, 16, 8)).pixel(15, 7), qRgb(255, 0, 0));
}

TEST_F(PictureTest, PureBlackBecomesNearBlackInEveryRow) {
    QImage image(3, 2, QImage::Format_RGB32);  // odd width: rows carry padding
    image.fill(qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(10, 20, 30));
    // The picture is added to the shared store and released before the assertions, so a failed
    // check does not leave an entry behind for later tests.
    const int picture = PictureStore::instance().add(image);
    PainterSurface model(1, 1);
    const QImage out = decoded(replacePureBlackPixels(model, picture));
    PictureStore::instance().release(picture);
    ASSERT_EQ(out.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            if (!(x == 1 && y == 1)) {
                EXPECT_EQ(out.pixel(x, y), qRgb(1, 1, 1)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(out.pixel(1, 1), qRgb(10, 20, 30));
}

// With white as the transparent colour, the picture is drawn through drawPictureTransparent. The
// arguments after the handle are the 200 by 200 box (2 units at zoom 1) followed by the colour.
TEST_F(PictureTest, TransparentColourChoices) {
    PictureObject p = embedded(cornerPicture(8, 8), 2, 2);
    p.transparent = true;
    p.transparentColour = kWhite;
    drawPictureObject(surface, p, 0, 0, 1.0f, 0, 0);
    const SurfaceCall white = surface.calls("drawPictureTransparent").at(0);
    EXPECT_EQ((std::vector<long long>(white.args.begin() + 1, white.args.end())),
              (std::vector<long long>{0, 0, 200, 200, kWhite}));

    RecordingSurface black;
    p.transparentColour = 0;
    drawPictureObject(black, p, 0, 0, 1.0f, 0, 0);
    const SurfaceCall q = black.calls("drawPicture").at(0);
    EXPECT_EQ(q.args.back(), -0x010101);  // (1, 1, 1) left out after the substitution
    // The source, the rendered picture and its substituted copy are all released.
    EXPECT_EQ(black.calls("releasePicture").size(), 3u);
    EXPECT_EQ(PictureStore::instance().size(), 0u);

    // Without transparency, the last argument of drawPicture is 1, and the pen width and text
    // colour are left as they were before drawing.
    RecordingSurface plain;
    p.transparent = false;
    drawPictureObject(plain, p, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(plain.calls("drawPicture").at(0).args.back(), 1);
    EXPECT_EQ(plain.state().penWidth, 1);
    EXPECT_EQ(plain.state().textColour, 0);
}

TEST_F(PictureTest, BlackTransparentKeepsOtherPixelsOnTheBoard) {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    PictureObject p = embedded(image, 0, 0);
    // At this density the 0.4 by 0.4 box covers the 4 by 4 picture one pixel apiece, which the
    // checks at (0, 0) and (2, 2) depend on.
    PainterSurface canvas(50, 50, 254.0, 254.0);  // 10 pixels per millimetre
    canvas.setBackgroundColour(0x00ff00);
    canvas.clear();
    p.x2 = 0.4f;
    p.y2 = 0.4f;
    p.transparent = true;
    p.transparentColour = 0;
    drawPictureObject(canvas, p, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(canvas.image().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(canvas.image().pixel(2, 2), qRgb(0, 255, 0));  // black left out
}

// Fully transparent pixels are rendered as white rather than showing the board's background colour
// through.
TEST_F(PictureTest, TransparentPartsOfAPictureComeOutWhiteOnAnyBoard) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(qRgba(0, 0, 0, 0));
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    PictureObject p = embedded(image, 0.4f, 0.4f);
    PainterSurface canvas(20, 20, 254.0, 254.0);
    canvas.setBackgroundColour(8421504);  // the design area's grey
    canvas.clear();
    const QImage rendered = decoded(rotatePicture(canvas, p, 40, 40));
    ASSERT_EQ(rendered.size(), QSize(4, 4));
    EXPECT_EQ(rendered.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(rendered.pixel(3, 3), qRgb(255, 255, 255));
}

// A picture bound to a data source is not loaded. A placeholder is drawn instead: a rectangle, two
// lines and the field caption in colour 255.
TEST_F(PictureTest, DatabasePicturePlaceholderAndFallbacks) {
    PictureObject p;
    p.x1 = 1;
    p.y1 = 1;
    p.x2 = 5;
    p.y2 = 3;
    p.pictureDataType = PictureDataType::Database;
    p.dataSourceNumber = 1;
    p.dataField = 0;
    p.fieldCaption = "photo";
    surface.setFixedTextMetrics(10, 20);
    // At zoom 2 the box starts at 200 and is 800 wide. The caption is five characters at the fixed
    // width of 10, so it starts at 200 + (800 - 50) / 2.
    drawPictureObject(surface, p, 0, 0, 2.0f, 0, 0);
    EXPECT_EQ(surface.calls("drawRectangle").size(), 1u);
    EXPECT_EQ(surface.calls("drawLine").size(), 2u);
    const SurfaceCall label = surface.calls("drawText").at(0);
    EXPECT_EQ(label.text, "photo");
    EXPECT_EQ(label.args, (std::vector<long long>{200 + (800 - 50) / 2, 200 + 100}));
    EXPECT_EQ(label.state.textColour, 255);
    EXPECT_EQ(label.state.font.sizePoints, 18);
    EXPECT_TRUE(surface.calls("loadPicture").empty());

    // Not bound: drawn from the file like a linked picture.
    QTemporaryDir dir;
    const QString file = dir.filePath("p.png");
    ASSERT_TRUE(cornerPicture(4, 4).save(file));
    // With dataSourceNumber 0, the object falls back to pictureFile, and a non-zero handle shows
    // the file was loaded.
    p.dataSourceNumber = 0;
    p.pictureFile = file.toStdString();
    RecordingSurface linked;
    drawPictureObject(linked, p, 0, 0, 1.0f, 0, 0);
    ASSERT_EQ(linked.calls("drawPicture").size(), 1u);
    EXPECT_NE(linked.calls("drawPicture")[0].args[0], 0);
}

// Bytes that begin like a GIF but hold no image, a missing file and an empty file name must each
// be skipped without drawing. The same goes for a box too small to hold a pixel, even when it has
// an edit history.
TEST_F(PictureTest, UndecodableOrEmptyPicturesDrawNothing) {
    PainterSurface canvas(100, 100);
    canvas.clear();
    const QImage before = canvas.image().copy();
    PictureObject p;
    p.x2 = 10;
    p.y2 = 10;
    p.pictureData = ByteBlock(std::vector<uint8_t>{'G', 'I', 'F', '8', '9', 'a', 1, 2, 3});
    drawPictureObject(canvas, p, 0, 0, 1.0f, 0, 0);
    p.pictureDataType = PictureDataType::LinkedFile;
    p.pictureFile = "/no/such/picture.jpg";
    drawPictureObject(canvas, p, 0, 0, 1.0f, 0, 0);
    p.pictureFile.clear();
    drawPictureObject(canvas, p, 0, 0, 1.0f, 0, 0);
    // A box of no size, and one of one pixel, with an edit history.
    PictureObject tiny = embedded(cornerPicture(2, 2), 0, 0);
    tiny.transformHistory = "3/1/4/2";
    drawPictureObject(canvas, tiny, 0, 0, 1.0f, 0, 0);
    tiny.x2 = 0.03f;
    tiny.y2 = 0.03f;
    drawPictureObject(canvas, tiny, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(canvas.image(), before);
    EXPECT_EQ(PictureStore::instance().size(), 0u);  // everything loaded was released
}

}  // namespace
}  // namespace pelvanto
