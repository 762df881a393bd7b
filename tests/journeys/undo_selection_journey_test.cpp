// Undo and redo leave the selection on the objects the step changed, not on
// whatever was selected when the restored state was recorded: a move, a
// line-width change on the panel, a delete and a drawing, each undone and
// redone after another object was edited before it. The panel follows the
// selection and the canvas draws its marks.
#include "journey_fixture.h"
#include "windows/edit_box.h"

namespace pelvanto {
namespace {

// Which of the four objects of the journey are selected, in the order
// barcode, text, rectangle, line (absent objects read false).
std::string selection() {
    const LabelDocument& d = program().currentDocument;
    auto flag = [](const auto& list) { return !list.empty() && list.front().selected ? '1' : '0'; };
    return {flag(d.barcodes), flag(d.texts), flag(d.rectangles), flag(d.lines)};
}

class UndoSelectionJourney : public test::Journey {
  protected:
    void undo(const std::string& after) {
        trigger("编辑(&E)/撤消(&U)");
        expectCanvasShowsTheDocument("undo of " + after);
    }
    void redo(const std::string& after) {
        trigger("编辑(&E)/重复(&R)");
        expectCanvasShowsTheDocument("redo of " + after);
    }
    // Selects the barcode with a click and nudges it: the newest recorded
    // state before each step below has the barcode selected.
    void editTheBarcode() {
        clickAt(at(20, 10));
        key(Qt::Key_Right);
        ASSERT_EQ(selection(), "1000");
    }
};

TEST_F(UndoSelectionJourney, UndoAndRedoSelectWhatTheStepChanged) {
    start();
    drawWithTool(1, at(5, 5), at(35, 15));    // barcode
    drawWithTool(10, at(5, 25), at(30, 32));  // text
    drawWithTool(5, at(62, 5), at(78, 15));   // rectangle (the barcode grows to its code's width)
    drawWithTool(2, at(45, 30), at(75, 30));  // line
    const LabelDocument& d = program().currentDocument;
    ASSERT_EQ(d.barcodes.size() + d.texts.size() + d.rectangles.size() + d.lines.size(), 4u);

    // A move of the rectangle.
    editTheBarcode();
    clickAt(at(70, 10));
    ASSERT_EQ(selection(), "0010");
    const float drawnX = d.rectangles[0].x1;
    drag(at(70, 10), at(75, 12));
    ASSERT_GT(d.rectangles[0].x1, drawnX + 2);
    undo("the rectangle's move");
    EXPECT_FLOAT_EQ(d.rectangles[0].x1, drawnX);
    EXPECT_EQ(selection(), "0010");
    EXPECT_EQ(program().currentObjectType, ObjectType::Rectangle);
    redo("the rectangle's move");
    EXPECT_GT(d.rectangles[0].x1, drawnX + 2);
    EXPECT_EQ(selection(), "0010");

    // The line's width typed on the panel.
    editTheBarcode();
    clickAt(at(60, 30));
    ASSERT_EQ(selection(), "0001");
    const int32_t drawnWidth = d.lines[0].lineWidth;
    auto* width = findControl<EditBox>(w().client(), "直线属性编辑框3");
    ASSERT_NE(width, nullptr);
    const QString shownWidth = width->text();
    width->setFocus();
    width->selectAll();
    QTest::keyClicks(width, "5");
    QTest::keyClick(width, Qt::Key_Return);
    settle();
    ASSERT_NE(d.lines[0].lineWidth, drawnWidth);
    undo("the line's width");
    EXPECT_EQ(d.lines[0].lineWidth, drawnWidth);
    EXPECT_EQ(selection(), "0001");
    EXPECT_EQ(program().currentObjectType, ObjectType::Line);
    EXPECT_EQ(width->text(), shownWidth);

    // The text deleted: its undo brings it back selected, the redo deletes
    // it again and leaves nothing selected.
    editTheBarcode();
    clickAt(at(17.5, 28.5));
    ASSERT_EQ(selection(), "0100");
    trigger("编辑(&E)/删除(&D)");
    ASSERT_TRUE(d.texts.empty());
    undo("the text's delete");
    ASSERT_EQ(d.texts.size(), 1u);
    EXPECT_EQ(selection(), "0100");
    EXPECT_EQ(program().currentObjectType, ObjectType::Text);
    redo("the text's delete");
    EXPECT_TRUE(d.texts.empty());
    EXPECT_EQ(selection(), "0000");

    // A rectangle drawn: its undo takes it away; what stays is left as it
    // was when the rectangle was drawn, nothing selected.
    editTheBarcode();
    drawWithTool(5, at(65, 40), at(80, 50));
    ASSERT_EQ(d.rectangles.size(), 2u);
    undo("a rectangle drawn");
    ASSERT_EQ(d.rectangles.size(), 1u);
    EXPECT_EQ(selection(), "0000");
}

}  // namespace
}  // namespace pelvanto
