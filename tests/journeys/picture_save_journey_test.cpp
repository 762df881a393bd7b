// The picture editor opened from a picture's panel page and saved in each
// type its list offers: the file written is of the type chosen, and the list
// offers no type that Save does not write.
#include <QAbstractButton>
#include <QImageReader>
#include <QPushButton>

#include "journey_fixture.h"

namespace pelvanto {
namespace {

using PictureSaveJourney = test::Journey;

TEST_F(PictureSaveJourney, EachTypeOfTheListIsTheTypeWritten) {
    start();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(30, 120, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString(path("source.png"))));
    prompts.answerFile(path("source.png"));
    drawWithTool(11, at(10, 10), at(30, 25));
    ASSERT_EQ(program().currentDocument.pictures.size(), 1u);
    clickAt(at(20, 17));

    struct Case {
        int line;          // the list's line chosen
        const char* name;  // typed without an ending
        const char* file;  // written
        const char* format;
    };
    for (const Case c : {Case{1, "all", "all.bmp", "bmp"}, Case{2, "bitmap", "bitmap.bmp", "bmp"},
                         Case{3, "photo", "photo.jpg", "jpeg"}, Case{4, "drawing", "drawing.png", "png"}}) {
        SCOPED_TRACE(c.file);
        prompts.clear();
        prompts.answerFile(FileDialogResult{path(c.name), c.line});
        whenWindowOpens([](QWidget& window) { click(window, "保存按钮"); });
        auto* edit = findControl<QAbstractButton>(w().client(), "图片属性按钮2");
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isEnabled());
        edit->click();
        settle();
        ASSERT_EQ(windowsNotOpened(), 0u) << "the picture editor did not open";
        ASSERT_FALSE(prompts.shown().empty());
        const std::string filter = prompts.shown().front().file.filter;
        EXPECT_EQ(QString::fromStdString(filter).count("gif", Qt::CaseInsensitive), 0) << filter;
        EXPECT_TRUE(prompts.messages().empty());
        QImageReader read(QString::fromStdString(path(c.file)));
        read.setDecideFormatFromContent(true);
        EXPECT_EQ(read.format().toStdString(), c.format);
        EXPECT_EQ(read.size(), QSize(40, 30));
    }
}

}  // namespace
}  // namespace pelvanto
