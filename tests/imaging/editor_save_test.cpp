// Save of the picture editor: the file holds the type its name says (a name
// without an ending takes that of the type chosen, and every type the list
// offers is one Save writes), and a save that fails is said while the
// picture stays in the editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/object_records.h"
#include "core/program.h"
#include "imaging/image_editor_window.h"
#include "platform/prompts.h"
#include "surface/bmp_image.h"

namespace pelvanto {
namespace {

QImage gradient(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, 90));
    return image;
}

QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(PictureEditorSave, TheFileHoldsTheTypeItsNameSaysOrTheFailureIsSaid) {
    struct Case {
        const char* typed;   // the name typed in the dialog
        int filterIndex;     // the type line chosen: 1 all, 2 BMP, 3 JPG, 4 PNG
        const char* file;    // the file written, or nullptr when the save fails
        const char* format;  // what Qt reads it as
        bool toldEnding;     // the failure names the endings a picture can take
    };
    const Case cases[] = {
        {"a.png", 1, "a.png", "png", false},  {"b.jpg", 2, "b.jpg", "jpeg", false},
        {"c.tif", 1, "c.tif", "tiff", false}, {"d.bmp", 3, "d.bmp", "bmp", false},
        {"e", 3, "e.jpg", "jpeg", false},     {"f", 2, "f.bmp", "bmp", false},
        {"g", 4, "g.png", "png", false},      {"j", 1, "j.bmp", "bmp", false},
        {"h.gif", 4, nullptr, nullptr, true}, {"no/such/folder/i.png", 1, nullptr, nullptr, false},
    };
    const PictureBytes picture = encodeBmp24(gradient(30, 20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        resetProgram();
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        PromptsGuard guard{prompts};
        const std::string typed = dir.filePath(c.typed).toStdString();
        prompts.answerFile(FileDialogResult{typed, c.filterIndex});
        PictureObject object;
        object.pictureData = ByteBlock(picture);
        bool stayed = false;
        PictureBytes kept;
        const ModalWindowDriver previous = setModalWindowDriver([&](QWidget& w) {
            auto& window = static_cast<ImageEditorWindow&>(w);
            findControl<QPushButton>(window, "保存按钮")->click();
            stayed = window.isVisible();
            kept = window.editor().editorBitmap();
            findControl<QPushButton>(window, "关闭")->click();
        });
        openPictureEditor(object);
        setModalWindowDriver(previous);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(kept, picture);
        // The list offers no type Save does not write, and a name without
        // an ending is written in the type of the line chosen.
        ASSERT_FALSE(prompts.shown().empty());
        const QStringList filter = QString::fromStdString(prompts.shown().front().file.filter).split('|');
        EXPECT_FALSE(filter.join('|').contains("gif", Qt::CaseInsensitive)) << filter.join('|').toStdString();
        const QString chosenPattern = filter.value(2 * c.filterIndex - 1);
        if (c.file && QString(c.typed).indexOf('.') < 0 && c.filterIndex > 1) {
            EXPECT_EQ(chosenPattern, QString("*.") + QString(c.file).section('.', -1)) << c.typed;
        }
        if (c.file) {
            const QString written = dir.filePath(c.file);
            EXPECT_TRUE(prompts.messages().empty());
            const QByteArray bytes = contentOf(written);
            QImage read;
            EXPECT_TRUE(read.loadFromData(bytes, c.format)) << c.file;
            EXPECT_EQ(read.size(), QSize(30, 20));
            if (std::string(c.format) == "bmp") {
                EXPECT_EQ(PictureBytes(bytes.begin(), bytes.end()), picture);
            }
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QString(c.file)});
        } else {
            const std::string first = "图片文件 " + typed + " 保存失败！";
            const std::string ending = "图片只能保存为 .bmp、.jpg、.png、.tif、.wmf 或 .emf 文件。";
            EXPECT_EQ(prompts.messages(),
                      std::vector<std::string>{c.toldEnding ? first + "\n" + ending : first});
            EXPECT_TRUE(
                QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
        }
    }
}

}  // namespace
}  // namespace pelvanto
