// The property windows as the designer opens them: the new object in the
// middle of the canvas, the object-properties command and a double click on
// the canvas each open the current object's window; every visit is one undo
// step.
#include <QAction>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "core/object_types.h"
#include "main_window_fixture.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Every modal window these tests open is run by the driver set here. It records the window's
// title, lets inWindow act on the window and clicks its 关闭 button if it has one. TearDown puts the
// earlier driver back.
class PropertyWindowCommands : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        previous_ = setModalWindowDriver([this](QWidget& window) {
            titles.push_back(window.windowTitle().toStdString());
            if (inWindow) inWindow(window);
            if (auto* close = window.findChild<QPushButton*>("关闭")) close->click();
        });
    }
    void TearDown() override {
        setModalWindowDriver(previous_);
        MainWindowTest::TearDown();
    }
    // The canvas gets a press, release, double click and release at its centre, each sent straight
    // to it. The left button is held on every event except the releases.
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
    // One title per window opened, in the order the windows opened.
    std::vector<std::string> titles;
    // Runs in each window before it is closed.
    std::function<void(QWidget&)> inWindow;

  private:
    ModalWindowDriver previous_;
};

// One rectangle opens its window three ways: on creation, by the menu command and by a double
// click. Only the creation is an undo step.
TEST_F(PropertyWindowCommands, NewObjectPropertiesCommandAndDoubleClickOpenTheWindow) {
    start();
    Program& p = program();
    const size_t steps = p.undoHistory.size();
    commandTable().run("createObjectAtCanvasCentre", ObjectType::Rectangle);
    ASSERT_EQ(p.currentDocument.rectangles.size(), 1u);
    EXPECT_TRUE(p.currentDocument.rectangles[0].selected);
    EXPECT_EQ(p.objectList.currentTypeCode(), ObjectType::Rectangle);
    EXPECT_EQ(titles, std::vector<std::string>{"矩形属性"});
    EXPECT_EQ(p.undoHistory.size(), steps + 1);  // the creation; a visit that changes nothing is no step

    trigger("编辑(&E)/对象属性");
    EXPECT_EQ(titles.size(), 2u);
    EXPECT_EQ(p.undoHistory.size(), steps + 1);

    doubleClickCanvasCentre();
    EXPECT_EQ(titles, (std::vector<std::string>{"矩形属性", "矩形属性", "矩形属性"}));
    EXPECT_EQ(p.undoHistory.size(), steps + 1);
}

TEST_F(PropertyWindowCommands, TheBarcodeWindowOpensFromADoubleClickAndF10AndAppliesItsEdits) {
    start();
    Program& p = program();
    commandTable().run("createObjectAtCanvasCentre", ObjectType::Barcode);
    ASSERT_EQ(p.currentDocument.barcodes.size(), 1u);
    EXPECT_EQ(titles, std::vector<std::string>{"条形码属性"});
    doubleClickCanvasCentre();
    EXPECT_EQ(titles, (std::vector<std::string>{"条形码属性", "条形码属性"}));
    // The count is taken after the creation and the double-click visit, so only the commit made in
    // the third window is measured.
    const size_t steps = p.undoHistory.size();
    QAction* properties = w().menuItem("编辑(&E)/对象属性");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(properties->shortcut(), QKeySequence(Qt::Key_F10));
    // inWindow stays empty until the first two visits are over, so those windows are only closed.
    inWindow = [&p](QWidget& window) {
        auto* name = findControl<EditBox>(window, "条码属性编辑框4");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text().toStdString(), p.currentDocument.barcodes[0].name);
        // The name box gets a focus-in before its text changes, and then Return commits "Carton".
        // That single commit is one undo step, and the newest snapshot already holds it.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(name, &in);
        name->setText("Carton");
        QTest::keyClick(name, Qt::Key_Return);
    };
    properties->trigger();
    EXPECT_EQ(titles.size(), 3u);
    EXPECT_EQ(p.currentDocument.barcodes[0].name, "Carton");
    EXPECT_EQ(p.undoHistory.size(), steps + 1);
    EXPECT_EQ(p.undoHistory.back().barcodes[0].name, "Carton");
}

// A double click on a paragraph edits its text in place; on a text it opens
// the window.
TEST_F(PropertyWindowCommands, TextAndParagraphWindowsOpenByCommandAndF10) {
    // A text opens three windows: on creation, by the command and by the double click. A paragraph
    // opens two, because its double click edits in place.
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
        // Titles are cleared for each kind. The paragraph is made while the text from the first
        // round is still in the document.
        titles.clear();
        Program& p = program();
        const size_t steps = p.undoHistory.size();
        commandTable().run("createObjectAtCanvasCentre", k.type);
        trigger("编辑(&E)/对象属性");
        doubleClickCanvasCentre();
        EXPECT_EQ(titles, (std::vector<std::string>(k.windows, k.title))) << k.title;
        EXPECT_EQ(p.undoHistory.size(), steps + 1) << k.title;  // visits that change nothing are no steps
    }
}

}  // namespace
}  // namespace pelvanto
