/*
 * Drives the property windows of lines, rectangles, circles, diamonds, filled rectangles, curves,
 * polygons and pictures through the shared fixture. Most tests put one object into the program
 * both as the current object and as the type's defaults, open the window by type code, type,
 * choose and click in it, and then check both copies. Geometry cases trace how a moved edge shifts
 * both corners and how a reversed box takes its left or top edge from the smaller corner. Number
 * boxes are checked for clamping, wrapping spins and truncation, and locked objects must keep
 * everything but the lock. The last tests cover codes that open no window and a new line placed at
 * the canvas centre.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/object_types.h"
#include "core/program.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "properties/colour_picker_access.h"
#include "properties/geometry_rules.h"
#include "properties/windows/box_windows.h"
#include "properties/windows/line_window.h"
#include "properties/windows/open_property_window.h"
#include "property_window_fixture.h"
#include "window_input.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

using test::addCurrent;
using test::choose;
using test::visit;

// Returns the text as displayed, not the stored value, so tests can compare what is shown with
// what is kept.
QString shown(PropertyWindow& w, const std::string& name) { return w.control<EditBox>(name)->text(); }

// Other modal windows (the picture editor) go to `otherWindow`.
using PropertyWindows = test::PropertyWindowTest;

// Builds a line drawn right to left, x1 30 and x2 20, so the window must show 20 as the left edge;
// the stored lineWidth is 40.
LineObject reversedLine() {
    LineObject l;
    l.name = "直线1";
    l.x1 = 30, l.y1 = 5, l.x2 = 20, l.y2 = 8;
    l.width = 10, l.height = 3;
    l.lineWidth = 40;
    return l;
}

// Opens the line window, checks captions and shown values, then edits left edge, width and name.
// After closing it checks one new history entry and the same edits in the defaults and in the
// document's line.
TEST_F(PropertyWindows, LineWindowShowsTheLineAndOneVisitIsOneUndoStep) {
    Program& p = program();
    addCurrent(p.currentDocument.lines, reversedLine());
    p.lineDefaults = reversedLine();
    const size_t before = snapshots();
    bool opened = false;
    openWith(ObjectType::Line, [&](PropertyWindow& w) {
        opened = true;
        EXPECT_EQ(w.windowTitle(), "直线属性");
        EXPECT_EQ(w.control<QLabel>("直线属性标签2")->text(), "名称:");
        EXPECT_EQ(w.control<QLabel>("直线属性标签10")->text(), "毫米");
        EXPECT_EQ(shown(w, "直线属性编辑框4"), "直线1");
        EXPECT_EQ(shown(w, "直线属性编辑框6"), "20.00");
        EXPECT_EQ(shown(w, "直线属性编辑框7"), "5.00");
        EXPECT_EQ(shown(w, "直线属性编辑框1"), "10.00");
        EXPECT_EQ(shown(w, "直线属性编辑框3"), "2");  // 0.40 mm at 96 dpi
        visit(w, "直线属性编辑框6", "10");
        visit(w, "直线属性编辑框1", "15");
        visit(w, "直线属性编辑框4", "边线");
        // Nothing reaches the history while the window is open.
        EXPECT_EQ(snapshots(), before);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(snapshots(), before + 1);
    for (const LineObject* l : {&p.lineDefaults, &p.currentDocument.lines[0]}) {
        // Moved by -10 to (20, 5)-(10, 8), then x2 < x1: x1 := 10 + 15.
        EXPECT_FLOAT_EQ(l->x1, 25);
        EXPECT_FLOAT_EQ(l->x2, 10);
        EXPECT_FLOAT_EQ(l->y1, 5);
        EXPECT_FLOAT_EQ(l->width, 15);
        EXPECT_EQ(l->name, "边线");
    }
    // The newest history entry carries the new name, so it is recorded after the edits are
    // applied.
    EXPECT_EQ(p.undoHistory.back().lines[0].name, "边线");
}

TEST_F(PropertyWindows, LineWidthClampsSpinsAndFollowsTheStyle) {
    Program& p = program();
    addCurrent(p.currentDocument.lines, reversedLine());
    p.lineDefaults = reversedLine();
    openWith(ObjectType::Line, [&](PropertyWindow& w) {
        // Line width is typed in pixels with 10 as the top, so "12" shows 10, and the stored value
        // is pixelsToUnits of the shown number. A spin up from 10 wraps to 1.
        visit(w, "直线属性编辑框3", "12");
        EXPECT_EQ(shown(w, "直线属性编辑框3"), "10");
        EXPECT_EQ(p.lineDefaults.lineWidth, panelPixelConverter().pixelsToUnits(10));
        EditBox* width = w.control<EditBox>("直线属性编辑框3");
        width->spin(+1);  // wraps from 10 to 1 and commits
        EXPECT_EQ(shown(w, "直线属性编辑框3"), "1");
        EXPECT_EQ(p.currentDocument.lines[0].lineWidth, panelPixelConverter().pixelsToUnits(1));
        // Style 2 disables the width box, and the colour picker writes lineColour on the
        // document's line.
        choose(w, "直线属性组合框1", 2);
        EXPECT_FALSE(width->isEnabled());
        EXPECT_EQ(p.lineDefaults.lineStyle, 2);
        choosePickerColour(w.control("直线属性颜色选择器1"), 0x0000ff);
        EXPECT_EQ(p.currentDocument.lines[0].lineColour, 0x0000ffu);
    });
}

TEST_F(PropertyWindows, ALockedLineChangesOnlyItsLock) {
    Program& p = program();
    LineObject locked = reversedLine();
    locked.locked = true;
    addCurrent(p.currentDocument.lines, locked);
    p.lineDefaults = locked;
    openWith(ObjectType::Line, [&](PropertyWindow& w) {
        EXPECT_TRUE(w.control<QCheckBox>("直线属性选择框2")->isChecked());
        // While locked, "3" stays in the box as typed and the style list still disables the width
        // box. Style, colour, hidden and x2 keep their values. After unlocking, typing 4 moves the
        // left edge from 20 to 4, so x1 follows by -16 to 14.
        visit(w, "直线属性编辑框6", "3");
        EXPECT_EQ(shown(w, "直线属性编辑框6"), "3");  // kept as typed
        choose(w, "直线属性组合框1", 2);
        EXPECT_FALSE(w.control("直线属性编辑框3")->isEnabled());  // the companion still follows
        choosePickerColour(w.control("直线属性颜色选择器1"), 0x00ff00);
        w.control<QCheckBox>("直线属性选择框1")->click();
        EXPECT_EQ(p.lineDefaults.lineStyle, 0);
        EXPECT_EQ(p.lineDefaults.lineColour, 0u);
        EXPECT_FALSE(p.lineDefaults.hidden);
        EXPECT_FLOAT_EQ(p.lineDefaults.x2, 20);
        w.control<QCheckBox>("直线属性选择框2")->click();  // unlock
        EXPECT_FALSE(p.lineDefaults.locked);
        EXPECT_FALSE(p.currentDocument.lines[0].locked);
        visit(w, "直线属性编辑框6", "4");
        EXPECT_FLOAT_EQ(p.currentDocument.lines[0].x2, 4);
        EXPECT_FLOAT_EQ(p.currentDocument.lines[0].x1, 14);
    });
}

TEST_F(PropertyWindows, RectangleFillAndRoundedCorners) {
    Program& p = program();
    RectangleObject r;
    r.x1 = 10, r.y1 = 10, r.x2 = 40, r.y2 = 30, r.width = 30, r.height = 20;
    r.cornerSize = 800, r.rounded = false, r.fillPattern = 55, r.lineWidth = 1;
    addCurrent(p.currentDocument.rectangles, r);
    p.rectangleDefaults = r;
    openWith(ObjectType::Rectangle, [&](PropertyWindow& w) {
        // Pattern 55 selects the entry numbered 54, and index 0 below stores pattern 1: the list
        // index is the pattern minus one. Rounded off shows "假" and greys the corner box, which
        // shows the stored corner size converted to pixels.
        EXPECT_EQ(w.control<QComboBox>("矩形属性组合框2")->currentText(), "54.实心菱形");
        EXPECT_EQ(w.control<QComboBox>("矩形属性组合框3")->currentText(), "假");
        EXPECT_FALSE(w.control("矩形属性编辑框4")->isEnabled());
        EXPECT_EQ(shown(w, "矩形属性编辑框4"), QString::number(panelPixelConverter().unitsToPixels(800)));
        EXPECT_EQ(shown(w, "矩形属性编辑框3"), "1");  // a stored 1 shows as 1
        // Pattern 1 disables picker 3. Choosing index 0 in the rounded list sets rounded and
        // enables the corner box again.
        choose(w, "矩形属性组合框2", 0);
        EXPECT_FALSE(w.control("矩形属性颜色选择器3")->isEnabled());
        EXPECT_EQ(p.rectangleDefaults.fillPattern, 1);
        choose(w, "矩形属性组合框3", 0);
        EXPECT_TRUE(p.currentDocument.rectangles[0].rounded);
        EXPECT_TRUE(w.control("矩形属性编辑框4")->isEnabled());
        // A corner size above 350 is cut to 350 pixels, and the stored size is converted from
        // that.
        visit(w, "矩形属性编辑框4", "400");
        EXPECT_EQ(shown(w, "矩形属性编辑框4"), "350");
        EXPECT_EQ(p.rectangleDefaults.cornerSize, panelPixelConverter().pixelsToUnits(350));
        // A negative height is kept: y2 = 10 + (-5) = 5, above y1.
        visit(w, "矩形属性编辑框2", "-5");
        EXPECT_FLOAT_EQ(p.currentDocument.rectangles[0].y2, 5);
        visit(w, "矩形属性编辑框8", "12");
        // The top edge is now y2 (5): both corners move by 7.
        EXPECT_FLOAT_EQ(p.currentDocument.rectangles[0].y1, 17);
        EXPECT_FLOAT_EQ(p.currentDocument.rectangles[0].y2, 12);
    });
}

TEST_F(PropertyWindows, LockedRectangleKeepsItsRoundedRow) {
    Program& p = program();
    RectangleObject r;
    r.rounded = true;
    r.locked = true;
    addCurrent(p.currentDocument.rectangles, r);
    p.rectangleDefaults = r;
    openWith(ObjectType::Rectangle, [&](PropertyWindow& w) {
        // While locked, index 1 leaves rounded true and the corner box enabled. The fill pattern
        // list still disables picker 3.
        choose(w, "矩形属性组合框3", 1);
        EXPECT_TRUE(p.rectangleDefaults.rounded);
        EXPECT_TRUE(w.control("矩形属性编辑框4")->isEnabled());
        choose(w, "矩形属性组合框2", 0);
        EXPECT_FALSE(w.control("矩形属性颜色选择器3")->isEnabled());
    });
}

TEST_F(PropertyWindows, CircleWindowEditsTheCircleWithoutACurrentObject) {
    Program& p = program();
    CircleObject c;
    c.x1 = 5, c.x2 = 25, c.width = 20, c.fillPattern = 2;
    p.circleDefaults = c;
    // With currentObjectIndex 0 there is no current circle, so edits reach circleDefaults only.
    // The width 8 puts x2 at 5 + 8 = 13, and no circle is added to the document.
    p.currentObjectIndex = 0;
    openWith(ObjectType::Circle, [&](PropertyWindow& w) {
        EXPECT_EQ(w.control("矩形属性组合框3"), nullptr);
        EXPECT_EQ(w.control<EditBox>("圆形属性编辑框4")->inputMode(), EditBox::InputMode::Integer);
        EXPECT_TRUE(w.control("圆形属性颜色选择器3")->isEnabled());
        visit(w, "圆形属性编辑框1", "8");
    });
    EXPECT_FLOAT_EQ(p.circleDefaults.x2, 13);
    EXPECT_TRUE(p.currentDocument.circles.empty());
}

TEST_F(PropertyWindows, DiamondVerticesFollowAMoveNotAResize) {
    Program& p = program();
    DiamondObject d;
    d.x1 = 10, d.y1 = 10, d.x2 = 30, d.y2 = 20, d.width = 20, d.height = 10, d.fillPattern = 1;
    d.points = diamondVertices(10, 10, 30, 20);
    addCurrent(p.currentDocument.diamonds, d);
    p.diamondDefaults = d;
    openWith(ObjectType::Diamond, [&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "菱形属性");
        EXPECT_FALSE(w.control("菱形属性颜色选择器3")->isEnabled());
        // Widening from 20 to 40 sets x2 to 50 but leaves the vertices untouched. Moving the left
        // edge from 10 to 0 shifts the box by -10 to (0, 10)-(40, 20), and the vertices are
        // rebuilt from that box in both copies.
        visit(w, "菱形属性编辑框1", "40");
        EXPECT_EQ(p.diamondDefaults.points, diamondVertices(10, 10, 30, 20));
        visit(w, "菱形属性编辑框6", "0");
        EXPECT_EQ(p.diamondDefaults.points, diamondVertices(0, 10, 40, 20));
        EXPECT_EQ(p.currentDocument.diamonds[0].points, diamondVertices(0, 10, 40, 20));
        // Line width 3.7 stays shown as typed, while the stored value uses its integer part, 3
        // pixels.
        visit(w, "菱形属性编辑框4", "3.7");
        EXPECT_EQ(shown(w, "菱形属性编辑框4"), "3.7");
        EXPECT_EQ(p.diamondDefaults.lineWidth, panelPixelConverter().pixelsToUnits(3));
    });
}

TEST_F(PropertyWindows, FilledRectangleColoursAndGradient) {
    Program& p = program();
    FilledRectangleObject f;
    f.x1 = 10, f.y1 = 30, f.x2 = 20, f.y2 = 10, f.width = 10, f.height = 20;
    f.fillColour2 = 0xffffff, f.gradientDirection = 0;
    addCurrent(p.currentDocument.filledRectangles, f);
    p.fillDefaults = f;
    openWith(ObjectType::FilledRectangle, [&](PropertyWindow& w) {
        // Gradient direction 0 greys the second colour. The top edge shown is 10, taken from y2
        // because y2 lies above y1.
        EXPECT_FALSE(w.control("填充矩形属性颜色选择器2")->isEnabled());
        EXPECT_EQ(shown(w, "填充矩形属性编辑框6"), "10.00");
        choose(w, "填充矩形属性组合框1", 3);
        EXPECT_TRUE(w.control("填充矩形属性颜色选择器2")->isEnabled());
        EXPECT_EQ(p.currentDocument.filledRectangles[0].gradientDirection, 3);
        choosePickerColour(w.control("填充矩形属性颜色选择器1"), 0x00ff00);
        EXPECT_EQ(p.fillDefaults.fillColour1, 0x00ff00u);
        visit(w, "填充矩形属性编辑框6", "20");  // y2 < y1: both move by 20 - 10
        EXPECT_FLOAT_EQ(p.currentDocument.filledRectangles[0].y1, 40);
        EXPECT_FLOAT_EQ(p.currentDocument.filledRectangles[0].y2, 20);
        // "abc" makes the width 0: the box shows 0.00 and x2 is set to x1 + 0 = 10.
        visit(w, "填充矩形属性编辑框1", "abc");
        EXPECT_EQ(shown(w, "填充矩形属性编辑框1"), "0.00");
        EXPECT_FLOAT_EQ(p.fillDefaults.x2, 10);
        // After locking, the gradient choice below changes only the picker's state, and the lock
        // is still stored after the window closes.
        w.control<QCheckBox>("填充矩形属性选择框2")->click();
        choose(w, "填充矩形属性组合框1", 0);
        EXPECT_FALSE(w.control("填充矩形属性颜色选择器2")->isEnabled());
        EXPECT_EQ(p.fillDefaults.gradientDirection, 3);  // locked: shown only
    });
    EXPECT_TRUE(p.currentDocument.filledRectangles[0].locked);
}

// Builds a curve in the box (10, 5)-(20, 9) with smoothness 100 and one point at y 7 for each
// given x.
CurveObject curveThrough(std::vector<float> xs) {
    CurveObject c;
    c.x1 = 10, c.y1 = 5, c.x2 = 20, c.y2 = 9, c.width = 10, c.height = 4;
    c.smoothness = 100;
    for (float x : xs) c.points.insert(c.points.end(), {x, 7});
    return c;
}

TEST_F(PropertyWindows, CurvePointsStretchWithTheBoxAndSmoothnessClamps) {
    Program& p = program();
    addCurrent(p.currentDocument.curves, curveThrough({10, 15, 20}));
    p.curveDefaults = curveThrough({10, 15, 20});
    openWith(ObjectType::Curve, [&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "曲线属性");
        EXPECT_EQ(w.control<QLabel>("曲线属性标签7")->text(), "线平滑度:");
        EXPECT_EQ(shown(w, "曲线属性编辑框4"), "100");
        // Widening from 10 to 16 moves x2 to 26. The point at the left edge stays at 10, while
        // those at 15 and 20 move to 21 and 26.
        visit(w, "曲线属性编辑框1", "16");
        for (const CurveObject* c : {&p.curveDefaults, &p.currentDocument.curves[0]}) {
            EXPECT_FLOAT_EQ(c->x2, 26);
            EXPECT_EQ(c->points, (PointList{10, 7, 21, 7, 26, 7}));
        }
        visit(w, "曲线属性编辑框7", "12.5");  // both corners and every point move by 2.5
        EXPECT_EQ(shown(w, "曲线属性编辑框7"), "12.50");
        EXPECT_EQ(p.currentDocument.curves[0].points, (PointList{12.5, 7, 23.5, 7, 28.5, 7}));
        EXPECT_EQ(p.curveDefaults.points, p.currentDocument.curves[0].points);
        const struct {
            const char* typed;
            const char* shows;
            int32_t stored;
        } smoothness[] = {{"0", "1", 1}, {"250", "100", 100}, {"37.9", "37.9", 37}, {"abc", "1", 1}};
        for (const auto& c : smoothness) {
            visit(w, "曲线属性编辑框4", c.typed);
            EXPECT_EQ(shown(w, "曲线属性编辑框4"), c.shows) << c.typed;
            EXPECT_EQ(p.currentDocument.curves[0].smoothness, c.stored) << c.typed;
        }
        EditBox* smooth = w.control<EditBox>("曲线属性编辑框4");
        // A spin down from 1 wraps to 100.
        smooth->spin(-1);  // wraps from 1 to 100 and commits
        EXPECT_EQ(shown(w, "曲线属性编辑框4"), "100");
        EXPECT_EQ(p.curveDefaults.smoothness, 100);
    });
}

TEST_F(PropertyWindows, PolygonMovesItsVerticesAndLeavesAnOddListAlone) {
    Program& p = program();
    PolygonObject poly;
    poly.x1 = 10.25f, poly.y1 = 4, poly.x2 = 30, poly.y2 = 14, poly.width = 19.75f, poly.height = 10;
    poly.points = {10.25f, 4, 30, 9, 20, 14};
    poly.fillPattern = 3;
    addCurrent(p.currentDocument.polygons, poly);
    p.polygonDefaults = poly;
    openWith(ObjectType::Polygon, [&](PropertyWindow& w) {
        EXPECT_EQ(w.windowTitle(), "多边形属性");
        // Pattern 3 selects the entry numbered 2, the same minus-one mapping as for rectangles.
        EXPECT_EQ(w.control<QComboBox>("多边形属性组合框2")->currentText(), "2.直交叉线");
        // Moving the left edge from 10.25 to 12.5 shifts every x by 2.25, the vertices included,
        // so x2 becomes 32.25.
        visit(w, "多边形属性编辑框6", "12.50");
        EXPECT_EQ(p.currentDocument.polygons[0].points, (PointList{12.5f, 4, 32.25f, 9, 22.25f, 14}));
        EXPECT_FLOAT_EQ(p.polygonDefaults.x2, 32.25f);
        choose(w, "多边形属性组合框2", 0);
        EXPECT_EQ(p.polygonDefaults.fillPattern, 1);
        EXPECT_FALSE(w.control("多边形属性颜色选择器3")->isEnabled());
        // With an odd-length point list the vertices are left alone. Moving the top to 0 shifts y1
        // from 4 to 0, then height 20 puts y2 at 0 + 20 = 20, while the list stays {1, 2, 3}.
        p.currentDocument.polygons[0].points = {1, 2, 3};
        visit(w, "多边形属性编辑框7", "0");
        visit(w, "多边形属性编辑框2", "20");
        EXPECT_EQ(p.currentDocument.polygons[0].points, (PointList{1, 2, 3}));
        EXPECT_FLOAT_EQ(p.currentDocument.polygons[0].y2, 20);
        // Once locked, the other check box and the width 3 change nothing, and the lock remains
        // after closing.
        w.control<QCheckBox>("多边形属性选择框2")->click();
        w.control<QCheckBox>("多边形属性选择框1")->click();
        visit(w, "多边形属性编辑框1", "3");
        EXPECT_FALSE(p.polygonDefaults.hidden);
        EXPECT_FLOAT_EQ(p.polygonDefaults.width, 19.75f);
    });
    EXPECT_TRUE(p.currentDocument.polygons[0].locked);
}

PictureObject pictureWith(std::string history) {
    PictureObject pic;
    pic.x1 = 10, pic.y1 = 10, pic.x2 = 30, pic.y2 = 20, pic.width = 20, pic.height = 10;
    pic.transformHistory = std::move(history);
    pic.transparent = true;
    return pic;
}

TEST_F(PropertyWindows, PictureOperationsFoldTheHistoryAndKeepCounting) {
    const struct {
        const char* history;
        int operation;
        const char* folded;
    } cases[] = {
        {"", 1, "1"},    {"1", 1, ""},    {"2/3/3", 1, "2/2"},
        {"4/4", 1, "2"}, {"2", 3, "2/3"}, {"3/3/3", 3, "3/3/3/3"},
    };
    // Each case holds a '/'-separated history, the operation chosen in list 5, and the history
    // expected after it. The program is reset per case because SetUp runs once per test. The
    // counter of the chosen operation must then read 1 in both copies.
    for (const auto& c : cases) {
        resetProgram();
        Program& p = program();
        addCurrent(p.currentDocument.pictures, pictureWith(c.history));
        p.pictureDefaults = pictureWith(c.history);
        openWith(ObjectType::Picture, [&](PropertyWindow& w) {
            EXPECT_EQ(w.control<QComboBox>("图片属性组合框5")->currentIndex(), 0);
            choose(w, "图片属性组合框5", c.operation);
        });
        for (const PictureObject* pic : {&p.pictureDefaults, &p.currentDocument.pictures[0]}) {
            EXPECT_EQ(pic->transformHistory, c.folded) << c.history << " + " << c.operation;
            const int32_t counters[] = {pic->transformReserved1, pic->transformReserved2,
                                        pic->transformReserved3, pic->transformReserved4};
            EXPECT_EQ(counters[c.operation - 1], 1) << c.history;
        }
    }
    // "0.不处理" clears the history and every counter.
    Program& p = program();
    // The program still holds the last case, operation 3 on "3/3/3", so choosing 0 must empty the
    // history and reset counter 3.
    openWith(ObjectType::Picture, [&](PropertyWindow& w) { choose(w, "图片属性组合框5", 0); });
    EXPECT_EQ(p.currentDocument.pictures[0].transformHistory, "");
    EXPECT_EQ(p.pictureDefaults.transformReserved3, 0);
}

TEST_F(PropertyWindows, PictureFileIsEmbeddedOrLinkedAndAnUnreadableOneIsRefused) {
    QTemporaryDir dir;
    const std::string good = dir.filePath("dot.png").toStdString();
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(QString::fromStdString(good)));
    const std::string bad = dir.filePath("notes.png").toStdString();
    QFile text(QString::fromStdString(bad));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();

    Program& p = program();
    addCurrent(p.currentDocument.pictures, pictureWith(""));
    p.pictureDefaults = pictureWith("");
    PromptsGuard guard(prompts);
    // Four file answers, one for each click: the picture, the text file, the picture while linked,
    // and the picture while locked.
    prompts.answerFile(good).answerFile(bad).answerFile(good).answerFile(good);
    openWith(ObjectType::Picture, [&](PropertyWindow& w) {
        auto* file = w.control<QPushButton>("图片属性按钮1");
        file->click();  // embedded
        EXPECT_EQ(p.currentDocument.pictures[0].pictureFile, good);
        EXPECT_FALSE(p.currentDocument.pictures[0].pictureData.empty());
        EXPECT_FALSE(w.control<QLabel>("图片属性图片框11")->pixmap().isNull());
        const ByteBlock embedded = p.pictureDefaults.pictureData;
        file->click();  // no picture in it: the old one stays, and the window says why
        EXPECT_EQ(p.pictureDefaults.pictureFile, good);
        EXPECT_EQ(prompts.shown().back().kind, ScriptedPrompts::Kind::Message);
        // The data keeps the same buffer, so the refused file left the embedded picture untouched.
        EXPECT_TRUE(p.pictureDefaults.pictureData.sharesBufferWith(embedded));
        choose(w, "图片属性组合框1", 1);  // linked: the path only
        // Clearing both copies lets the next click show that a linked file stores no data.
        p.pictureDefaults.pictureData = p.currentDocument.pictures[0].pictureData = ByteBlock();
        file->click();
        EXPECT_TRUE(p.pictureDefaults.pictureData.empty());
        EXPECT_EQ(p.pictureDefaults.pictureDataType, 1);
        choose(w, "图片属性组合框1", 2);  // database: no file to choose
        EXPECT_FALSE(file->isEnabled());
        EXPECT_EQ(w.control<QTabWidget>("图片属性选择夹2")->currentIndex(), 1);
        // Transparency index 1 stores transparent as false and greys colour picker 1.
        choose(w, "图片属性组合框2", 1);
        EXPECT_FALSE(p.currentDocument.pictures[0].transparent);
        EXPECT_FALSE(w.control("图片属性颜色选择器1")->isEnabled());
        w.control<QCheckBox>("图片属性选择框2")->click();
        // While locked, index 0 re-enables the file button, but pictureDataType keeps 2.
        choose(w, "图片属性组合框1", 0);
        file->click();  // locked: the dialog runs, nothing is stored
        EXPECT_TRUE(file->isEnabled());
        EXPECT_EQ(p.pictureDefaults.pictureDataType, 2);
        EXPECT_TRUE(p.pictureDefaults.pictureData.empty());
    });
    EXPECT_EQ(prompts.shown().size(), 5u);  // four file dialogs and the refusal
}

TEST_F(PropertyWindows, AnEditedLinkedPictureBecomesEmbeddedAndACancelChangesNothing) {
    QTemporaryDir dir;
    const std::string file = dir.filePath("dot.png").toStdString();
    QImage dot(6, 3, QImage::Format_RGB32);
    dot.fill(Qt::blue);
    ASSERT_TRUE(dot.save(QString::fromStdString(file)));
    Program& p = program();
    PictureObject pic = pictureWith("");
    pic.pictureDataType = 1, pic.pictureFile = file;
    addCurrent(p.currentDocument.pictures, pic);
    p.pictureDefaults = pic;
    const char* button = "关闭";
    // The editor is closed by the button whose name `button` holds at that moment. First the close
    // button must leave the picture as it was; then the other named button leaves the picture
    // embedded.
    otherWindow = [&button](QWidget& editor) { findControl<QPushButton>(editor, button)->click(); };
    openWith(ObjectType::Picture, [&](PropertyWindow& w) {
        EXPECT_FALSE(w.control<QLabel>("图片属性图片框11")->pixmap().isNull());  // the linked file
        auto* edit = w.control<QPushButton>("图片属性按钮2");
        edit->click();
        EXPECT_EQ(p.pictureDefaults, pic);
        EXPECT_EQ(shown(w, "图片属性编辑框8"), "");
        button = "导入按钮";
        edit->click();
        // The edited picture is stored embedded, type 0, with its data filled and its file path
        // kept.
        EXPECT_EQ(w.control<QComboBox>("图片属性组合框1")->currentIndex(), 0);
        EXPECT_EQ(shown(w, "图片属性编辑框8"), "已处理");
    });
    for (const PictureObject* r : {&p.pictureDefaults, &p.currentDocument.pictures[0]}) {
        EXPECT_EQ(r->pictureDataType, 0);
        EXPECT_EQ(r->pictureFile, file);
        EXPECT_FALSE(r->pictureData.empty());
    }
}

TEST_F(PropertyWindows, PictureDataSourceAndFieldLists) {
    Program& p = program();
    // The first letter of the field string picks the source: "goods" gets "name", an empty name
    // and "price", and "codes" gets alias c and field "code".
    for (const char* fields : {"name,,price", "code"}) {
        DataSourceObject s;
        s.name = fields[0] == 'n' ? "goods" : "codes";
        s.alias = fields[0] == 'n' ? "" : "c";
        s.fieldNames = fields;
        p.currentDocument.dataSources.push_back(s);
    }
    PictureObject pic = pictureWith("");
    pic.pictureDataType = 2, pic.dataSourceNumber = 1, pic.dataField = 1;
    addCurrent(p.currentDocument.pictures, pic);
    p.pictureDefaults = pic;
    openWith(ObjectType::Picture, [&](PropertyWindow& w) {
        auto* sources = w.control<QComboBox>("图片属性组合框3");
        auto* fields = w.control<QComboBox>("图片属性组合框4");
        // The source list has one entry at index 0 before the two sources, and an alias is
        // appended in brackets. Field 1 selects "price" because the empty name is not listed.
        ASSERT_EQ(sources->count(), 3);
        EXPECT_EQ(sources->itemText(2), "@codes(c)");
        EXPECT_EQ(sources->currentText(), "@goods");
        ASSERT_EQ(fields->count(), 2);  // the empty name is left out
        EXPECT_EQ(fields->currentText(), "price");
        EXPECT_TRUE(fields->isEnabled());
        choose(w, "图片属性组合框3", 2);
        EXPECT_EQ(p.currentDocument.pictures[0].dataSourceNumber, 2);
        ASSERT_EQ(fields->count(), 1);
        // A chosen field stores its name as fieldCaption and its index as dataField.
        choose(w, "图片属性组合框4", 0);
        EXPECT_EQ(p.pictureDefaults.fieldCaption, "code");
        EXPECT_EQ(p.pictureDefaults.dataField, 0);
        choose(w, "图片属性组合框3", 0);
        EXPECT_FALSE(fields->isEnabled());
        EXPECT_EQ(fields->count(), 0);
    });
}

TEST_F(PropertyWindows, AVisitWithoutTypingStoresNothing) {
    Program& p = program();
    LineObject l = reversedLine();
    // Focus in and Return without typing must not commit, so the stored 10.004 survives even
    // though the box shows only 10.00.
    l.width = 10.004f;  // shown as "10.00"
    addCurrent(p.currentDocument.lines, l);
    p.lineDefaults = l;
    openWith(ObjectType::Line, [&](PropertyWindow& w) {
        EditBox* box = w.control<EditBox>("直线属性编辑框1");
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(box, &in);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_FLOAT_EQ(p.lineDefaults.width, 10.004f);
}

TEST_F(PropertyWindows, CodesWithoutAWindow) {
    const size_t before = snapshots();
    bool rfid = false;
    propertyWindowHooks().showRfidPanelValues = [&] { rfid = true; };
    // ObjectType::Rfid opens no window; it calls showRfidPanelValues and records one history
    // entry. An unknown code such as 12345 records nothing.
    openPropertyWindowForType(ObjectType::Rfid);
    EXPECT_TRUE(rfid);
    EXPECT_EQ(snapshots(), before + 1);
    openPropertyWindowForType(12345);
    EXPECT_EQ(snapshots(), before + 1);
}

TEST_F(PropertyWindows, NewLineInTheMiddleOfTheCanvas) {
    const struct {
        const char* zoom;
        float width, height;
    } cases[] = {{"200", 25, 15}, {"100", 50, 30}};
    for (const auto& c : cases) {
        resetProgram();
        PropertyWindowHooks& h = propertyWindowHooks();
        h.canvasSizeUnits = [] { return std::pair{20000.0, 12000.0}; };
        h.zoomTag = [&] { return std::string(c.zoom); };
        int32_t selected = 0;
        // selected holds the index only when the line type is selected, so expecting 1 checks both
        // the type and that the new line is the first one.
        h.selectOnly = [&](int32_t type, int32_t index) { selected = type == ObjectType::Line ? index : -1; };
        const size_t recorded = snapshots();
        std::string shownWidth;
        const ModalWindowDriver before = setModalWindowDriver([&](QWidget& window) {
            auto& w = static_cast<PropertyWindow&>(window);
            shownWidth = w.control<EditBox>("直线属性编辑框1")->text().toStdString();
            w.control<QPushButton>("关闭")->click();
        });
        createObjectAtCanvasCentre(ObjectType::Line);
        setModalWindowDriver(before);
        const Program& p = program();
        ASSERT_EQ(p.currentDocument.lines.size(), 1u) << c.zoom;
        EXPECT_EQ(selected, 1);
        EXPECT_FLOAT_EQ(p.currentDocument.lines[0].width, c.width) << c.zoom;
        EXPECT_FLOAT_EQ(p.currentDocument.lines[0].height, c.height) << c.zoom;
        // The window opened for the new line shows its width with two decimals.
        EXPECT_EQ(shownWidth, formatFixed(c.width, 2));
        // The creation; the window, closed unchanged, records no step.
        EXPECT_EQ(snapshots(), recorded + 1);
    }
}

}  // namespace
}  // namespace pelvanto
