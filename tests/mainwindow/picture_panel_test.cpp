// The canvas menu's "编辑图片" runs the picture page's editor step: the edit
// is embedded and is one undo step; it does nothing for a locked picture or
// another kind of object.
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <cstring>

#include "mainwindow/command_table.h"
#include "panel_fixture.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

class PicturePanel : public test::PanelTest<PictureObject> {
  protected:
    void embedDot() {
        QImage dot(6, 3, QImage::Format_RGB32);
        dot.fill(Qt::blue);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        dot.save(&png, "PNG");
        std::vector<uint8_t> data(static_cast<size_t>(png.data().size()));
        std::memcpy(data.data(), png.data().constData(), data.size());
        const ByteBlock bytes(std::move(data));
        Program& p = program();
        for (PictureObject* r : {&p.pictureDefaults, &p.currentDocument.pictures[0]}) {
            r->pictureDataType = 0;
            r->pictureData = bytes;
        }
        notifyPropertyPanel(PictureObject::kTypeCode);
        settle();
    }
    // Runs the command; the editor, when it opens, is confirmed with Import.
    int editFromTheMenu() {
        int opened = 0;
        const ModalWindowDriver previous = setModalWindowDriver([&](QWidget& editor) {
            ++opened;
            if (auto* import = findControl<QPushButton>(editor, "导入按钮")) import->click();
            if (auto* dialog = qobject_cast<QDialog*>(&editor); dialog && dialog->isVisible())
                dialog->reject();
        });
        commandTable().run("cmdEditPicture");
        setModalWindowDriver(previous);
        settle();
        return opened;
    }
};

TEST_F(PicturePanel, TheMenuCommandEmbedsTheEditAsOneUndoStep) {
    embedDot();
    ASSERT_TRUE(commandTable().hasHandler("cmdEditPicture"));
    EXPECT_EQ(editFromTheMenu(), 1);
    EXPECT_EQ(object().pictureDataType, 0);
    EXPECT_FALSE(object().pictureData.empty());
    EXPECT_EQ(find<QLineEdit>("图片属性编辑框8")->text().toStdString(), "已处理");
    EXPECT_EQ(steps(), 1u);
}

TEST_F(PicturePanel, ALockedPictureOrAnotherKindOpensNoEditor) {
    embedDot();
    program().pictureDefaults.locked = true;
    EXPECT_EQ(editFromTheMenu(), 0);
    program().pictureDefaults.locked = false;
    program().currentObjectType = ObjectType::Line;
    EXPECT_EQ(editFromTheMenu(), 0);
    EXPECT_EQ(steps(), 0u);
}

}  // namespace
}  // namespace pelvanto
