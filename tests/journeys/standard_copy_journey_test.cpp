// Standard copy (编辑 › 标准复制, Ctrl+G) as the user runs it: a copy of the
// last object of the chosen drawing tool's kind, whatever is selected, with
// the clipboard left as it was.
#include "journey_fixture.h"

namespace pelvanto {
namespace {

using StandardCopyJourney = test::Journey;

TEST_F(StandardCopyJourney, TheMenuAndCtrlGCopyTheLastObjectOfTheToolsKind) {
    start();
    const LabelDocument& d = program().currentDocument;
    drawWithTool(5, at(10, 10), at(30, 20));
    drawWithTool(4, at(50, 25), at(65, 40));
    ASSERT_EQ(d.rectangles.size(), 1u);
    ASSERT_EQ(d.circles.size(), 1u);
    ASSERT_EQ(program().objectSelected, 1) << "the circle just drawn is selected";
    QAction* paste = w().menuItem("编辑(&E)/粘贴(&V)");
    ASSERT_NE(paste, nullptr);
    ASSERT_FALSE(paste->isEnabled());

    // The rectangle tool chosen while the circle is selected.
    clickToolbar("对象工具栏", 5);
    const int32_t layers = d.page.layerCount;
    trigger("编辑(&E)/标准复制(&G)");
    ASSERT_EQ(d.rectangles.size(), 2u);
    EXPECT_EQ(d.circles.size(), 1u);
    EXPECT_EQ(d.rectangles[1].name, "矩形2");
    EXPECT_EQ(d.rectangles[1].x1, d.rectangles[0].x1);
    EXPECT_EQ(d.rectangles[1].layer, layers + 1);
    EXPECT_FALSE(d.circles[0].selected) << "the copy clears the selection first";
    EXPECT_FALSE(paste->isEnabled()) << "the clipboard was left alone";
    expectCanvasShowsTheDocument("standard copy from the menu");

    // Nothing is selected now; the shortcut copies the copy.
    ASSERT_EQ(program().multipleSelection, false);
    QTest::keyClick(&w(), Qt::Key_G, Qt::ControlModifier);
    settle();
    ASSERT_EQ(d.rectangles.size(), 3u) << "Ctrl+G with nothing selected";
    EXPECT_EQ(d.rectangles[2].name, "矩形3");
    EXPECT_EQ(d.circles.size(), 1u);
    EXPECT_FALSE(paste->isEnabled());

    // A tool whose kind the label lacks adds nothing.
    clickToolbar("对象工具栏", 6);
    const int32_t before = program().undoPosition;
    trigger("编辑(&E)/标准复制(&G)");
    EXPECT_TRUE(d.diamonds.empty());
    EXPECT_EQ(program().undoPosition, before);

    // One undo takes back one copy.
    trigger("编辑(&E)/撤消(&U)");
    EXPECT_EQ(d.rectangles.size(), 2u);
}

}  // namespace
}  // namespace pelvanto
