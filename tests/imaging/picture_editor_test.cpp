// The picture editor's logic without its window: loading from the path or the
// bytes, Restore, Import, the commands, and the crop on the board as shown.
#include "imaging/picture_editor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>

#include "core/program.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_turns.h"
#include "surface/bmp_image.h"

namespace pelvanto {
namespace {

QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, 100));
    return image;
}

ByteBlock pngBytes(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return ByteBlock(std::vector<uint8_t>(data.begin(), data.end()));
}

struct EditorFixture : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override { resetProgram(); }
    std::string saved(const QImage& image, const char* name) {
        const QString path = dir.filePath(name);
        image.save(path);
        return path.toStdString();
    }
};

TEST_F(EditorFixture, LoadsFromAnExistingPathElseFromTheBytes) {
    Program& p = program();
    p.mainOriginalPicture = pngBytes(gradient(30, 20));
    p.mainDialogTextArg = saved(gradient(40, 10), "file.png");
    PictureEditor editor(mainEditorHandOver());
    ASSERT_TRUE(editor.load());
    EXPECT_EQ(editor.loadedWidth(), 40);
    EXPECT_EQ(editor.shownPath(), p.mainDialogTextArg);

    p.mainDialogTextArg = dir.filePath("missing.png").toStdString();
    ASSERT_TRUE(editor.load());
    EXPECT_EQ(editor.loadedWidth(), 30);
    // The working picture is the normalised 24-bit layout, whatever came in.
    EXPECT_EQ(editor.editorBitmap(), encodeBmp24(gradient(30, 20)));

    // Neither a file nor bytes: nothing changes.
    const PictureBytes before = editor.editorBitmap();
    editor.run(EditorCommand::Invert);
    p.mainOriginalPicture = ByteBlock();
    EXPECT_FALSE(editor.load());
    EXPECT_EQ(editor.editorBitmap(), *invertPicture(before));
    // Bytes that decode to nothing never reach the working picture.
    p.mainOriginalPicture = ByteBlock(std::vector<uint8_t>{'B', 'M', 1, 2, 3});
    EXPECT_FALSE(editor.load());
    EXPECT_EQ(editor.editorBitmap(), *invertPicture(before));
}

TEST_F(EditorFixture, OpenReplacesThePathAndImportHandsBack) {
    Program& p = program();
    p.mainOriginalPicture = pngBytes(gradient(30, 20));
    PictureEditor editor(mainEditorHandOver());
    ASSERT_TRUE(editor.load());
    EXPECT_EQ(p.mainDialogResult, 0);
    const std::string other = saved(gradient(8, 8), "other.bmp");
    ASSERT_TRUE(editor.open(other));
    EXPECT_EQ(p.mainDialogTextArg, other);
    editor.run(EditorCommand::Rotate90);
    ASSERT_TRUE(editor.load());  // Restore reloads the opened file
    EXPECT_EQ(editor.loadedWidth(), 8);

    editor.import();
    EXPECT_EQ(p.mainDialogResult, 1);
    EXPECT_EQ(p.mainOriginalPicture.bytes(), editor.editorBitmap());
}

TEST_F(EditorFixture, WindowsAAndBKeepTheirOwnState) {
    Program& p = program();
    p.mainOriginalPicture = pngBytes(gradient(5, 5));
    p.originalPicture = pngBytes(gradient(7, 3));
    PictureEditor a(mainEditorHandOver()), b(dialogEditorHandOver());
    a.load();
    b.load();
    a.startCrop();
    b.run(EditorCommand::Rotate90);
    b.import();
    EXPECT_TRUE(a.cropMode());
    EXPECT_EQ(p.dialogResult, 1);
    EXPECT_EQ(p.mainDialogResult, 0);
    EXPECT_EQ(a.editorBitmap(), encodeBmp24(gradient(5, 5)));
}

TEST_F(EditorFixture, CommandsRefreshTheBoardButNotTheReadout) {
    program().mainOriginalPicture = pngBytes(gradient(100, 80));
    PictureEditor editor(mainEditorHandOver());
    editor.load();
    const int left = (509 - 100) / 2, top = (479 - 80) / 2;
    EXPECT_EQ(editor.board().pixel(left, top), gradient(100, 80).pixel(0, 0));
    EXPECT_EQ(editor.board().pixel(left - 1, top), PictureEditor::kBoardColour);

    ASSERT_TRUE(editor.run(EditorCommand::Rotate90));
    EXPECT_EQ(*bmpSize(editor.editorBitmap()), std::make_pair(80, 100));
    EXPECT_EQ(editor.board().pixel((509 - 80) / 2 - 1, 200), PictureEditor::kBoardColour);
    EXPECT_EQ(editor.loadedWidth(), 100);  // the readout keeps the size as loaded

    // A command with values the operation refuses leaves the picture as it was.
    const PictureBytes before = editor.editorBitmap();
    EXPECT_FALSE(editor.run(EditorCommand::SkewHorizontal, {90.0f, 100, 100}));
    EXPECT_FALSE(editor.run(EditorCommand::Scale, {0, -5, 100}));
    EXPECT_EQ(editor.editorBitmap(), before);

    // A picture larger than the board is centred with negative offsets.
    program().mainOriginalPicture = pngBytes(gradient(600, 500));
    editor.load();
    EXPECT_EQ(editor.board().pixel(0, 0), gradient(600, 500).pixel((600 - 509) / 2, (500 - 479) / 2));
}

// The board as the picture drawn whole and centred on it would be.
QImage boardWithWhole(const QImage& picture) {
    QImage board(PictureEditor::kBoardWidth, PictureEditor::kBoardHeight, QImage::Format_RGB32);
    board.fill(PictureEditor::kBoardColour);
    QPainter painter(&board);
    painter.drawImage((board.width() - picture.width()) / 2, (board.height() - picture.height()) / 2,
                      picture);
    return board;
}

// The same picture with its rows stored from the top (a negative height).
PictureBytes storedTopDown(const PictureBytes& bottomUp, int width, int height) {
    PictureBytes out = bottomUp;
    const std::size_t stride = bmpRowStride(width);
    for (int y = 0; y < height; ++y)
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(kBmpHeaderSize + stride * (height - 1 - y)),
            stride, out.begin() + static_cast<std::ptrdiff_t>(kBmpHeaderSize + stride * y));
    const auto h = static_cast<std::uint32_t>(-height);
    for (int i = 0; i < 4; ++i) out[22 + i] = static_cast<std::uint8_t>(h >> (8 * i));
    return out;
}

TEST_F(EditorFixture, TheBoardShowsWhatTheWholePictureCentredShows) {
    program().mainOriginalPicture = pngBytes(gradient(4, 4));
    PictureEditor editor(mainEditorHandOver());
    ASSERT_TRUE(editor.load());
    // Smaller than the board, its size, one larger, larger each way, larger one way, odd sizes.
    const std::pair<int, int> sizes[] = {{1, 1},     {100, 80},  {509, 479}, {510, 480}, {600, 500},
                                         {2000, 30}, {30, 2000}, {601, 3},   {3, 1001}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const QImage picture = gradient(w, h);
        editor.refresh(encodeBmp24(picture));
        EXPECT_EQ(editor.board(), boardWithWhole(picture));
        editor.refresh(storedTopDown(encodeBmp24(picture), w, h));
        EXPECT_EQ(editor.board(), boardWithWhole(picture));
    }
    // A command's result is shown the same way.
    program().mainOriginalPicture = pngBytes(gradient(700, 300));
    ASSERT_TRUE(editor.load());
    ASSERT_TRUE(editor.run(EditorCommand::HalveResolution));
    EXPECT_EQ(editor.board(), boardWithWhole(*decodeBmp24(editor.editorBitmap())));
    // Bytes that hold no picture leave the board empty.
    editor.refresh(PictureBytes{'B', 'M', 1});
    EXPECT_EQ(editor.board(), boardWithWhole(QImage()));
}

TEST_F(EditorFixture, CropTakesTheBoardAsShown) {
    program().mainOriginalPicture = pngBytes(gradient(100, 80));
    PictureEditor editor(mainEditorHandOver());
    editor.load();
    const int left = (509 - 100) / 2, top = (479 - 80) / 2;

    // Dragging from lower right to upper left crops the same rectangle.
    PictureBytes crops[2];
    const QPoint corners[2][2] = {{{left - 10, top}, {left + 30, top + 20}},
                                  {{left + 30, top + 20}, {left - 10, top}}};
    for (int i = 0; i < 2; ++i) {
        editor.load();
        editor.startCrop();
        editor.press(corners[i][0].x(), corners[i][0].y());
        editor.move(left, top + 5);
        ASSERT_TRUE(editor.cropFrame());
        editor.release(corners[i][1].x(), corners[i][1].y());
        EXPECT_FALSE(editor.cropMode());
        crops[i] = editor.editorBitmap();
    }
    EXPECT_EQ(crops[0], crops[1]);
    const auto cropped = decodeBmp24(crops[0]);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->size(), QSize(40, 20));
    EXPECT_EQ(cropped->pixel(0, 0), PictureEditor::kBoardColour);  // the grey left of the picture
    EXPECT_EQ(cropped->pixel(10, 0), gradient(100, 80).pixel(0, 0));
}

TEST_F(EditorFixture, CropStates) {
    program().mainOriginalPicture = pngBytes(gradient(20, 20));
    PictureEditor editor(mainEditorHandOver());
    editor.load();
    const PictureBytes loaded = editor.editorBitmap();

    editor.release(250, 250);  // no crop mode: nothing
    editor.startCrop();
    editor.move(260, 260);  // armed, no button: nothing drawn
    EXPECT_FALSE(editor.cropFrame());
    editor.release(260, 260);  // release without a press: nothing
    EXPECT_TRUE(editor.cropMode());
    EXPECT_EQ(editor.editorBitmap(), loaded);

    editor.press(250, 250);
    editor.release(250, 270);  // no width: nothing cropped, the mode ends
    EXPECT_FALSE(editor.cropMode());
    EXPECT_EQ(editor.editorBitmap(), loaded);

    editor.startCrop();
    editor.press(240, 240);
    editor.escape();
    EXPECT_FALSE(editor.cropMode());
    EXPECT_FALSE(editor.cropDragging());
    editor.release(260, 260);
    EXPECT_EQ(editor.editorBitmap(), loaded);

    // Another command while armed ends the crop mode and runs on the same picture.
    editor.startCrop();
    editor.run(EditorCommand::Invert);
    EXPECT_FALSE(editor.cropMode());
    EXPECT_EQ(editor.editorBitmap(), *invertPicture(loaded));
}

}  // namespace
}  // namespace pelvanto
