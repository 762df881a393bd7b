// Pixel behaviour of the QPainter boards: coverage of fills, the inverting
// mode, mirroring, hatches, text backgrounds, the snapshot layout, and boards
// or pictures of no or very few pixels.
#include "surface/painter_surface.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "core/program.h"
#include "surface/bmp_image.h"
#include "surface/picture_store.h"

namespace pelvanto {
namespace {

std::vector<uint8_t> pngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(data.begin(), data.end());
}

// A board in pixels, white, for pixel checks.
struct Board {
    PainterSurface surface{60, 40};
    Board() {
        surface.setUnit(SurfaceUnit::Pixels);
        surface.setBackgroundColour(kWhite);
        surface.clear();
    }
    QRgb at(int x, int y) { return surface.image().pixel(x, y) & 0xffffff; }
};

TEST(PainterSurface, FilledRectangleCoversExactlyItsBox) {
    Board b;
    b.surface.setBrushKind(kBrushSolid);
    b.surface.setBrushColour(0x0000ff);  // red
    b.surface.fillRectangle(10, 5, 20, 15);
    const QRgb red = qRgb(255, 0, 0) & 0xffffff;
    EXPECT_EQ(b.at(10, 5), red);
    EXPECT_EQ(b.at(19, 14), red);
    EXPECT_EQ(b.at(20, 10), 0xffffffu);  // right edge excluded
    EXPECT_EQ(b.at(15, 15), 0xffffffu);  // bottom edge excluded
    EXPECT_EQ(b.at(9, 5), 0xffffffu);
}

// Units go to the nearest device pixel, halves away from zero: at 254 dpi a
// unit is a tenth of a pixel.
TEST(PainterSurface, HalfPixelsRoundAwayFromZero) {
    PainterSurface board(10, 10, 254, 254);
    board.setUnit(SurfaceUnit::DrawingUnit);
    const std::vector<std::pair<int, int>> cases{{4, 0},  {5, 1},   {6, 1},    {15, 2},   {25, 3},
                                                 {-4, 0}, {-5, -1}, {-15, -2}, {-25, -3}, {0, 0}};
    for (const auto& [units, pixels] : cases) {
        EXPECT_EQ(board.toPixelsX(units), pixels) << units;
        EXPECT_EQ(board.toPixelsY(units), pixels) << units;
    }
}

TEST(PainterSurface, DrawingUnitsConvertAtTheInjectedResolution) {
    PainterSurface board(400, 400, 254.0, 254.0);  // 10 pixels per millimetre
    board.setUnit(SurfaceUnit::DrawingUnit);
    EXPECT_EQ(board.toPixelsX(1000), 100);
    EXPECT_EQ(board.fromPixelsY(100), 1000);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0);
    board.fillRectangle(1000, 1000, 2000, 1500);  // 10 x 5 mm at (10, 10) mm
    const QImage& img = board.image();
    EXPECT_EQ(img.pixel(100, 100) & 0xffffff, 0u);
    EXPECT_EQ(img.pixel(199, 149) & 0xffffff, 0u);
    EXPECT_EQ(img.pixel(200, 149) & 0xffffff, 0xffffffu);
}

TEST(PainterSurface, InvertingModeTwiceRestoresTheBoard) {
    Board b;
    b.surface.setBrushKind(kBrushSolid);
    b.surface.setBrushColour(0x00ff00);
    b.surface.fillRectangle(0, 0, 30, 40);
    const QImage before = b.surface.image().copy();

    b.surface.setDrawMode(kDrawModeInvert);
    b.surface.setPenColour(0x123456);
    b.surface.setBrushKind(kBrushNone);
    b.surface.drawRectangle(5, 5, 50, 30);
    b.surface.drawLine(0, 39, 59, 0);
    b.surface.drawEllipse(10, 10, 40, 35);
    EXPECT_NE(b.surface.image(), before);
    b.surface.drawRectangle(5, 5, 50, 30);
    b.surface.drawLine(0, 39, 59, 0);
    b.surface.drawEllipse(10, 10, 40, 35);
    EXPECT_EQ(b.surface.image(), before);
}

TEST(PainterSurface, NegativeWidthMirrorsIntoTheSameBox) {
    QImage source(4, 2, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    const int picture = PictureStore::instance().add(source);

    Board plain;
    plain.surface.drawPicture(picture, 0, 0, 4, 2);
    Board mirrored;
    mirrored.surface.drawPicture(picture, 4, 0, -4, 2);
    EXPECT_EQ(plain.at(0, 0), qRgb(255, 0, 0) & 0xffffff);
    EXPECT_EQ(mirrored.at(3, 0), qRgb(255, 0, 0) & 0xffffff);
    EXPECT_EQ(mirrored.at(0, 0), 0xffffffu);
    EXPECT_EQ(mirrored.at(4, 0), 0xffffffu);  // nothing outside the box

    Board flipped;
    flipped.surface.drawPicture(picture, 0, 2, 4, -2);
    EXPECT_EQ(flipped.at(0, 0), qRgb(0, 0, 255) & 0xffffff);
    PictureStore::instance().release(picture);
}

TEST(PainterSurface, TransparentColourIsLeftOutAndBlackCanBeNamed) {
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(0, 0, 0));
    source.setPixel(1, 0, qRgb(255, 255, 255));
    const int picture = PictureStore::instance().add(source);
    Board b;
    b.surface.setBrushKind(kBrushSolid);
    b.surface.setBrushColour(0x00ff00);
    b.surface.fillRectangle(0, 0, 60, 40);
    b.surface.drawPicture(picture, 0, 0, 2, 1, -0xffffff);  // white left out
    EXPECT_EQ(b.at(0, 0), 0u);
    EXPECT_EQ(b.at(1, 0), qRgb(0, 255, 0) & 0xffffff);
    b.surface.drawPictureTransparent(picture, 0, 1, 2, 1, 0);  // black left out
    EXPECT_EQ(b.at(0, 1), qRgb(0, 255, 0) & 0xffffff);
    EXPECT_EQ(b.at(1, 1), 0xffffffu);
    PictureStore::instance().release(picture);
}

TEST(PainterSurface, HatchLinesInPatternColourWithGapsInTextBackground) {
    Board b;
    b.surface.setPenColour(kNoColour);
    b.surface.setBrushKind(6);  // list item 5: horizontal
    b.surface.setBrushColour(0);
    b.surface.setTextBackground(0x0000ff);
    b.surface.drawRectangle(0, 0, 16, 16);
    int black = 0, red = 0;
    for (int y = 0; y < 16; ++y) {
        const QRgb c = b.at(4, y);
        black += c == 0u;
        red += c == (qRgb(255, 0, 0) & 0xffffff);
    }
    EXPECT_EQ(black, 2);
    EXPECT_EQ(red, 14);

    // Without a background the gaps stay untouched.
    Board clear;
    clear.surface.setPenColour(kNoColour);
    clear.surface.setBrushKind(6);
    clear.surface.setBrushColour(0);
    clear.surface.setTextBackground(kNoColour);
    clear.surface.drawRectangle(0, 0, 16, 16);
    int white = 0;
    for (int y = 0; y < 16; ++y) white += clear.at(4, y) == 0xffffffu;
    EXPECT_EQ(white, 14);
}

TEST(PainterSurface, EveryHatchPatternDrawsSomethingAndNotEverything) {
    for (int kind = kBrushFirstHatch; kind <= kBrushLastHatch; ++kind) {
        Board b;
        b.surface.setPenColour(kNoColour);
        b.surface.setBrushKind(kind);
        b.surface.setBrushColour(0);
        b.surface.setTextBackground(kNoColour);
        b.surface.drawRectangle(0, 0, 33, 33);
        int black = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) black += b.at(x, y) == 0u;
        EXPECT_GT(black, 0) << "brush kind " << kind;
        EXPECT_LT(black, 32 * 32) << "brush kind " << kind;
    }
}

TEST(PainterSurface, SnapshotIsA54ByteHeaderBottomUpPaddedBmp) {
    PainterSurface board(3, 2);
    board.setUnit(SurfaceUnit::Pixels);
    board.setBackgroundColour(kWhite);
    board.clear();
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(0x0000ff);  // red at the top-left pixel
    board.fillRectangle(0, 0, 1, 1);
    const std::vector<uint8_t> bmp = board.snapshot();
    ASSERT_EQ(bmp.size(), 54u + 2 * 12);  // 3 pixels = 9 bytes, padded to 12
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(bmp[10], 54);
    EXPECT_EQ(bmp[14], 40);
    EXPECT_EQ(bmp[28], 24);
    // Bottom row first: the top-left pixel starts the second stored row, as B, G, R.
    EXPECT_EQ(bmp[54 + 12 + 0], 0);
    EXPECT_EQ(bmp[54 + 12 + 1], 0);
    EXPECT_EQ(bmp[54 + 12 + 2], 255);
    EXPECT_EQ(bmp[54 + 0], 255);  // bottom-left is white
    EXPECT_EQ(bmp[54 + 9], 0);    // padding
    // And it reads back as the same picture.
    const int picture = board.loadPicture(bmp);
    ASSERT_NE(picture, 0);
    EXPECT_EQ(board.pictureWidth(picture), 3);
    EXPECT_EQ(board.pictureHeight(picture), 2);
    board.releasePicture(picture);
}

TEST(PainterSurface, BoardsAndPicturesOfNoOrFewPixelsNeverCrash) {
    for (auto [w, h] : {std::pair{0, 0}, {1, 1}, {2, 1}, {0, 5}, {5, 0}}) {
        PainterSurface board(w, h);
        board.setUnit(SurfaceUnit::Pixels);
        board.clear();
        board.setBrushKind(kBrushSolid);
        board.fillRectangle(0, 0, 10, 10);
        board.drawRectangle(0, 0, 10, 10);
        board.drawEllipse(0, 0, 1, 1);
        board.drawText(0, 0, "x");
        board.fillGradient(0, 0, 3, 3, 3, 0, kWhite);
        board.drawPolygon({});
        const std::vector<uint8_t> bmp = board.snapshot();
        ASSERT_GE(bmp.size(), 54u);
        const int picture = board.loadPicture(bmp);
        EXPECT_EQ(picture != 0, w > 0 && h > 0) << w << " x " << h;
        board.releasePicture(picture);
        auto scratch = board.createScratchBoard();
        scratch->resize(0, std::nullopt);
        board.copyTo(*scratch);
        board.resize(-5, 3);
        EXPECT_EQ(board.pixelWidth(), 0);
    }
    PainterSurface board(10, 10);
    board.drawPicture(0, 0, 0, 5, 5);       // picture 0 draws nothing
    board.drawPicture(123456, 0, 0, 5, 5);  // unknown number draws nothing
    EXPECT_EQ(board.loadPicture(std::vector<uint8_t>{}), 0);
}

TEST(PainterSurface, PathsPolylinesAndTheInsideSolidPen) {
    Board b;
    b.surface.setPenColour(0);
    b.surface.setBrushKind(kBrushSolid);
    b.surface.setBrushColour(0x0000ff);
    SurfacePath triangle;
    triangle.moveTo(0, 0);
    triangle.lineTo(40, 0);
    triangle.lineTo(0, 30);
    triangle.close();
    b.surface.drawPath(triangle);
    EXPECT_EQ(b.at(5, 5), qRgb(255, 0, 0) & 0xffffff);
    EXPECT_EQ(b.at(35, 25), 0xffffffu);
    b.surface.drawPolyline({{0, 35}, {59, 35}});
    EXPECT_EQ(b.at(30, 35), 0u);

    // A 6-pixel inside-solid outline stays within the box; a solid one does not.
    Board inside;
    inside.surface.setPenWidth(6);
    inside.surface.setPenStyle(kPenInsideSolid);
    inside.surface.setPenColour(0);
    inside.surface.setBrushKind(kBrushNone);
    inside.surface.drawRectangle(10, 10, 40, 30);
    EXPECT_EQ(inside.at(9, 20), 0xffffffu);
    EXPECT_EQ(inside.at(10, 20), 0u);
    Board outside;
    outside.surface.setPenWidth(6);
    outside.surface.setPenColour(0);
    outside.surface.setBrushKind(kBrushNone);
    outside.surface.drawRectangle(10, 10, 40, 30);
    EXPECT_EQ(outside.at(8, 20), 0u);
}

TEST(PictureStore, OnlyRegularPictureFilesWithinTheLimitAreRead) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const std::vector<uint8_t> bmp = encodeBmp24(image);
    const std::string good = folder + "/good.bmp";
    {
        std::ofstream out(good, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    }
    ASSERT_TRUE(decodePictureFile(good));
    EXPECT_EQ(readPictureFileBytes(good), bmp);
    // Neither the decoder nor the reader of embedded pictures reads: a FIFO
    // nobody writes to (a read would block for ever), a device without end,
    // a folder, and a good picture padded (sparse, costing no disk) past the
    // limit and to 8 GiB.
    const std::string fifo = folder + "/linked.bmp";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> refused = {fifo, "/dev/zero", folder};
    for (const std::uintmax_t size :
         {std::uintmax_t{kMaxPictureFileBytes} + 1, std::uintmax_t{1} << 30, std::uintmax_t{8} << 30}) {
        const std::string padded = folder + "/padded-" + std::to_string(size) + ".bmp";
        std::filesystem::copy_file(good, padded);
        std::filesystem::resize_file(padded, size);
        refused.push_back(padded);
    }
    for (const std::string& path : refused) {
        EXPECT_FALSE(decodePictureFile(path)) << path;
        EXPECT_FALSE(readPictureFileBytes(path)) << path;
        EXPECT_EQ(PictureStore::instance().loadFile(path), 0) << path;
    }
}

// A linked picture is decoded once while the file stays as it was: every
// label of a run shares its pixels; a changed file, and a new run, decode
// it afresh.
TEST(PictureStore, ALinkedFileIsDecodedOnceWhileItStaysUnchanged) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/linked.png";
    auto write = [&](Qt::GlobalColor colour, int width) {
        QImage image(width, 2, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    };
    PictureStore& store = PictureStore::instance();
    auto pixels = [&](int number) { return store.find(number)->constBits(); };
    write(Qt::blue, 3);
    const int first = store.loadFile(path);
    const int second = store.loadFile(path);
    ASSERT_NE(first, 0);
    ASSERT_NE(second, first);
    EXPECT_EQ(pixels(second), pixels(first)) << "decoded again for the second label";

    write(Qt::red, 4);  // a new file in the same place
    const int changed = store.loadFile(path);
    ASSERT_NE(changed, 0);
    EXPECT_NE(pixels(changed), pixels(first));
    EXPECT_EQ(store.find(changed)->pixelColor(0, 0), QColor(Qt::red));

    store.forgetDecodedFiles();  // as a run starts
    const int nextRun = store.loadFile(path);
    ASSERT_NE(nextRun, 0);
    EXPECT_NE(pixels(nextRun), pixels(changed));
    for (const int n : {first, second, changed, nextRun}) store.release(n);
}

TEST(PictureStore, UnreadableOrHostilePicturesGiveNumberZero) {
    EXPECT_EQ(PictureStore::instance().loadBytes({'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}), 0);
    EXPECT_EQ(PictureStore::instance().loadFile("/no/such/file.png"), 0);
    EXPECT_EQ(PictureStore::instance().loadFile(""), 0);
    // A BMP header that claims far more pixels than the bytes hold.
    std::vector<uint8_t> bmp = encodeBmp24(QImage(2, 2, QImage::Format_RGB32));
    bmp[18] = 0xff;
    bmp[19] = 0xff;
    bmp[22] = 0xff;
    bmp[23] = 0x7f;
    EXPECT_EQ(PictureStore::instance().loadBytes(bmp), 0);
    // A PNG whose header claims 60000 x 60000 pixels (and so fails its check).
    QImage small(1, 1, QImage::Format_RGB32);
    small.fill(Qt::red);
    std::vector<uint8_t> png = pngBytes(small);
    ASSERT_GT(png.size(), 24u);
    for (int i : {16, 20}) {
        png[i] = 0;
        png[i + 1] = 0;
        png[i + 2] = 0xea;
        png[i + 3] = 0x60;
    }
    EXPECT_EQ(PictureStore::instance().loadBytes(png), 0);
    // And a real PNG reads.
    const int ok = PictureStore::instance().loadBytes(pngBytes(small));
    EXPECT_NE(ok, 0);
    PictureStore::instance().release(ok);
}

// A new run starts with an empty store, and a number kept from the old run
// finds nothing rather than a picture of the new one.
TEST(PictureStore, ResetProgramEmptiesItWithoutReusingNumbers) {
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const int before = PictureStore::instance().add(image);
    ASSERT_NE(before, 0);
    resetProgram();
    EXPECT_EQ(PictureStore::instance().size(), 0u);
    EXPECT_EQ(PictureStore::instance().find(before), nullptr);
    const int after = PictureStore::instance().add(image);
    EXPECT_NE(after, before);
    EXPECT_EQ(PictureStore::instance().find(before), nullptr);
    PictureStore::instance().release(after);
}

TEST(PainterSurface, FontsAreSizedForTheDeviceResolution) {
    PainterSurface screen(10, 10, 96, 96);
    PainterSurface print(10, 10, 600, 600);
    for (DrawingSurface* s : {static_cast<DrawingSurface*>(&screen), static_cast<DrawingSurface*>(&print)}) {
        s->setFontFace("DejaVu Sans");
        s->setFontSize(20);
    }
    screen.setUnit(SurfaceUnit::Pixels);
    print.setUnit(SurfaceUnit::Pixels);
    const double ratio = static_cast<double>(print.textHeight("Ag")) / screen.textHeight("Ag");
    EXPECT_NEAR(ratio, 600.0 / 96.0, 0.5);
    // In drawing units the two agree within a few hundredths of a millimetre.
    screen.setUnit(SurfaceUnit::DrawingUnit);
    print.setUnit(SurfaceUnit::DrawingUnit);
    EXPECT_NEAR(screen.textWidth("Label 123"), print.textWidth("Label 123"), 60);
}

// Bars on a board shown as the design view shows it fill their whole-unit
// boxes; on a page or an export board each exact edge is rounded once.
TEST(PainterSurface, BarsFillWholeUnitBoxesOrExactEdgesRoundedOnce) {
    // 1 px = 8.4667 units at 300 dpi: the exact edge 12.9 is 1.52 px (pixel 2),
    // its truncated 12 is 1.42 px (pixel 1); the other edges agree.
    const std::vector<SurfaceBar> bars{{12, 0, 50, 85, 12.9, 0, 50.9, 85},
                                       {76, 0, 101, 85, 76.9, 0, 101.9, 85}};
    for (bool exact : {false, true}) {
        PainterSurface board(30, 12, 300, 300);
        board.setBarsOnDevicePixels(exact);
        board.clear();
        board.setBrushKind(kBrushSolid);
        board.setBrushColour(0);
        board.fillBars(bars);
        std::string row;
        for (int x = 0; x < 14; ++x) row += (board.image().pixel(x, 5) & 0xffffff) == 0 ? '1' : '0';
        EXPECT_EQ(row, exact ? "00111100011100" : "01111100011100") << exact;
    }
}

// Spread pieces written as one run put the same glyphs on the board as the
// pieces written one by one, unturned and turned.
TEST(PainterSurface, TextPiecesAsOneRunDrawTheSameGlyphs) {
    const std::vector<SurfaceTextPiece> pieces{{0, 0, "6"}, {250, 0, "9"}, {500, 0, "2"}, {750, 0, "A"}};
    for (int escapement : {0, -900, -1800, -2700}) {
        PainterSurface joined(300, 300, 300, 300), single(300, 300, 300, 300);
        for (PainterSurface* s : {&joined, &single}) {
            s->clear();
            s->setFontFace("Arial");
            s->setFontSize(9);
            s->setFontEscapement(escapement);
        }
        std::vector<SurfaceTextPiece> placed = pieces;
        for (SurfaceTextPiece& p : placed) {
            if (escapement == -900 || escapement == -2700) std::swap(p.x, p.y);
            p.x += 1000;
            p.y += 1000;
        }
        joined.writeTextPieces(placed);
        for (const SurfaceTextPiece& p : placed) single.writeText(p.x, p.y, p.text);
        EXPECT_EQ(joined.image(), single.image()) << escapement;
        EXPECT_NE(joined.image(), PainterSurface(300, 300, 300, 300).image()) << escapement;
    }
}

// A board keeps the shaped runs of the texts it writes and draws them again
// from there; a caller's painter is given every text to draw itself. Both
// put the same pixels down: plain and mixed-script texts (falling back to a
// CJK face), a text falling back alone, at odd sizes and resolutions, each
// written twice (the second time from the kept runs).
TEST(PainterSurface, KeptTextRunsDrawAsThePainterDrawsTheText) {
    const std::string texts[] = {"A paragraph", "wraps 段落文字", "段落", "Ünïcödé ÀÉ", "Te AV fi"};
    for (const char* face : {"DejaVu Sans", "宋体"})
        for (double dpi : {96.0, 203.0, 600.0})
            for (int points : {6, 9, 13}) {
                PainterSurface board(400, 160, dpi, dpi);
                QImage image(400, 160, QImage::Format_RGB32);
                image.setDotsPerMeterX(qRound(dpi / 0.0254));
                image.setDotsPerMeterY(qRound(dpi / 0.0254));
                image.fill(Qt::white);
                QPainter painter(&image);
                PainterSurface page(&painter);
                for (PainterSurface* s : {&board, &page}) {
                    s->setUnit(SurfaceUnit::Pixels);
                    s->setFontFace(face);
                    s->setFontSize(points);
                    for (int pass = 0; pass < 2; ++pass)
                        for (std::size_t i = 0; i < std::size(texts); ++i)
                            s->writeText(3 + 200 * pass, 2 + 30 * static_cast<int>(i), texts[i]);
                }
                painter.end();
                const std::string where =
                    std::string(face) + " " + std::to_string(dpi) + " dpi " + std::to_string(points) + " pt";
                EXPECT_EQ(board.image(), image) << where;
                EXPECT_NE(board.image(), PainterSurface(400, 160, dpi, dpi).image()) << where;
            }
}

// A PDF page at 96 dpi drawn by `draw` through a page surface; where its
// paint area lies on the page goes to `paintRect`.
void writePdfPage(const QString& path, const std::function<void(PainterSurface&)>& draw, QRect& paintRect) {
    QPdfWriter writer(path);
    writer.setResolution(96);
    paintRect = writer.pageLayout().paintRectPixels(96);
    PainterSurface page(&writer);
    ASSERT_TRUE(page.isActive());
    draw(page);
    page.finish();
}

// Page `number` of the PDF in grey at 96 dpi as pdftoppm renders it; nothing
// when pdftoppm did not run.
std::optional<QImage> renderPdfPage(const QString& path, int number = 1) {
    const QString n = QString::number(number);
    QProcess render;
    render.start("pdftoppm", {"-r", "96", "-gray", "-f", n, "-l", n, "-singlefile", path, path + n});
    if (!render.waitForFinished(-1) || render.exitCode() != 0) return std::nullopt;
    return QImage(path + n + ".pgm");
}

// The clip a figure is drawn in, on a board and on a PDF page (its own
// painter takes a clip with the next figure): a clip cleared before any
// figure clips nothing, a clip replaced before any figure is the new one.
// Each step fills a box across the whole test area; the rows of the area
// then show which part each clip let through.
TEST(PainterSurface, EachFigureIsClippedToTheClipSetBeforeIt) {
    struct Step {
        std::vector<QRect> clips;  // set in turn before the figure; an empty box clears the clip
        int row;                   // the figure's row
    };
    const std::vector<Step> steps{
        {{QRect(10, 0, 20, 100), QRect()}, 0},                // set, cleared: not clipped
        {{QRect(10, 0, 20, 100)}, 1},                         // clipped to 10..29
        {{QRect(0, 0, 5, 100), QRect(40, 0, 20, 100)}, 2},    // replaced: clipped to 40..59
        {{QRect(40, 0, 20, 100), QRect(0, 0, 100, 100)}, 3},  // widened: the whole row
    };
    auto draw = [&](PainterSurface& s, int x0, int y0) {
        s.setUnit(SurfaceUnit::Pixels);
        s.setPenColour(kNoColour);
        s.setBrushKind(kBrushSolid);
        s.setBrushColour(0);
        for (const Step& step : steps) {
            for (const QRect& c : step.clips) {
                if (c.isNull())
                    s.clearClip();
                else
                    s.setClipRectangle(x0 + c.left(), y0 + c.top(), x0 + c.left() + c.width(),
                                       y0 + c.top() + c.height());
            }
            s.drawRectangle(x0, y0 + step.row * 20, x0 + 80, y0 + step.row * 20 + 10);
        }
        s.clearClip();
    };
    // '1' where the row is black, at every fifth pixel.
    auto rows = [](const QImage& image, int x0, int y0) {
        std::vector<std::string> found;
        for (int row = 0; row < 4; ++row) {
            std::string r;
            for (int x = 2; x < 80; x += 5)
                r += qGray(image.pixel(x0 + x, y0 + row * 20 + 5)) < 128 ? '1' : '0';
            found.push_back(r);
        }
        return found;
    };
    const std::vector<std::string> expected{"1111111111111111", "0011110000000000", "0000000011110000",
                                            "1111111111111111"};
    PainterSurface board(100, 100);
    board.clear();
    draw(board, 0, 0);
    EXPECT_EQ(rows(board.image(), 0, 0), expected) << "board";

    QTemporaryDir dir;
    const QString path = dir.filePath("clips.pdf");
    QRect paintRect;
    writePdfPage(
        path, [&](PainterSurface& page) { draw(page, 100, 100); }, paintRect);
    const std::optional<QImage> rendered = renderPdfPage(path);
    if (!rendered) GTEST_SKIP() << "pdftoppm did not run";
    ASSERT_FALSE(rendered->isNull());
    EXPECT_EQ(rows(*rendered, paintRect.left() + 100, paintRect.top() + 100), expected) << "PDF page";
}

// A new page starts unclipped: a figure drawn on it without a clip of its
// own is whole, whatever clip the previous page ended with.
TEST(PainterSurface, ANewPageKeepsNoClipOfThePreviousPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pages.pdf");
    QRect paintRect;
    writePdfPage(
        path,
        [](PainterSurface& page) {
            page.setUnit(SurfaceUnit::Pixels);
            page.setPenColour(kNoColour);
            page.setBrushKind(kBrushSolid);
            page.setBrushColour(0);
            page.setClipRectangle(100, 100, 110, 110);
            page.drawRectangle(100, 100, 200, 110);
            ASSERT_TRUE(page.newPage());
            page.drawRectangle(100, 100, 200, 110);
        },
        paintRect);
    const std::optional<QImage> second = renderPdfPage(path, 2);
    if (!second) GTEST_SKIP() << "pdftoppm did not run";
    ASSERT_FALSE(second->isNull());
    std::string row;
    for (int x = 102; x < 200; x += 10)
        row += qGray(second->pixel(paintRect.left() + x, paintRect.top() + 105)) < 128 ? '1' : '0';
    EXPECT_EQ(row, "1111111111");
}

// The page engine writes its whole graphics state again for every new clip,
// so bars and joined text pieces that lie within the clip are drawn without
// setting it. Each within a clip and across its right edge: what lies beyond
// the edge stays white, and a page whose figures all lie within the clip
// writes no clip.
TEST(PainterSurface, AClipIsSetOnlyForAFigureItCouldCut) {
    struct Case {
        bool text;
        bool across;  // the figure runs past the clip's right edge at 300
    };
    for (const Case& c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        const std::string name = std::string(c.text ? "text" : "bars") + (c.across ? " across" : " within");
        QTemporaryDir dir;
        const QString path = dir.filePath("clip.pdf");
        QRect paintRect;
        writePdfPage(
            path,
            [&](PainterSurface& page) {
                page.setUnit(SurfaceUnit::Pixels);
                page.setPenColour(kNoColour);
                page.setBrushKind(kBrushSolid);
                page.setBrushColour(0);
                page.setTextColour(0);
                page.setFontFace("Arial");
                page.setFontSize(12);
                page.setClipRectangle(100, 100, 300, 200);
                const int end = c.across ? 360 : 270;
                if (c.text) {
                    std::vector<SurfaceTextPiece> pieces;
                    for (int x = 110; x < end; x += 14) pieces.push_back({x, 130, "H"});
                    page.writeTextPieces(pieces);
                } else {
                    std::vector<SurfaceBar> bars;
                    for (int x = 110; x < end; x += 10)
                        bars.push_back({x, 130, x + 5, 150, x + 0.0, 130, x + 5.0, 150});
                    page.fillBars(bars);
                }
                page.clearClip();
            },
            paintRect);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        const qsizetype start = pdf.indexOf("stream\n", pdf.indexOf("/FlateDecode")) + 7;
        QByteArray packed =
            QByteArray::fromHex("00100000") + pdf.mid(start, pdf.indexOf("endstream", start) - start);
        const QByteArray content = qUncompress(packed);
        ASSERT_FALSE(content.isEmpty()) << name;
        EXPECT_EQ(content.contains(" n\n"), c.across) << name << ": the clip written";

        const std::optional<QImage> rendered = renderPdfPage(path);
        if (!rendered) GTEST_SKIP() << "pdftoppm did not run";
        ASSERT_FALSE(rendered->isNull());
        auto inked = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                for (int y = 125; y < 155; ++y)
                    if (qGray(rendered->pixel(paintRect.left() + x, paintRect.top() + y)) < 128) return true;
            return false;
        };
        EXPECT_TRUE(inked(100, 300)) << name;
        EXPECT_FALSE(inked(300, 380)) << name << ": drawn beyond the clip";
    }
}

TEST(PainterSurface, PdfPageTakesTheSameOperations) {
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        PainterSurface page(&writer);
        ASSERT_TRUE(page.isActive());
        EXPECT_FALSE(page.isBoard());
        EXPECT_NEAR(page.toPixelsX(2540), 300, 1);
        page.setBrushKind(kBrushSolid);
        page.fillRectangle(1000, 1000, 3000, 2000);
        EXPECT_TRUE(page.barsOnDevicePixels());
        page.fillBars({{100, 100, 200, 900, 100.5, 100, 200.5, 900}});
        page.drawText(1000, 3000, "Pelvanto");
        page.writeTextPieces({{1000, 3500, "P"}, {1200, 3500, "v"}});
        page.setBrushKind(10);
        page.drawEllipse(0, 0, 2000, 2000);
        EXPECT_TRUE(page.snapshot().empty());
        page.finish();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
}

}  // namespace
}  // namespace pelvanto
