// Every change reaches the screen: the canvas, the object list, the status
// bar, the position boxes and the strips' controls, driven with real input
// through the designer as the program starts it.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "designer_fixture.h"
#include "mainwindow/files/file_flows.h"

namespace pelvanto {
namespace {

class ChangePath : public test::DesignerTest {
  protected:
    void SetUp() override {
        DesignerTest::SetUp();
        RectangleObject& r = place<RectangleObject>(10, 10, 40, 30);
        r.name = "rect";
        r.lineWidth = 3;
        FilledRectangleObject& f = place<FilledRectangleObject>(20, 36, 50, 48);
        f.name = "fill";
        f.fillColour1 = 0x00FF00;
        showPlaced();
    }
    void clickButton(const char* toolbar, int index) {
        QAction* a = w().toolbarButton(toolbar, index);
        ASSERT_NE(a, nullptr) << toolbar << " " << index;
        QWidget* button = w().toolbar(toolbar)->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void clickControl(const char* name) {
        auto* b = w().control<QAbstractButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    std::string listShows() {
        auto* combo = w().control<QComboBox>("对象组件组合框");
        return combo ? combo->currentText().toStdString() : "";
    }
    std::string listEntry(int index) { return program().objectList.items.at(index).text; }
    std::string text(const char* label) { return w().control<QLabel>(label)->text().toStdString(); }
};

// Each command changes the picture; the canvas on the screen follows at once,
// not only when the pointer next moves over it.
TEST_F(ChangePath, CanvasRepaintsAfterEveryKindOfChange) {
    expectCanvasShowsDocument("opening");
    key(Qt::Key_A, Qt::ControlModifier);
    expectCanvasShowsDocument("select all");
    const float fillLeft = program().currentDocument.filledRectangles[0].x1;

    clickButton("格式工具栏", 0);  // align left
    ASSERT_NE(program().currentDocument.filledRectangles[0].x1, fillLeft);
    expectCanvasShowsDocument("align left");
    key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(program().currentDocument.filledRectangles[0].x1, fillLeft);
    expectCanvasShowsDocument("undo");
    key(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_NE(program().currentDocument.filledRectangles[0].x1, fillLeft);
    expectCanvasShowsDocument("redo");
    clickButton("格式工具栏", 12);  // same width
    expectCanvasShowsDocument("same width");
    clickButton("查看工具栏", 1);  // one layer down
    expectCanvasShowsDocument("z-order");

    click(30, 42);  // the filled rectangle alone
    prompts_.answerColour(0xFF0000);
    clickControl("排列工具颜色操作3");  // choose the line swatch's colour: a filled box's colour
    ASSERT_EQ(program().currentDocument.filledRectangles[0].fillColour1, 0xFF0000u);
    expectCanvasShowsDocument("fill colour");
    clickButton("格式工具栏", 17);  // rotate by 90 degrees
    expectCanvasShowsDocument("rotate");
    key(Qt::Key_X, Qt::ControlModifier);
    ASSERT_TRUE(program().currentDocument.filledRectangles.empty());
    expectCanvasShowsDocument("cut");
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(program().currentDocument.filledRectangles.size(), 1u);
    expectCanvasShowsDocument("paste");
}

// A value typed into the property panel and confirmed with Enter moves the
// object on the screen.
TEST_F(ChangePath, CanvasRepaintsAfterAPanelCommit) {
    click(25, 20);
    auto* left = w().control<QLineEdit>("矩形属性编辑框7");  // the rectangle page's left edge
    ASSERT_NE(left, nullptr);
    left->setFocus();
    left->selectAll();
    QTest::keyClicks(left, "15");
    QTest::keyClick(left, Qt::Key_Return);
    settle();
    ASSERT_FLOAT_EQ(program().currentDocument.rectangles[0].x1, 15);
    expectCanvasShowsDocument("a panel commit");
}

// The right button on an object opens the context menu with the entries of
// its kind; its delete entry removes the object and the canvas shows it gone.
TEST_F(ChangePath, RightClickOpensTheContextMenu) {
    QMenu* menu = w().popupMenu("右键操作菜单");
    ASSERT_NE(menu, nullptr);
    QTest::mouseMove(canvas_, pixelAt(25, 20));
    QTest::mousePress(canvas_, Qt::RightButton, {}, pixelAt(25, 20));
    settle();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(w().menuItem("右键操作菜单/设置对象别名")->isVisible());
    EXPECT_TRUE(w().menuItem("右键操作菜单/上移一层")->isVisible());
    EXPECT_FALSE(w().menuItem("右键操作菜单/编辑图片")->isVisible());  // pictures only
    EXPECT_FALSE(w().menuItem("右键操作菜单/粗体")->isVisible());      // paragraphs only
    QAction* remove = w().menuItem("右键操作菜单/删除(&D)");
    ASSERT_TRUE(remove->isVisible() && remove->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(remove).center());
    settle();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(program().currentDocument.rectangles.empty());
    expectCanvasShowsDocument("delete from the context menu");

    // A paragraph shows its style and alignment entries, ticked as it is.
    ParagraphObject& para = place<ParagraphObject>(60, 10, 80, 20);
    para.content = "abc";
    para.bold = true;
    para.alignment = 1;
    showPlaced();
    QTest::mouseMove(canvas_, pixelAt(70, 15));
    QTest::mousePress(canvas_, Qt::RightButton, {}, pixelAt(70, 15));
    settle();
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(w().menuItem("右键操作菜单/粗体")->isVisible());
    EXPECT_TRUE(w().menuItem("右键操作菜单/粗体")->isChecked());
    EXPECT_FALSE(w().menuItem("右键操作菜单/斜体")->isChecked());
    EXPECT_TRUE(w().menuItem("右键操作菜单/中间对齐")->isChecked());
    menu->hide();
}

// The status bar follows the pointer in label millimetres, and says when it
// is off the label.
TEST_F(ChangePath, StatusBarShowsThePointerPosition) {
    QTest::mouseMove(canvas_, pixelAt(12.5f, 20));
    settle();
    const std::string x = text("鼠标坐标X"), y = text("鼠标坐标Y");
    ASSERT_EQ(x.substr(0, 2), "X:");
    ASSERT_EQ(y.substr(0, 2), "Y:");
    EXPECT_NEAR(std::stod(x.substr(2)), 12.5, 0.3) << x;
    EXPECT_NEAR(std::stod(y.substr(2)), 20, 0.3) << y;
    EXPECT_EQ(x.find('.'), x.size() - 3) << x;  // two decimals

    QTest::mouseMove(canvas_, pixelAt(-3, 20));
    settle();
    EXPECT_EQ(text("鼠标坐标X"), "X:超出");

    // A label made afresh: the place was over the label that is gone.
    QTest::mouseMove(canvas_, pixelAt(12.5f, 20));
    settle();
    resetLabelDocument(true, true);
    settle();
    EXPECT_EQ(text("鼠标坐标X"), "X:00.00");
    EXPECT_EQ(text("鼠标坐标Y"), "Y:00.00");
}

// A press on a guide line leaves only the box of the axis it moves along
// usable; a press elsewhere makes both usable again.
TEST_F(ChangePath, GuideLinePressDisablesTheUnusedPositionBox) {
    GuideLine& g = program().currentDocument.guideLines.emplace_back();
    g.orientation = 0;  // horizontal: it moves up and down
    g.y = 52;
    showPlaced();
    QWidget* left = w().control("左边编辑框");
    QWidget* top = w().control("顶边编辑框");
    QTest::mousePress(canvas_, Qt::LeftButton, {}, pixelAt(70, 52));
    settle();
    EXPECT_FALSE(left->isEnabled());
    EXPECT_TRUE(top->isEnabled());
    QTest::mouseRelease(canvas_, Qt::LeftButton, {}, pixelAt(70, 52));
    click(25, 20);
    EXPECT_TRUE(left->isEnabled());
    EXPECT_TRUE(top->isEnabled());
}

// The object list's combo box names what a click on the canvas made
// current: the object, the one added with Shift, the page.
TEST_F(ChangePath, ObjectListFollowsCanvasClicks) {
    click(25, 20);
    EXPECT_EQ(listShows(), listEntry(program().objectList.currentIndex));
    EXPECT_NE(listShows().find("rect"), std::string::npos) << listShows();
    click(30, 42, Qt::ShiftModifier);
    EXPECT_NE(listShows().find("fill"), std::string::npos) << listShows();
    click(85, 52);  // the bare label
    EXPECT_EQ(listShows(), listEntry(program().currentDocument.page.layerCount));
}

// The settings strip's font button opens the font dialog of the current text;
// the font box shows face and size.
TEST_F(ChangePath, ArrangeFontButtonChoosesTheFontOfTheCurrentText) {
    TextObject& t = place<TextObject>(60, 10, 80, 20);
    t.content = "abc";
    t.fontName = "Arial";
    t.fontSize = 9;
    showPlaced();
    auto* box = w().control<QLineEdit>("排列工具字体编辑框");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), "Arial,9");
    click(70, 15);
    FontChoice font;
    font.name = "Arial";
    font.size = 14;
    prompts_.answerFont(font);
    clickControl("排列工具字体按钮");
    ASSERT_EQ(prompts_.shown().size(), 1u);
    EXPECT_EQ(program().currentDocument.texts[0].fontSize, 14);
    EXPECT_EQ(box->text().toStdString(), "Arial,14");
    expectCanvasShowsDocument("a new font");
}

// The first colour swatch's choose button asks for a colour, keeps it in the
// swatch and gives it to the current text.
TEST_F(ChangePath, ChooseButtonOfTheFirstSwatchColoursTheCurrentText) {
    TextObject& t = place<TextObject>(60, 10, 80, 20);
    t.content = "abc";
    showPlaced();
    click(70, 15);
    prompts_.answerColour(0x0000FF);
    clickControl("排列工具颜色操作1");
    EXPECT_EQ(program().currentDocument.texts[0].textColour, 0x0000FFu);
    const QColor swatch = w().control<QLabel>("排列工具颜色标签1")->palette().color(QPalette::Window);
    EXPECT_EQ(swatch, QColor(255, 0, 0));
    expectCanvasShowsDocument("a new text colour");

    prompts_.answerColour(std::nullopt);  // cancelled: nothing changes
    clickControl("排列工具颜色操作1");
    EXPECT_EQ(program().currentDocument.texts[0].textColour, 0x0000FFu);
}

}  // namespace
}  // namespace pelvanto
