// The position bar of the status area as the user types into it: a guide
// line alone moves along its axis to the typed value, also after an undo or
// redo of its move; a click on the selected line moves nothing; after a
// choice in the object list the bar shows and moves the object the list, the
// panel and the status bar name; the paper clicked shows the page's place.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "canvas/design_area.h"
#include "journey_fixture.h"
#include "platform/numbers.h"

namespace pelvanto {
namespace {

class PositionBarJourney : public test::Journey {
  protected:
    QLineEdit& box(const char* name) {
        auto* found = w().control<QLineEdit>(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    QLineEdit& left() { return box("左边编辑框"); }
    QLineEdit& top() { return box("顶边编辑框"); }

    static float value(QLineEdit& edit) { return edit.text().toFloat(); }
    static float along(const GuideLine& g) { return g.orientation == 1 ? g.x : g.y; }
    std::string statusObject() { return w().control<QLabel>("打印机标签")->text().toStdString(); }
};

TEST_F(PositionBarJourney, AGuideLineAloneMovesToTheTypedValue) {
    start();
    struct Case {
        bool upright;
        const char* what;
    };
    for (const Case c : {Case{true, "an upright guide line"}, Case{false, "a level guide line"}}) {
        SCOPED_TRACE(c.what);
        pullGuideLine(c.upright, at(40, 30));
        ASSERT_FALSE(program().currentDocument.guideLines.empty());
        const size_t index = program().currentDocument.guideLines.size() - 1;
        ASSERT_EQ(program().objectSelected, 0);
        QLineEdit& typed = c.upright ? left() : top();
        EXPECT_TRUE(typed.isEnabled());
        EXPECT_FALSE((c.upright ? top() : left()).isEnabled());
        const size_t steps = program().undoHistory.size();

        typeInto(typed, "12.5");
        const GuideLine& g = program().currentDocument.guideLines[index];
        EXPECT_NEAR(c.upright ? g.x : g.y, 12.5, 0.011);
        EXPECT_EQ(typed.text().toStdString(), "12.50") << "the box shows where the line went";
        EXPECT_EQ(program().undoHistory.size(), steps + 1);
        clickAt(at(85, 50));  // the paper: the line is no longer the selection
        expectCanvasShowsTheDocument(std::string(c.what) + " moved by a typed value");
    }
}

// A circle clicked, then a guide line, then the circle chosen in the object
// list: the bar, the panel and the status bar name the circle, and a typed
// left edge puts the circle there.
TEST_F(PositionBarJourney, AfterTheObjectListTheBarShowsAndMovesWhatTheListChose) {
    start();
    drawWithTool(4, at(30, 20), at(45, 35));
    clickToolbar("对象工具栏", 0);
    const CircleObject& circle = program().currentDocument.circles.at(0);
    pullGuideLine(true, at(70, 30));
    clickAt(at(37.5, 27.5));
    ASSERT_EQ(program().objectSelected, 1);
    const float circleLeft = std::min(circle.x1, circle.x2);
    EXPECT_NEAR(value(left()), circleLeft, 0.006);

    clickAt(at(program().currentDocument.guideLines[0].x, 45));
    EXPECT_NEAR(value(left()), program().currentDocument.guideLines[0].x, 0.006);
    EXPECT_EQ(statusObject().find(circle.name), std::string::npos)
        << "the status bar names the circle while the bar shows the guide line: " << statusObject();

    chooseInObjectList(circle.name);
    EXPECT_NEAR(value(left()), circleLeft, 0.006) << "the bar shows the circle the list chose";
    EXPECT_NE(statusObject().find(circle.name), std::string::npos) << statusObject();
    const float guide = program().currentDocument.guideLines[0].x;
    typeInto(left(), "10");
    EXPECT_NEAR(std::min(circle.x1, circle.x2), 10.0, 0.011);
    EXPECT_FLOAT_EQ(program().currentDocument.guideLines[0].x, guide);
    // The box shows where the circle went: the move is the typed value less
    // the value the box showed, so the circle keeps the part of a hundredth
    // the drawing gave it.
    EXPECT_EQ(left().text().toStdString(), formatFixed(std::min(circle.x1, circle.x2), 2));
}

// Undo and redo of a guide line's typed move, by the menu and by the
// toolbar: the bar shows where the line now lies in the one box of its axis,
// and a value typed then puts the line at that value.
TEST_F(PositionBarJourney, AfterUndoAndRedoATypedValuePutsTheGuideLineThere) {
    start();
    struct Case {
        bool upright;
        bool byToolbar;
        const char* what;
    };
    for (const Case c : {Case{false, false, "a level guide line, the Edit menu"},
                         Case{true, true, "an upright guide line, the toolbar"}}) {
        SCOPED_TRACE(c.what);
        const auto undo = [&] {
            if (c.byToolbar)
                clickToolbar("文件工具栏", 10);
            else
                trigger("编辑(&E)/撤消(&U)");
        };
        const auto redo = [&] {
            if (c.byToolbar)
                clickToolbar("文件工具栏", 9);
            else
                trigger("编辑(&E)/重复(&R)");
        };
        pullGuideLine(c.upright, at(40, 33));
        const size_t index = program().currentDocument.guideLines.size() - 1;
        const GuideLine& g = program().currentDocument.guideLines[index];
        const float pulled = along(g);
        QLineEdit& typed = c.upright ? left() : top();
        QLineEdit& other = c.upright ? top() : left();

        typeInto(typed, "70.5");
        ASSERT_NEAR(along(g), 70.5, 0.011);
        undo();
        ASSERT_FLOAT_EQ(along(g), pulled);
        expectCanvasShowsTheDocument(std::string(c.what) + " undone: the line is marked as selected");
        EXPECT_EQ(typed.text().toStdString(), formatFixed(pulled, 2)) << "the bar shows the line undone";
        EXPECT_TRUE(typed.isEnabled());
        EXPECT_FALSE(other.isEnabled()) << "the line is still the selection";
        typeInto(typed, "50");
        EXPECT_NEAR(along(g), 50, 0.011) << "typed after the undo";
        EXPECT_EQ(typed.text().toStdString(), "50.00");

        undo();
        ASSERT_FLOAT_EQ(along(g), pulled);
        redo();
        ASSERT_NEAR(along(g), 50, 0.011);
        expectCanvasShowsTheDocument(std::string(c.what) + " redone: the line is marked as selected");
        EXPECT_EQ(typed.text().toStdString(), formatFixed(along(g), 2)) << "the bar shows the line redone";
        typeInto(typed, "12");
        EXPECT_NEAR(along(g), 12, 0.011) << "typed after the redo";
        clickAt(at(85, 50));  // the paper: the line is no longer the selection
        expectCanvasShowsTheDocument(std::string(c.what) + " typed after undo and redo");
    }
}

// A guide line dragged to another place, the drag undone and redone: the
// canvas marks the line where it now lies, as a press on it would.
TEST_F(PositionBarJourney, AfterUndoAndRedoOfADragTheCanvasMarksTheGuideLine) {
    start();
    pullGuideLine(false, at(40, 30));
    const GuideLine& g = program().currentDocument.guideLines.back();
    const float pulled = g.y;
    drag(at(40, g.y), at(40, 45));
    ASSERT_GT(g.y, pulled + 10);
    expectCanvasShowsTheDocument("the guide line dragged");
    trigger("编辑(&E)/撤消(&U)");
    ASSERT_FLOAT_EQ(g.y, pulled);
    ASSERT_TRUE(g.selected);
    expectCanvasShowsTheDocument("the drag undone");
    trigger("编辑(&E)/重复(&R)");
    ASSERT_GT(g.y, pulled + 10);
    expectCanvasShowsTheDocument("the drag redone");
}

// A press and release on the selected line, a pixel off it, without a drag.
TEST_F(PositionBarJourney, AClickOnTheSelectedGuideLineMovesNothing) {
    start();
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(upright ? "upright" : "level");
        pullGuideLine(upright, at(40, 30));
        const GuideLine& g = program().currentDocument.guideLines.back();
        typeInto(upright ? left() : top(), "5");
        const float typed = along(g);
        const size_t steps = program().undoHistory.size();
        const int32_t position = program().undoPosition;
        // A pixel on which the line is drawn and picked, off its exact place.
        const CanvasFrame f = canvas().controller().frame();
        const double line = upright ? f.labelXToScreen(g.x) : f.labelYToScreen(g.y);
        const QPoint on = upright ? at(g.x, 40) : at(40, g.y);
        std::optional<QPoint> off;
        for (int d : {0, -1, 1}) {
            const QPoint p = on + (upright ? QPoint(d, 0) : QPoint(0, d));
            const double units =
                upright ? DesignCanvas::pixelsToUnitsX(p.x()) : DesignCanvas::pixelsToUnitsY(p.y());
            if (!off && std::abs(units - line) > 1 && std::abs(units - line) < 25) off = p;
        }
        ASSERT_TRUE(off.has_value()) << "no pixel off the line that picks it";
        clickAt(*off);
        EXPECT_FLOAT_EQ(along(g), typed);
        EXPECT_EQ(program().undoHistory.size(), steps);
        EXPECT_EQ(program().undoPosition, position);
        EXPECT_EQ((upright ? left() : top()).text().toStdString(), "5.00");
        clickAt(at(85, 50));
    }
}

// A guide line moved by the bar, then the paper clicked twice: the bar shows
// the page's place, both boxes may be typed into.
TEST_F(PositionBarJourney, ThePaperClickedShowsThePagesPlace) {
    start();
    pullGuideLine(true, at(40, 30));
    typeInto(left(), "-20");
    ASSERT_NEAR(program().currentDocument.guideLines.back().x, -20, 0.011);
    clickAt(at(85, 50));
    clickAt(at(85, 50));
    const LabelPage& page = program().currentDocument.page;
    EXPECT_EQ(left().text().toStdString(), formatFixed(page.designAreaX, 2));
    EXPECT_EQ(top().text().toStdString(), formatFixed(page.designAreaY, 2));
    EXPECT_TRUE(left().isEnabled());
    EXPECT_TRUE(top().isEnabled());
}

}  // namespace
}  // namespace pelvanto
