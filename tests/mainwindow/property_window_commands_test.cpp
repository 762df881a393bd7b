// The property windows as the designer opens them: the new object in the
// middle of the canvas, the object-properties command and a double click on
// the canvas each open the current object's window; every visit is one undo
// step.
#include <QMouseEvent>
#include <QPushButton>

#include "core/object_types.h"
#include "main_window_fixture.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

class PropertyWindowCommands : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        previous_ = setModalWindowDriver([this](QWidget& window) {
            titles.push_back(window.windowTitle().toStdString());
            if (auto* close = window.findChild<QPushButton*>("关闭")) close->click();
        });
    }
    void TearDown() override {
        setModalWindowDriver(previous_);
        MainWindowTest::TearDown();
    }
    void doubleClickCanvasCentre() {
        QWidget* canvas = w().canvas();
        const QPointF centre(canvas->width() / 2.0, canvas->height() / 2.0);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
            QMouseEvent event(type, centre, canvas->mapToGlobal(centre), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(canvas, &event);
        }
    }
    std::vector<std::string> titles;

  private:
    ModalWindowDriver previous_;
};

TEST_F(PropertyWindowCommands, NewObjectPropertiesCommandAndDoubleClickOpenTheWindow) {
    start();
    Program& p = program();
    const size_t steps = p.undoHistory.size();
    commandTable().run("createObjectAtCanvasCentre", ObjectType::Rectangle);
    ASSERT_EQ(p.currentDocument.rectangles.size(), 1u);
    EXPECT_TRUE(p.currentDocument.rectangles[0].selected);
    EXPECT_EQ(p.objectList.currentTypeCode(), ObjectType::Rectangle);
    EXPECT_EQ(titles, std::vector<std::string>{"矩形属性"});
    EXPECT_EQ(p.undoHistory.size(), steps + 2);  // the creation, then the visit

    trigger("编辑(&E)/对象属性");
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(p.undoHistory.size(), steps + 3);

    doubleClickCanvasCentre();
    EXPECT_EQ(titles, (std::vector<std::string>{"矩形属性", "矩形属性", "矩形属性"}));
    EXPECT_EQ(p.undoHistory.size(), steps + 4);
}

// A double click on a paragraph edits its text in place; on a text it opens
// the window.
TEST_F(PropertyWindowCommands, TextAndParagraphWindowsOpenByCommandAndF10) {
    const struct {
        int32_t type;
        const char* title;
        size_t windows;
    } kinds[] = {{ObjectType::Text, "文字属性", 3}, {ObjectType::Paragraph, "段落属性", 2}};
    start();
    QAction* properties = w().menuItem("编辑(&E)/对象属性");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->shortcut(), QKeySequence(Qt::Key_F10));
    for (const auto& k : kinds) {
        titles.clear();
        Program& p = program();
        const size_t steps = p.undoHistory.size();
        commandTable().run("createObjectAtCanvasCentre", k.type);
        trigger("编辑(&E)/对象属性");
        doubleClickCanvasCentre();
        EXPECT_EQ(titles, (std::vector<std::string>(k.windows, k.title))) << k.title;
        EXPECT_EQ(p.undoHistory.size(), steps + 1 + k.windows) << k.title;
    }
}

}  // namespace
}  // namespace pelvanto
