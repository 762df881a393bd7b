// The picture editor window driven offscreen: opened from a picture object,
// menu commands, a crop with the mouse, Restore, Save through the scripted
// prompts and Import back into the object.
#include "imaging/image_editor_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/object_records.h"
#include "core/program.h"
#include "imaging/picture_colours.h"
#include "imaging/picture_turns.h"
#include "platform/prompts.h"
#include "surface/bmp_image.h"

namespace pelvanto {
namespace {

// Channels grow with position (red x*2, green y*3), so a pixel compared after a crop shows where
// in the source it came from; up to 100 × 80 every value stays below 256.
QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, 100));
    return image;
}

// Each test gets fresh program state and its own scripted prompts through PromptsGuard; drive
// installs the driver that runs the steps once the editor window is shown modally, and TearDown
// puts back the driver it replaced.
struct WindowFixture : ::testing::Test {
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    PromptsGuard guard{prompts};
    ModalWindowDriver previous;
    void SetUp() override { resetProgram(); }
    void TearDown() override { setModalWindowDriver(previous); }
    void drive(std::function<void(ImageEditorWindow&)> steps) {
        // The steps are captured by copy into the driver, which casts the shown widget to
        // ImageEditorWindow; the returned driver is kept only for TearDown.
        previous = setModalWindowDriver([steps](QWidget& w) { steps(static_cast<ImageEditorWindow&>(w)); });
    }
    static void trigger(ImageEditorWindow& w, const char* name) {
        QAction* a = w.commandAction(name);
        // ASSERT here leaves only this helper, not the test, so a missing action also fails on the
        // null dereference guard message naming the command.
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    static void click(ImageEditorWindow& w, const char* name) { findControl<QPushButton>(w, name)->click(); }
};

TEST_F(WindowFixture, EditsAPictureObjectAndImportsIt) {
    const QString file = dir.filePath("pic.png");
    gradient(60, 40).save(file);
    PictureObject object;
    object.pictureFile = file.toStdString();
    // Type 1 marks the picture as coming from the file; after Import the object holds the edited
    // bytes and the type reads 0.
    object.pictureDataType = 1;  // a linked file
    object.transformHistory = "1/3";
    const std::string saved = dir.filePath("out.bmp").toStdString();
    // Answers are consumed in order: "90" goes to the custom-rotate input, the path to the Save
    // dialog.
    prompts.answerInput("90").answerFile(saved);

    PictureBytes imported;
    drive([&](ImageEditorWindow& w) {
        EXPECT_EQ(w.windowTitle(), QString("编辑图片"));
        EXPECT_EQ(findControl<QLabel>(w, "标签3")->text(), QString("60"));
        EXPECT_EQ(findControl<QLabel>(w, "标签4")->text(), QString("40"));
        EXPECT_EQ(findControl<QLineEdit>(w, "编辑框1")->text(), file);
        EXPECT_FALSE(w.commandAction("cmdImageScale")->isVisible());

        trigger(w, "cmdImageInvert");
        // The expected bitmap is built apart from the window, by inverting a fresh 24-bit encoding
        // of the same gradient.
        const PictureBytes inverted = *invertPicture(encodeBmp24(gradient(60, 40)));
        EXPECT_EQ(w.editor().editorBitmap(), inverted);
        trigger(w, "cmdImageRotateCustom");  // answered 90: a quarter turn
        EXPECT_EQ(w.editor().editorBitmap(), *rotatePicture90(inverted));
        EXPECT_EQ(prompts.shown()[0].title, "自定义旋转");
        EXPECT_EQ(prompts.shown()[0].initial, "0");
        EXPECT_EQ(findControl<QLabel>(w, "标签3")->text(), QString("60"));  // as loaded

        // Save writes out.bmp first, then Import hands the same bitmap back, so the file and the
        // object must match byte for byte.
        click(w, "保存按钮");
        click(w, "导入按钮");
        imported = w.editor().editorBitmap();
    });
    EXPECT_TRUE(openPictureEditor(object));
    QFile out(QString::fromStdString(saved));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    EXPECT_EQ(PictureBytes(written.begin(), written.end()), imported);
    EXPECT_EQ(object.pictureData.bytes(), imported);
    EXPECT_EQ(object.pictureDataType, 0);
    EXPECT_EQ(object.transformHistory, "1/3");
    EXPECT_EQ(object.pictureFile, file.toStdString());
}

TEST_F(WindowFixture, CropWithTheMouseAndRestore) {
    PictureObject object;
    object.pictureData = ByteBlock(encodeBmp24(gradient(100, 80)));
    drive([&](ImageEditorWindow& w) {
        QLabel* board = findControl<QLabel>(w, "前台画板");
        // The 100 × 80 picture sits centred on the 509 × 479 board, so left = 204 and top = 199.
        // Pressing at picture (50, 40) and releasing at (10, 10) crops a 40 × 30 rectangle whose
        // first pixel is the source pixel (10, 10).
        const int left = (509 - 100) / 2, top = (479 - 80) / 2;
        trigger(w, "cmdImageCrop");
        EXPECT_EQ(board->cursor().shape(), Qt::CrossCursor);
        QTest::mousePress(board, Qt::LeftButton, {}, QPoint(left + 50, top + 40));
        QTest::mouseMove(board, QPoint(left + 20, top + 10));
        // The release point, not the last move, fixes the second corner.
        QTest::mouseRelease(board, Qt::LeftButton, {}, QPoint(left + 10, top + 10));
        const auto cropped = decodeBmp24(w.editor().editorBitmap());
        ASSERT_TRUE(cropped);
        EXPECT_EQ(cropped->size(), QSize(40, 30));
        EXPECT_EQ(cropped->pixel(0, 0), gradient(100, 80).pixel(10, 10));
        EXPECT_FALSE(w.editor().cropMode());

        // Esc abandons an armed crop; the picture stays.
        trigger(w, "cmdImageCrop");
        // The key goes to the window, which must end the armed crop without closing.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.editor().cropMode());
        EXPECT_TRUE(w.isVisible());

        // 原图按钮 reloads the picture as it was first loaded, undoing the crop.
        click(w, "原图按钮");
        EXPECT_EQ(w.editor().editorBitmap(), encodeBmp24(gradient(100, 80)));
        click(w, "关闭");
    });
    // The bytes are taken before the call, so the check afterwards proves closing writes nothing
    // back.
    const ByteBlock before = object.pictureData;
    EXPECT_FALSE(openPictureEditor(object));  // closed: the object keeps its picture
    EXPECT_EQ(object.pictureData, before);
}

TEST_F(WindowFixture, EveryMenuCommandRuns) {
    // The dialog side of the program is fed a 12 × 9 picture, small enough for every command to
    // run quickly.
    program().originalPicture = ByteBlock(encodeBmp24(gradient(12, 9)));
    const char* commands[] = {"cmdImageRotate90",         "cmdImageRotate180",      "cmdImageRotate270",
                              "cmdImageMirrorHorizontal", "cmdImageMirrorVertical", "cmdImageSkewHorizontal",
                              "cmdImageSkewVertical",     "cmdImageGreyscale",      "cmdImageInvert",
                              "cmdImageRedOnly",          "cmdImageBlueOnly",       "cmdImageGreenOnly",
                              "cmdImageSoften",           "cmdImageSharpen",        "cmdImageEmboss",
                              "cmdImageBrighten",         "cmdImageDarken",         "cmdImageMosaic",
                              "cmdImageHalveResolution",  "cmdImageScale",          "cmdImageRotateCustom"};
    // The four values are given, in order, to the earlier commands that ask for one; the fifth,
    // empty answer cancels cmdImageRotateCustom.
    prompts.answerInput("30").answerInput("-20").answerInput("50").answerInput("200").answerInput(
        std::nullopt);
    drive([&](ImageEditorWindow& w) {
        for (const char* name : commands) {
            const PictureBytes before = w.editor().editorBitmap();
            trigger(w, name);
            const bool asksAndIsCancelled = std::string(name) == "cmdImageRotateCustom";
            // Every command except the cancelled custom rotate must change the bitmap, and the
            // cancelled one must leave it as it was.
            EXPECT_EQ(w.editor().editorBitmap() == before, asksAndIsCancelled) << name;
            EXPECT_TRUE(editorLayout(w.editor().editorBitmap())) << name;
        }
        click(w, "关闭");
    });
    ByteBlock bytes = program().originalPicture;
    // Closing ends the dialog with 0, and the bytes handed in come back untouched.
    EXPECT_EQ(openImageEditorFromWindow("", false, bytes, false), 0);
    EXPECT_EQ(bytes, program().originalPicture);
}

}  // namespace
}  // namespace pelvanto
