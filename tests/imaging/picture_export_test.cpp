// The export's BMP codec (depths, palettes, resolution), the files written
// by extension and read back by Qt and by python3-pil, the export window, and
// the export of an object and of a data-bound label to files.
#include "imaging/picture_export.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/program.h"
#include "imaging/bmp_codec.h"
#include "imaging/object_export_window.h"
#include "imaging/picture_files.h"
#include "platform/prompts.h"
#include "surface/bmp_image.h"

namespace pelvanto {
namespace {

// A picture of black and white stripes and one red block, as a board gives it.
PictureBytes boardPicture(int w = 193, int h = 20) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Columns 0, 4, 8 and so on turn black, and the red 10 × 5 block then overwrites the top-left
    // corner. Three colours remain, which every palette depth below can hold.
    for (int x = 0; x < w; x += 4)
        for (int y = 0; y < h; ++y) image.setPixel(x, y, qRgb(0, 0, 0));
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 5; ++y) image.setPixel(x, y, qRgb(255, 0, 0));
    return encodeBmp24(image);
}

// What python3-pil makes of a file: "format mode width height dpi-x".
std::string pilReads(const std::string& path) {
    // Runs python3 with an inline script that takes the picture path as argv[1]. After the dpi it
    // prints the wmf_bbox entry, which is empty for every format except the metafiles.
    QProcess python;
    python.start("/usr/bin/python3",
                 {"-c",
                  "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                  "d = im.info.get('dpi', 0)\nd = d[0] if isinstance(d, tuple) else d\n"
                  "print(im.format, im.mode, im.size[0], im.size[1], round(d), im.info.get('wmf_bbox', ''))",
                  QString::fromStdString(path)});
    // If python3 or PIL is missing, or the 30-second wait runs out, the output read is empty or
    // partial, so the caller's comparison fails.
    python.waitForFinished(30000);
    // Trimming drops the newline and the space that an empty wmf_bbox leaves, so a raster file
    // reads as exactly five fields, such as "BMP RGB 193 20 300".
    return python.readAllStandardOutput().trimmed().toStdString();
}

TEST(ExportCodec, PixelsPerMetreAndStride) {
    // Each pair is dots per inch and the expected pixels per metre, rounded to the nearest whole.
    // 300 ÷ 0.0254 = 11811.02 gives 11811, 96 ÷ 0.0254 = 3779.5 gives 3780, and 0 stays 0.
    const std::pair<int, int> table[] = {{72, 2835}, {96, 3780}, {300, 11811}, {600, 23622}, {0, 0}};
    for (auto [dpi, ppm] : table) EXPECT_EQ(dotsPerInchToPixelsPerMetre(dpi), ppm) << dpi;
    // Rows are padded to a multiple of four bytes. At 24 bits, 193 pixels take 579 bytes, padded
    // to 580. At 4 bits, 772 bits is 96.5 bytes, rounded up to 97 and then to 100. At 16 bits, 386
    // bytes become 388.
    EXPECT_EQ(bmpStride(193, 24), 580u);
    EXPECT_EQ(bmpStride(193, 4), 100u);
    EXPECT_EQ(bmpStride(193, 16), 388u);
}

TEST(ExportCodec, EveryDepthReadsBackWithItsHeader) {
    QTemporaryDir dir;
    // The 24-bit board is decoded once, so every depth below is encoded from the same QImage.
    const QImage original = *decodeBmp(boardPicture());
    struct Case {
        int bits, offset, colours;
        const char* pilMode;
    };
    const Case cases[] = {
        {4, 118, 16, "P"}, {8, 1078, 256, "P"}, {16, 54, 0, "RGB"}, {24, 54, 0, "RGB"}, {32, 54, 0, "RGB"}};
    for (const Case& c : cases) {
        // 11811 pixels per metre on both axes is 300 dots per inch, the figure PIL reports at the
        // end.
        const auto bytes = encodeBmp(original, c.bits, 11811, 11811);
        ASSERT_TRUE(bytes) << c.bits;
        EXPECT_EQ(readUint16(*bytes, PictureField::BitCount), c.bits);
        EXPECT_EQ(readInt32(*bytes, PictureField::PixelOffset), c.offset);
        // The image-size field is the padded row length times the 20 rows, e.g. 580 × 20 = 11600
        // at 24 bits.
        EXPECT_EQ(readInt32(*bytes, PictureField::ImageSize), static_cast<int>(bmpStride(193, c.bits) * 20));
        EXPECT_EQ(static_cast<int>(bytes->size()), readInt32(*bytes, PictureField::FileSize));
        EXPECT_EQ(readInt32(*bytes, PictureField::PixelsPerMetreY), 11811);

        const auto image = decodeBmp(*bytes);
        ASSERT_TRUE(image) << c.bits;
        EXPECT_EQ(image->size(), original.size());
        EXPECT_EQ(image->dotsPerMeterX(), 11811);
        // Three colours fit every palette; 16 bits keep five bits a channel.
        const int top = c.bits == 16 ? 248 : 255;
        // At 16 bits a full 255 keeps its top five bits, 31, which reads back as 31 × 8 = 248.
        // Column 0 at row 10 is a black stripe below the red block, column 1 at row 10 is white,
        // and (1, 1) lies inside the red block.
        EXPECT_EQ(image->pixel(0, 10), qRgb(0, 0, 0)) << c.bits;
        EXPECT_EQ(image->pixel(1, 10), qRgb(top, top, top)) << c.bits;
        EXPECT_EQ(image->pixel(1, 1), qRgb(top, 0, 0)) << c.bits;

        const std::string path = dir.filePath(QString("d%1.bmp").arg(c.bits)).toStdString();
        ASSERT_TRUE(savePictureByExtension(path, *bytes));
        // PIL names the two palette depths mode P and the others RGB. The last field is the dpi
        // derived from 11811 pixels per metre.
        EXPECT_EQ(pilReads(path), std::string("BMP ") + c.pilMode + " 193 20 300") << c.bits;
    }
    // A depth outside the five tried above gives no bytes at all.
    EXPECT_FALSE(encodeBmp(original, 12, 0, 0));
}

TEST(ExportCodec, ManyColoursMapToTheFixedPalette) {
    QImage image(64, 64, QImage::Format_RGB32);
    // Every channel runs up to 252: x × 4 and y × 4 reach 63 × 4, and (x + y) × 2 reaches 126 × 2.
    // The picture therefore has far more colours than 16 or 256.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) image.setPixel(x, y, qRgb(x * 4, y * 4, (x + y) * 2));
    for (int bits : {4, 8}) {
        const auto back = decodeBmp(*encodeBmp(image, bits, 0, 0));
        ASSERT_TRUE(back);
        const QRgb c = back->pixel(63, 63);  // near (252, 252, 252)
        // Only red and green are checked, and only against a floor of 190, since the palette entry
        // chosen for near-white need not match it exactly.
        EXPECT_GT(qRed(c), 190) << bits;
        EXPECT_GT(qGreen(c), 190) << bits;
    }
}

TEST(ExportEncoding, ChoicesOfDepthAndResolution) {
    PictureBytes board = boardPicture();
    struct Case {
        ExportChoices choices;
        int bits, ppmX, ppmY;
    };
    // Each case is the choices (flag, depth, dpi across, dpi down) and the header they must yield.
    // Depth 0 gives 24 bits. A negative dpi on either axis sets both axes to 3780, as for 96 dpi,
    // even when the other is 300. A dpi of 0 writes 0. Otherwise each axis converts on its own, so
    // 72 and 600 give 2835 and 23622.
    const Case cases[] = {
        {{false, 0, -1, -1}, 24, 3780, 3780},   {{false, 0, 300, 300}, 24, 11811, 11811},
        {{false, 8, 300, -1}, 8, 3780, 3780},   {{false, 32, 0, 0}, 32, 0, 0},
        {{false, 16, -5, 300}, 16, 3780, 3780}, {{false, 4, 72, 600}, 4, 2835, 23622},
    };
    for (const Case& c : cases) {
        const auto out = encodeExportPicture(board, c.choices);
        ASSERT_TRUE(out);
        EXPECT_EQ(readUint16(*out, PictureField::BitCount), c.bits);
        EXPECT_EQ(readInt32(*out, PictureField::PixelsPerMetreX), c.ppmX);
        EXPECT_EQ(readInt32(*out, PictureField::PixelsPerMetreY), c.ppmY);
    }
    EXPECT_EQ(*encodeExportPicture(board, {}), board);  // unchanged options: the board's own picture
    // Three bytes that are no picture give no result.
    EXPECT_FALSE(encodeExportPicture(PictureBytes{1, 2, 3}, {}));
}

TEST(ExportFiles, EncodedAsTheExtensionSays) {
    QTemporaryDir dir;
    const auto bmp = *encodeExportPicture(boardPicture(), {false, 24, 300, 300});
    // Only an exact lower-case extension at the very end counts. Upper case, unknown formats, no
    // extension and a trailing .txt are all refused, and a refused save creates no file.
    for (const char* refused : {"a.BMP", "a.gif", "a.jpeg", "a", "a.bmp.txt"}) {
        const std::string path = dir.filePath(refused).toStdString();
        EXPECT_FALSE(savePictureByExtension(path, bmp)) << refused;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(path))) << refused;
    }
    struct Case {
        const char* name;
        const char* pil;
    };
    // PIL reads EMF and WMF files alike as WMF, so only those three letters are compared for them.
    // The raster formats must also keep the size and 300 dpi.
    const Case cases[] = {{"a.bmp", "BMP RGB 193 20 300"},
                          {"a.png", "PNG RGB 193 20 300"},
                          {"a.jpg", "JPEG RGB 193 20 300"},
                          {"a.tif", "TIFF RGB 193 20 300"},
                          {"a.emf", "WMF"},
                          {"a.wmf", "WMF"}};
    for (const Case& c : cases) {
        const std::string path = dir.filePath(c.name).toStdString();
        ASSERT_TRUE(savePictureByExtension(path, bmp)) << c.name;
        EXPECT_EQ(pilReads(path).substr(0, std::string(c.pil).size()), c.pil) << c.name;
        // Qt is not asked to read the metafiles. For every other format it must find the same size
        // and 11811 pixels per metre.
        if (std::string(c.name).ends_with("mf")) continue;
        QImage back(QString::fromStdString(path));
        EXPECT_EQ(back.size(), QSize(193, 20)) << c.name;
        EXPECT_EQ(back.dotsPerMeterX(), 11811) << c.name;
    }
    // The metafiles state the picture's box (PIL reads it from their headers).
    EXPECT_NE(pilReads(dir.filePath("a.emf").toStdString()).find("(0, 0, 192, 19)"), std::string::npos);
    // The EMF box ends at the last pixel, 192 and 19, while the WMF box ends at the width and
    // height, 193 and 20.
    EXPECT_NE(pilReads(dir.filePath("a.wmf").toStdString()).find("(0, 0, 193, 20)"), std::string::npos);
    // A target in a directory that does not exist makes the save fail.
    EXPECT_FALSE(savePictureByExtension(dir.filePath("none/a.bmp").toStdString(), bmp));
}

TEST(ExportFiles, ALinkAtTheTargetIsReplacedNotWrittenThrough) {
    QTemporaryDir dir;
    const auto bmp = *encodeExportPicture(boardPicture(), {false, 24, 300, 300});
    const std::string elsewhere = dir.filePath("precious.txt").toStdString();
    // Each round rewrites the text file, points the target at it, and points a second name at a
    // file that does not exist. Both saves must replace the links themselves, leaving the text
    // untouched and creating no nowhere.png.
    for (const char* name : {"a.bmp", "a.png", "a.wmf"}) {
        std::ofstream(elsewhere) << "not yours";
        const std::string path = dir.filePath(name).toStdString();
        // The extra suffix makes this name end in .png whatever the first name was, so it is saved
        // as PNG.
        const std::string dangling = path + ".png";
        std::filesystem::create_symlink(elsewhere, path);
        std::filesystem::create_symlink(dir.filePath("nowhere.png").toStdString(), dangling);
        ASSERT_TRUE(savePictureByExtension(path, bmp)) << name;
        ASSERT_TRUE(savePictureByExtension(dangling, bmp)) << name;
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << name;
        EXPECT_FALSE(std::filesystem::is_symlink(dangling)) << name;
        std::ifstream in(elsewhere);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not yours") << name;
        EXPECT_FALSE(QFile::exists(dir.filePath("nowhere.png"))) << name;
    }
}

TEST(ObjectExportWindow, ChoicesFromTheControls) {
    // The arguments are the flag, the depth choice, the resolution choice, two texts and two
    // numbers. Resolution choice 0 ignores the texts and gives -1 for both. Choice 1 takes the two
    // numbers, here 96 and 120. Choice 2 parses the texts, cutting "300.9" to 300, turning "abc"
    // into 0 and keeping -5. Depth choices 0, 2, 3 and 5 give 0, 8, 16 and 32 bits.
    EXPECT_EQ(exportChoicesOf(false, 0, 0, "300", "300", 96, 96), (ExportChoices{false, 0, -1, -1}));
    EXPECT_EQ(exportChoicesOf(true, 2, 2, "300.9", "abc", 96, 96), (ExportChoices{true, 8, 300, 0}));
    EXPECT_EQ(exportChoicesOf(false, 5, 1, "", "", 96, 120), (ExportChoices{false, 32, 96, 120}));
    EXPECT_EQ(exportChoicesOf(false, 3, 2, "-5", "7", 96, 96), (ExportChoices{false, 16, -5, 7}));
}

TEST(ObjectExportWindow, DrivenThroughOkAndCancel) {
    // The driver set here acts on the window in place of a user. setModalWindowDriver returns the
    // driver in force so it can be restored at the end.
    resetProgram();
    auto previous = setModalWindowDriver([](QWidget& w) {
        EXPECT_EQ(findControl<QLineEdit>(w, "编辑框1")->text(), QString("/tmp/x.bmp"));
        EXPECT_TRUE(findControl<QRadioButton>(w, "单选框3")->isChecked());
        findControl<QCheckBox>(w, "单选框1")->setChecked(true);
        findControl<QRadioButton>(w, "单选框5")->setChecked(true);
        findControl<QRadioButton>(w, "单选框11")->setChecked(true);
        findControl<QLineEdit>(w, "编辑框2")->setText("600");
        findControl<QPushButton>(w, "按钮1")->click();
    });
    // Only one resolution field is set to 600. The 300 on the other axis is the text that field
    // already held.
    EXPECT_EQ(showObjectExportWindow("/tmp/x.bmp"), (ExportChoices{true, 8, 600, 300}));
    // OK leaves 1 in the program's dialog result, and cancel below leaves 0.
    EXPECT_EQ(program().dialogResult, 1);

    setModalWindowDriver([](QWidget& w) {
        findControl<QRadioButton>(w, "单选框8")->setChecked(true);
        findControl<QPushButton>(w, "按钮2")->click();
    });
    // Cancel gives no choices, even after a control was changed.
    EXPECT_FALSE(showObjectExportWindow("/tmp/x.bmp"));
    EXPECT_EQ(program().dialogResult, 0);
    // Closing the window gives no choices either.
    setModalWindowDriver([](QWidget& w) { findControl<QPushButton>(w, "关闭")->click(); });
    EXPECT_FALSE(showObjectExportWindow("/tmp/x.bmp"));
    // Restoring the earlier driver keeps later tests from being driven by these lambdas.
    setModalWindowDriver(previous);
}

}  // namespace
}  // namespace pelvanto
