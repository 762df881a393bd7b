// The position bar of the status area as the user types into it: a guide
// line alone moves along its axis to the typed value, and after a choice in
// the object list the bar shows and moves the object the list, the panel and
// the status bar name.
#include <QAbstractItemView>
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

    // Clicks into the box, types `text` over what it shows, presses Enter.
    void typeInto(QLineEdit& edit, const QString& text) {
        QTest::mouseClick(&edit, Qt::LeftButton);
        edit.selectAll();
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Return);
        settle();
    }

    // A guide line pulled out of a ruler onto the canvas at `onCanvas`: the
    // vertical ruler gives an upright line, the horizontal one a level line.
    void pullGuideLine(bool upright, QPoint onCanvas) {
        auto* area = w().client().findChild<DesignArea*>("标签设计区域");
        ASSERT_NE(area, nullptr);
        QWidget* ruler = upright ? area->verticalRuler() : area->horizontalRuler();
        const QPoint start = ruler->mapFromGlobal(canvas().mapToGlobal(upright ? QPoint(0, onCanvas.y())
                                                                               : QPoint(onCanvas.x(), 0))) +
                             (upright ? QPoint(5, 0) : QPoint(0, 5));
        const QPoint end = ruler->mapFromGlobal(canvas().mapToGlobal(onCanvas));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(start), ruler->mapToGlobal(QPointF(start)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), ruler->mapToGlobal(QPointF(end)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(end), ruler->mapToGlobal(QPointF(end)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ruler, &release);
        settle();
    }

    // The entry of the object list whose text begins with `name`, chosen
    // from the open list with the keyboard.
    void chooseInObjectList(const std::string& name) {
        auto* list = w().control<QComboBox>("对象组件组合框");
        ASSERT_NE(list, nullptr);
        int row = -1;
        for (int i = 0; i < list->count(); ++i)
            if (list->itemText(i).startsWith(QString::fromStdString(name))) row = i;
        ASSERT_GE(row, 0) << name;
        list->showPopup();
        settle();
        QAbstractItemView* view = list->view();
        view->setCurrentIndex(list->model()->index(row, 0));
        QTest::keyClick(view, Qt::Key_Return);
        settle();
        ASSERT_EQ(list->currentIndex(), row);
    }

    static float value(QLineEdit& edit) { return edit.text().toFloat(); }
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

}  // namespace
}  // namespace pelvanto
