// The format, view, arrange and colour toolbars of the real main window,
// pressed on a selection: the document changes, one undo step is recorded
// and the design canvas is repainted.
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

#include "core/object_list.h"
#include "core/undo_history.h"
#include "main_window_fixture.h"

namespace pelvanto {
namespace {

class ArrangeToolbars : public test::MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        start();
        restartUndoHistory();
        addChangeListener([this](const DocumentChange& c) { redraws += c.touches(Changed::Drawing); });
    }
    template <class T>
    T& add(float x1, float y1, float x2, float y2) {
        LabelDocument& d = program().currentDocument;
        T& o = objectList<T>(d).emplace_back();
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        o.width = std::abs(x2 - x1), o.height = std::abs(y2 - y1);
        o.layer = o.sequenceNumber = ++d.page.layerCount;
        o.selected = true;
        program().defaultsFor<T>() = o;
        program().currentObjectType = T::kTypeCode;
        program().currentObjectIndex = static_cast<int32_t>(objectList<T>(d).size());
        program().objectSelected = 1;
        program().multipleSelection = d.page.layerCount > 1;
        return o;
    }
    void press(const char* toolbar, int button) {
        QToolBar* bar = w().toolbar(toolbar);
        ASSERT_NE(bar, nullptr);
        QAction* a = w().toolbarButton(toolbar, button);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << toolbar << " " << button;
        QWidget* b = bar->widgetForAction(a);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    void pressButton(const char* name) {
        auto* b = w().control<QToolButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }
    size_t steps() const { return program().undoHistory.size() - 1; }
    LabelDocument& doc() { return program().currentDocument; }
    QImage canvasPicture() { return w().canvas()->grab().toImage(); }
    int redraws = 0;
};

TEST_F(ArrangeToolbars, FormatButtonsAlignAndTurn) {
    add<RectangleObject>(10, 10, 30, 20);
    add<RectangleObject>(50, 30, 60, 40);
    settle();
    const QImage before = canvasPicture();
    press("格式工具栏", 0);  // align left to the lower layer's rectangle
    EXPECT_FLOAT_EQ(doc().rectangles[1].x1, 10);
    EXPECT_FLOAT_EQ(doc().rectangles[1].x2, 20);
    EXPECT_FLOAT_EQ(doc().rectangles[0].x1, 10);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(redraws, 1);
    EXPECT_NE(canvasPicture(), before);
    press("格式工具栏", 13);  // same height: they are already, so it is no step
    EXPECT_FLOAT_EQ(std::abs(doc().rectangles[1].y2 - doc().rectangles[1].y1), 10);
    EXPECT_EQ(steps(), 1u);

    TextObject& t = add<TextObject>(0, 0, 20, 6);
    t.selected = false;
    program().multipleSelection = false;
    press("格式工具栏", 17);  // 90 degrees
    EXPECT_EQ(doc().texts[0].rotation, 90);
    EXPECT_FLOAT_EQ(doc().texts[0].width, 6);
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(redraws, 3);
}

TEST_F(ArrangeToolbars, ViewButtonBringsTheSelectionForward) {
    add<RectangleObject>(0, 0, 10, 10);
    add<CircleObject>(20, 0, 30, 10).selected = false;
    press("查看工具栏", 0);
    EXPECT_EQ(doc().rectangles[0].layer, 2);
    EXPECT_EQ(doc().circles[0].layer, 1);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(redraws, 1);
}

TEST_F(ArrangeToolbars, ArrangeButtonsSetParagraphStyleAndAlignment) {
    add<ParagraphObject>(0, 0, 40, 20);
    press("排列工具栏", 0);
    EXPECT_TRUE(doc().paragraphs[0].bold);
    EXPECT_TRUE(w().toolbarButton("排列工具栏", 0)->isChecked());
    press("排列工具栏", 5);
    EXPECT_EQ(doc().paragraphs[0].alignment, ParagraphAlignment::Centre);
    EXPECT_TRUE(w().toolbarButton("排列工具栏", 5)->isChecked());
    EXPECT_FALSE(w().toolbarButton("排列工具栏", 4)->isChecked());
    EXPECT_EQ(steps(), 2u);
    EXPECT_EQ(redraws, 2);
    // A line has no style: the button is released and nothing is recorded.
    add<LineObject>(0, 30, 20, 30);
    press("排列工具栏", 1);
    EXPECT_FALSE(w().toolbarButton("排列工具栏", 1)->isChecked());
    EXPECT_EQ(steps(), 2u);
}

TEST_F(ArrangeToolbars, ColourButtonsChooseAndApply) {
    add<CircleObject>(0, 0, 20, 20);
    prompts_.answerColour(0x0000FF).answerColour(std::nullopt);
    pressButton("排列工具颜色操作5");  // choose the fill colour: pure red
    EXPECT_EQ(doc().circles[0].fillColour, 0x0000FFu);
    EXPECT_EQ(program().circleDefaults.fillColour, 0x0000FFu);
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(redraws, 1);
    pressButton("排列工具颜色操作5");  // cancelled: nothing changes
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(w().control<QLabel>("排列工具颜色标签3")->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The panel shows the circle: the line swatch holds its line colour.
    EXPECT_EQ(w().control<QLabel>("排列工具颜色标签2")->palette().color(QPalette::Window), QColor(0, 0, 0));
    prompts_.answerColour(0xFFFFFF);
    pressButton("排列工具颜色操作3");  // choose the line colour: white
    EXPECT_EQ(doc().circles[0].lineColour, 0xFFFFFFu);
    EXPECT_EQ(steps(), 2u);
    pressButton("排列工具颜色操作2");  // apply the line swatch as it stands: nothing changes
    EXPECT_EQ(doc().circles[0].lineColour, 0xFFFFFFu);
    EXPECT_EQ(steps(), 2u);
}

TEST_F(ArrangeToolbars, PictureExportIsACommand) {
    EXPECT_TRUE(commandTable().hasHandler("cmdExportObjectImage"));
    EXPECT_TRUE(commandTable().isAvailable("onFormatToolbarClick"));
}

}  // namespace
}  // namespace pelvanto
