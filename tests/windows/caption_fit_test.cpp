// Captions longer than their controls: grown into free room, given room by
// moving what follows along, wrapped, or drawn smaller (never below 8
// points); never over a neighbour.
#include "windows/caption_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTabWidget>

#include "windows/control_marks.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Builds the window of `d` into `window` and shows it, its captions fitted.
void showBuilt(const WindowDefinition& d, QWidget& window) {
    buildWindow(d, window);
    window.show();
    QApplication::processEvents();
}

TEST(CaptionFit, GrowsAsItsAlignmentSaysIntoTheRoomThereIs) {
    const CaptionRoom room{200, 10, 90};
    struct Case {
        QRect at;
        int needed;
        Qt::Alignment alignment;
        QRect grown;
    };
    const Case cases[] = {
        {{50, 10, 40, 20}, 30, Qt::AlignLeft, {50, 10, 40, 20}},     // fits: unchanged
        {{50, 10, 40, 20}, 70, Qt::AlignLeft, {50, 10, 70, 20}},     // to the right
        {{50, 10, 40, 20}, 70, Qt::AlignRight, {20, 10, 70, 20}},    // to the left
        {{50, 10, 40, 20}, 70, Qt::AlignHCenter, {35, 10, 70, 20}},  // both sides
        {{20, 10, 40, 20}, 70, Qt::AlignRight, {10, 10, 70, 20}},    // left room short: the rest to the right
        {{150, 10, 40, 20}, 90, Qt::AlignLeft, {111, 10, 90, 20}},   // right room short: the rest to the left
        {{12, 10, 186, 20}, 300, Qt::AlignLeft, {10, 10, 191, 20}},  // no more room anywhere
    };
    for (const Case& c : cases)
        EXPECT_EQ(grownCaptionRect(c.at, c.needed, c.alignment, room), c.grown) << c.needed;
}

TEST(CaptionFit, TheRoomEndsAtTheNeighboursOfTheSameRowAndColumn) {
    const QRect at(50, 10, 40, 20);
    const CaptionRoom room = captionRoom(
        at, QSize(300, 200),
        {QRect(120, 0, 30, 15), QRect(0, 12, 30, 10), QRect(60, 80, 10, 10), QRect(200, 100, 10, 10)});
    EXPECT_EQ(room.right, 117);  // two free pixels before the neighbour
    EXPECT_EQ(room.left, 32);
    EXPECT_EQ(room.bottom, 79);
    const CaptionRoom open = captionRoom(at, QSize(300, 200), {});
    // A caption keeps 4 pixels from its parent's side edges.
    EXPECT_EQ(open.right, 295);
    EXPECT_EQ(open.left, 4);
    EXPECT_EQ(open.bottom, 199);
}

ControlDefinition control(ControlKind kind, const char* name, const char* parent, QRect r,
                          const char* caption = "") {
    ControlDefinition c;
    c.kind = kind;
    c.name = name;
    c.parent = parent;
    c.x = r.x();
    c.y = r.y();
    c.width = r.width();
    c.height = r.height();
    c.caption = caption;
    return c;
}

TEST(CaptionFit, ABuiltWindowShowsEveryCaptionWholeMakingRoomWhereNoneIsFree) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 400;
    d.height = 200;
    d.controls = {
        control(K::Label, "宽", "", {10, 10, 30, 20}, "Width of the label:"),
        control(K::Edit, "框", "", {200, 10, 60, 20}),
        control(K::CheckBox, "挤", "", {10, 40, 40, 20}, "Encode"),
        control(K::Edit, "邻", "", {52, 40, 60, 20}),
        control(K::Edit, "满", "", {10, 120, 380, 20}),
        control(K::Label, "段", "", {10, 70, 120, 20},
                "A long description that has to wrap over several lines to be read whole, far longer "
                "than the room any window would make for it"),
        control(K::Label, "下", "", {10, 160, 60, 20}, "Below"),
    };
    QWidget window;
    showBuilt(d, window);
    for (const char* name : {"宽", "挤", "段"})
        EXPECT_TRUE(captionFits(*findControl(window, name)))
            << name << " needs " << captionWidthNeeded(*findControl(window, name)) << " has "
            << findControl(window, name)->width() << " font "
            << findControl(window, name)->font().pointSizeF();
    // The first label grew into the free room on its right, short of the box.
    EXPECT_EQ(findControl(window, "宽")->x(), 10);
    EXPECT_LT(findControl(window, "宽")->geometry().right(), findControl(window, "框")->x());
    // The check box had no free room: what follows it moved along (its row
    // and the column after it), the edit reaching across grew, and the font
    // kept its size.
    const int moved = findControl(window, "邻")->x() - 52;
    EXPECT_GT(moved, 0);
    EXPECT_LT(findControl(window, "挤")->geometry().right(), findControl(window, "邻")->x());
    EXPECT_EQ(findControl(window, "挤")->font().pointSizeF(), window.font().pointSizeF());
    EXPECT_EQ(findControl(window, "框")->x(), 200 + moved);
    EXPECT_EQ(findControl(window, "满")->width(), 380 + moved);
    EXPECT_GE(window.width(), 400);
    // The description, far too long for any room made, wrapped into the free
    // room below, above its neighbour.
    auto* wrapped = findControl<QLabel>(window, "段");
    EXPECT_TRUE(wrapped->wordWrap());
    EXPECT_LT(wrapped->geometry().bottom(), 120);
    // A caption that changes while shown is fitted again.
    findControl<QLabel>(window, "下")->setText("A much longer text below everything");
    QApplication::processEvents();
    EXPECT_TRUE(captionFits(*findControl(window, "下")));
}

TEST(CaptionFit, AWrappedLabelTakesTheRowsItNeedsMovingWhatIsBelowDown) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 120;
    d.controls = {
        control(K::Label, "说明", "", {10, 10, 280, 30}),
        control(K::Shape, "线", "", {10, 50, 280, 2}),
    };
    QWidget window;
    buildWindow(d, window);
    auto* label = findControl<QLabel>(window, "说明");
    QFont font = label->font();
    font.setPixelSize(13);
    label->setFont(font);
    label->setText(
        "    "
        "数据源是连接外部数据的桥梁，可以同时连接多个外部数据源，将条形码、图片、文字与数据源的数据连接。\r\n"
        "    数据源的图标只在设计时可见。");
    label->setWordWrap(true);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(captionFits(*label));
    EXPECT_EQ(label->font().pixelSize(), 13);
    EXPECT_GT(findControl(window, "线")->y(), label->geometry().bottom());
}

// A shown window does no more fitting once it has come to rest: its own
// changes (a label set to wrap, controls moved for room) ask for layouts
// that fit nothing again. A new caption is fitted; a value field is not.
TEST(CaptionFit, AShownWindowComesToRestAndOnlyANewCaptionFitsAgain) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 160;
    d.controls = {
        control(K::Label, "说明", "", {10, 10, 120, 20},
                "A description that wraps over a few lines in the free room below it, far longer than "
                "any room a window would make for it"),
        control(K::CheckBox, "挤", "", {10, 90, 40, 20}, "Encode the data"),
        control(K::Edit, "邻", "", {52, 90, 60, 20}),
        control(K::Label, "值", "", {10, 120, 60, 20}),
        control(K::Label, "题", "", {80, 120, 60, 20}, "Short"),
    };
    QWidget window;
    buildWindow(d, window);
    markValueField(*findControl(window, "值"));
    window.show();
    QApplication::processEvents();
    ASSERT_TRUE(findControl<QLabel>(window, "说明")->wordWrap());
    const int rested = captionFittingPasses();
    for (int round = 0; round < 20; ++round) QApplication::processEvents();
    EXPECT_EQ(captionFittingPasses(), rested) << "the shown window keeps fitting its captions";
    for (int n = 1; n <= 200; ++n) {
        findControl<QLabel>(window, "值")->setText(QString::number(n * 1000));
        QApplication::processEvents();
    }
    EXPECT_EQ(captionFittingPasses(), rested) << "a new value in a value field fitted the window again";
    findControl<QLabel>(window, "题")->setText("A caption far longer than before");
    QApplication::processEvents();
    EXPECT_GT(captionFittingPasses(), rested);
    EXPECT_TRUE(captionFits(*findControl(window, "题")));
}

// Room made in a group widens the window: the frame lined up in the group
// and the group's page fill them again, and the buttons of the row below
// keep their widths, sharing the growth between their gaps.
TEST(CaptionFit, RoomMadeGrowsLinedUpFramesAndKeepsTheButtonsOfARowOneWidth) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 320;
    d.height = 140;
    d.controls = {
        control(K::GroupBox, "组", "", {8, 8, 284, 90}),
        control(K::Label, "长", "组", {10, 20, 60, 20}, "A longer caption:"),
        control(K::Edit, "框", "组", {72, 20, 200, 20}),
        control(K::Shape, "内框", "组", {6, 50, 272, 30}),
        control(K::Button, "前", "", {8, 108, 80, 24}, "Back"),
        control(K::Button, "确定", "", {120, 108, 80, 24}, "OK"),
        control(K::Button, "取消", "", {232, 108, 80, 24}, "Cancel"),
    };
    QWidget window;
    showBuilt(d, window);
    ASSERT_GT(window.width(), 320);
    EXPECT_TRUE(captionFits(*findControl(window, "长")));
    QWidget* group = findControl(window, "组");
    EXPECT_GT(group->width(), 284);
    EXPECT_EQ(group->width() - findControl(window, "内框")->geometry().right(), 284 - 277)
        << "the inner frame left behind";
    std::vector<int> gaps;
    QWidget* before = nullptr;
    for (const char* name : {"前", "确定", "取消"}) {
        QWidget* b = findControl(window, name);
        EXPECT_EQ(b->width(), 80) << name;
        if (before) gaps.push_back(b->x() - before->geometry().right());
        before = b;
    }
    EXPECT_EQ(findControl(window, "前")->x(), 8);
    EXPECT_EQ(findControl(window, "取消")->x() - 232, group->width() - 284)
        << "the last button moves the whole way";
    EXPECT_LE(std::abs(gaps[0] - gaps[1]), 1) << gaps[0] << " " << gaps[1];
}

// A window 320 px wide whose upper group (上组) grows with it for a caption
// longer than its control, with `below` under the group.
WindowDefinition grownByItsUpperGroup(int height, std::vector<ControlDefinition> below) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 320;
    d.height = height;
    d.controls = {
        control(K::GroupBox, "上组", "", {8, 8, 304, 50}),
        control(K::Label, "长", "上组", {10, 20, 60, 20}, "A longer caption:"),
        control(K::Edit, "框", "上组", {72, 20, 220, 20}),
    };
    d.controls.insert(d.controls.end(), below.begin(), below.end());
    return d;
}

// A group that grows with its window keeps the buttons lined up with its
// far edge there; the box beside them keeps its place and grows to keep its
// gap to them.
TEST(CaptionFit, AGroupGrowingWithItsWindowTakesItsFarButtonsAlong) {
    using K = ControlKind;
    const WindowDefinition d = grownByItsUpperGroup(
        190, {
                 control(K::GroupBox, "下组", "", {8, 64, 304, 120}),
                 control(K::Edit, "列", "下组", {10, 20, 200, 60}),
                 control(K::Button, "全", "下组", {226, 20, 70, 24}, "All"),
                 control(K::Button, "反", "下组", {226, 50, 70, 24}, "Invert"),
                 // A strip of tabs, its last one near the far edge: it stays whole.
                 control(K::Button, "页一", "下组", {100, 90, 100, 21}, "One"),
                 control(K::Button, "页二", "下组", {200, 90, 94, 21}, "Two"),
                 // A frame lined up with a wider margin on its far side than on its near one.
                 control(K::Shape, "线框", "下组", {10, 114, 280, 4}),
             });
    QWidget window;
    showBuilt(d, window);
    ASSERT_GT(window.width(), 320);
    QWidget* group = findControl(window, "下组");
    ASSERT_GT(group->width(), 304) << "the lower group grows with the window";
    for (const char* name : {"全", "反"}) {
        QWidget* b = findControl(window, name);
        EXPECT_EQ(group->width() - 1 - b->geometry().right(), 8) << name;
        EXPECT_EQ(b->width(), 70) << name;
    }
    // The box beside them keeps its place and its gap to them.
    const QRect box = findControl(window, "列")->geometry();
    EXPECT_EQ(box.topLeft(), QPoint(10, 20));
    EXPECT_EQ(findControl(window, "全")->x() - box.right(), 226 - 209);
    EXPECT_EQ(group->width() - 1 - findControl(window, "线框")->geometry().right(), 14)
        << "the frame keeps filling its group";
    EXPECT_EQ(findControl(window, "页二")->x(), 200) << "the strip's last tab stays beside the one before it";
}

// A group that grows with its window moves the window's buttons lined up
// with its far edge along; a grid beside them, in the window itself, grows
// to keep its gap to them, while a box of another row ending before where
// the room was made stays as it is.
TEST(CaptionFit, AGridBesideButtonsThatKeptTheFarEdgeKeepsItsGap) {
    using K = ControlKind;
    const WindowDefinition d =
        grownByItsUpperGroup(170, {
                                      control(K::Edit, "名", "", {8, 64, 120, 20}),
                                      control(K::Grid, "表", "", {8, 90, 200, 70}),
                                      control(K::Button, "确定", "", {228, 90, 80, 24}, "OK"),
                                      control(K::Button, "取消", "", {228, 120, 80, 24}, "Cancel"),
                                  });
    QWidget window;
    showBuilt(d, window);
    const int grown = window.width() - 320;
    ASSERT_GT(grown, 20);
    const auto at = [&window](const char* name) { return findControl(window, name)->geometry(); };
    EXPECT_EQ(at("上组").width() - 304, at("确定").x() - 228)
        << "the buttons keep their place at the far edge";
    EXPECT_EQ(at("表").x(), 8);
    EXPECT_EQ(at("确定").x() - at("表").right(), 228 - 207) << "the grid keeps its gap to them";
    EXPECT_EQ(at("名").width(), 120) << "a box of another row stays";
}

// A check box drawn over a frame of its window (a Shape around a row) grows
// within the frame, keeping the margin it keeps from a parent's edge; room
// is made for the rest, the frame growing with it.
TEST(CaptionFit, ACaptionOverAFrameKeepsWithinIt) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 80;
    d.controls = {
        control(K::Shape, "框", "", {8, 8, 270, 40}),
        control(K::Edit, "码", "", {16, 16, 150, 22}),
        control(K::CheckBox, "选", "", {170, 16, 100, 22}, "Use the check code here"),
    };
    QWidget window;
    showBuilt(d, window);
    const QRect frame = findControl(window, "框")->geometry(), box = findControl(window, "选")->geometry();
    ASSERT_TRUE(captionFits(*findControl(window, "选")));
    EXPECT_GE(frame.right() - box.right(), 4) << box.right() << " in a frame ending at " << frame.right();
    EXPECT_GT(frame.width(), 270) << "the frame grows with the row";
}

// Captions too long on two pages of one tab control: the window grows as
// far as the page that asks most, not by both, and the group of the page
// not shown fills its page as the shown one's does.
TEST(CaptionFit, RoomMadeOnHiddenPagesWidensTheWindowOnceForTheWidestPage) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 160;
    const char* longer = "A caption a good deal longer than its box";
    d.controls = {
        control(K::TabPages, "夹", "", {8, 8, 284, 140}),
        control(K::Page, "页1", "夹", {}, "One"),
        control(K::Page, "页2", "夹", {}, "Two"),
        control(K::GroupBox, "组1", "页1", {6, 6, 266, 90}),
        control(K::Label, "长1", "组1", {10, 20, 150, 20}, longer),
        control(K::GroupBox, "组2", "页2", {6, 6, 266, 90}),
        control(K::Label, "长2", "组2", {10, 20, 150, 20}, longer),
    };
    QWidget window;
    showBuilt(d, window);
    const int asked = captionWidthNeeded(*findControl(window, "长1")) - 150;
    ASSERT_GT(asked, 60);
    EXPECT_TRUE(captionFits(*findControl(window, "长2")));
    EXPECT_LE(window.width() - 300, asked + 12) << "grown for both pages";
    QWidget* page1 = findControl(window, "页1");
    QWidget* page2 = findControl(window, "页2");
    EXPECT_EQ(page2->width(), page1->width());
    EXPECT_EQ(findControl(window, "组2")->width(), findControl(window, "组1")->width());
    EXPECT_LE(page1->width() - 1 - findControl(window, "组1")->geometry().right(), 16)
        << "the group keeps filling its page";
}

// A window 300 px wide whose tab control (夹) grows for a caption on its
// first page (页1) longer than its control, with `second` on its second
// page (页2).
WindowDefinition grownByItsFirstPage(std::vector<ControlDefinition> second) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 200;
    d.controls = {
        control(K::TabPages, "夹", "", {8, 8, 284, 180}),
        control(K::Page, "页1", "夹", {}, "One"),
        control(K::Page, "页2", "夹", {}, "Two"),
        control(K::Label, "长", "页1", {10, 10, 150, 20}, "A caption a good deal longer than its box"),
        control(K::Edit, "旁", "页1", {164, 10, 100, 20}),
    };
    d.controls.insert(d.controls.end(), second.begin(), second.end());
    return d;
}

// A caption on the shown page widens the window: a tab control on the page
// not shown (never laid out yet) grows with it, and the group of its page
// keeps filling that page when the user turns to it.
TEST(CaptionFit, ATabControlOnAHiddenPageGrowsWithTheWindow) {
    using K = ControlKind;
    const WindowDefinition d = grownByItsFirstPage({
        control(K::TabPages, "内夹", "页2", {6, 6, 266, 130}),
        control(K::Page, "内页1", "内夹", {}, "Inner"),
        control(K::Page, "内页2", "内夹", {}, "Other"),
        control(K::GroupBox, "组", "内页2", {6, 6, 248, 80}),
    });
    QWidget window;
    showBuilt(d, window);
    ASSERT_GT(window.width() - 300, 40);
    auto* tabs = findControl<QTabWidget>(window, "夹");
    auto* inner = findControl<QTabWidget>(window, "内夹");
    tabs->setCurrentIndex(1);
    inner->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* page = findControl(window, "内页2");
    EXPECT_GE(inner->geometry().right(), findControl(window, "页2")->width() - 1 - 16);
    EXPECT_LE(page->width() - 1 - findControl(window, "组")->geometry().right(), 16)
        << "the group keeps filling its page";
}

// A tab control grown by a long caption on one page: on another, a preview
// group in the far half of its page keeps its width and its place at the
// far edge, and the list beside it grows to keep its gap to it.
TEST(CaptionFit, AFrameInTheFarHalfKeepsTheFarEdgeAndTheListBesideItGrows) {
    using K = ControlKind;
    const WindowDefinition d = grownByItsFirstPage({
        control(K::TreeView, "树", "页2", {6, 6, 80, 140}),
        control(K::ListView, "列", "页2", {92, 6, 80, 140}),
        control(K::GroupBox, "预", "页2", {178, 0, 96, 146}, "Preview"),
    });
    QWidget window;
    showBuilt(d, window);
    ASSERT_GT(window.width() - 300, 40);
    findControl<QTabWidget>(window, "夹")->setCurrentIndex(1);
    QApplication::processEvents();
    QWidget* page = findControl(window, "页2");
    const auto at = [&window](const char* name) { return findControl(window, name)->geometry(); };
    const int margin = page->width() - 1 - at("预").right();
    EXPECT_LE(margin, 16) << "the preview keeps its place at the far edge";
    EXPECT_EQ(at("预").width(), 96);
    EXPECT_EQ(at("预").x() - at("列").right(), 178 - 171) << "the list keeps its gap to it";
    EXPECT_EQ(at("树").width(), 80);
}

// A group grown by its window: the boxes of a row spanning it share the
// growth and the row below keeps its columns; a wide box spanning it keeps
// spanning it, a list keeps its gap to the buttons moving with the far edge.
TEST(CaptionFit, AGrownGroupsBoxesKeepSpanningIt) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 320;
    d.height = 210;
    d.controls = {
        control(K::Label, "长", "", {8, 4, 150, 20}, "A caption longer than its box here"),
        control(K::Edit, "旁", "", {160, 4, 150, 20}),
        control(K::GroupBox, "组", "", {8, 30, 304, 170}),
        control(K::Label, "题1", "组", {10, 20, 40, 20}, "One"),
        control(K::Edit, "框1", "组", {52, 20, 100, 20}),
        control(K::Label, "题2", "组", {156, 20, 40, 20}, "Two"),
        control(K::Edit, "框2", "组", {198, 20, 96, 20}),
        control(K::Edit, "框3", "组", {52, 44, 100, 20}),
        control(K::Label, "题4", "组", {156, 44, 40, 20}, "Four"),
        control(K::ComboBox, "宽", "组", {10, 70, 284, 20}),
        control(K::ListBox, "列", "组", {10, 96, 200, 66}),
        control(K::Button, "全", "组", {216, 96, 78, 24}, "All"),
    };
    QWidget window;
    showBuilt(d, window);
    QWidget* group = findControl(window, "组");
    const int grown = group->width() - 304;
    ASSERT_GT(grown, 40);
    const auto right = [&window](const char* name) { return findControl(window, name)->geometry().right(); };
    const auto width = [&window](const char* name) { return findControl(window, name)->width(); };
    EXPECT_EQ(group->width() - 1 - right("框2"), 303 - 293) << "the row's last box stays at the far edge";
    EXPECT_GT(width("框1"), 100 + grown / 3) << "the first box takes its share";
    EXPECT_EQ(width("框3"), width("框1")) << "the box below keeps its column";
    EXPECT_EQ(findControl(window, "题4")->x(), findControl(window, "题2")->x());
    EXPECT_EQ(group->width() - 1 - right("宽"), 303 - 293);
    EXPECT_EQ(findControl(window, "全")->x() - right("列"), 216 - 209);
    EXPECT_EQ(width("全"), 78);
}

// A hint laid out as one line in a box of two, at the foot of its group: a
// longer translation wraps at the hint's own left edge, in line with the
// options above it, and keeps the blank its one line had, the group and
// the buttons below making room.
TEST(CaptionFit, ASentenceThatWrapsKeepsItsColumnAndItsBlank) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 360;
    d.height = 150;
    d.controls = {
        control(K::GroupBox, "组", "", {4, 4, 352, 100}),
        control(K::RadioButton, "选", "组", {12, 20, 120, 20}, "All"),
        control(K::Label, "示", "组", {12, 64, 330, 30},
                "Please enter page numbers and page ranges separated by commas or slashes (e.g. 1,3,5-12)"),
        control(K::Button, "好", "", {260, 116, 88, 26}, "OK"),
    };
    QWidget window;
    showBuilt(d, window);
    auto* hint = findControl<QLabel>(window, "示");
    ASSERT_TRUE(hint->wordWrap());
    const int line = QFontMetrics(hint->font()).height(), grew = hint->height() - 30;
    EXPECT_EQ(hint->x(), 12) << "the hint keeps its column";
    EXPECT_GE(hint->height(), 2 * line + (30 - line)) << "two lines and the blank of the one";
    EXPECT_GT(grew, 0);
    QWidget* group = findControl(window, "组");
    EXPECT_EQ(group->height() - 1 - hint->geometry().bottom(), 99 - 93) << "the frame line stays clear";
    EXPECT_EQ(findControl(window, "好")->y(), 116 + grew);
}

// Room made above a row of buttons: the buttons standing close together
// (Back and Next, OK, Cancel and Help) stay together, the gap between the
// two clusters taking the room; a button whose caption grows keeps the gap
// its design has to the button beside it.
TEST(CaptionFit, ButtonsStandingCloseStayTogether) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 320;
    d.height = 150;
    d.controls = {
        control(K::Label, "长", "", {8, 4, 150, 20}, "A caption a good deal longer than its box"),
        control(K::Edit, "旁", "", {160, 4, 150, 20}),
        control(K::Button, "甲", "", {8, 80, 60, 24}, "Back"),
        control(K::Button, "乙", "", {72, 80, 60, 24}, "Next"),
        control(K::Button, "确", "", {150, 80, 50, 24}, "OK"),
        control(K::Button, "消", "", {204, 80, 50, 24}, "Cancel"),
        control(K::Button, "助", "", {258, 80, 56, 24}, "Help"),
        control(K::Button, "左", "", {8, 114, 60, 24}, "Left"),
        control(K::Button, "宽", "", {80, 114, 60, 24}, "A wide caption"),
    };
    QWidget window;
    showBuilt(d, window);
    const int grown = window.width() - 320;
    ASSERT_GT(grown, 40);
    const auto at = [&window](const char* name) { return findControl(window, name)->geometry(); };
    EXPECT_EQ(at("甲").x(), 8);
    EXPECT_EQ(at("乙").x() - at("甲").right(), 72 - 67);
    EXPECT_EQ(at("消").x() - at("确").right(), 204 - 199);
    EXPECT_EQ(at("助").x() - at("消").right(), 258 - 253);
    EXPECT_EQ(window.width() - 1 - at("助").right(), 319 - 313)
        << "the cluster keeps its place at the far edge";
    ASSERT_GT(at("宽").width(), 60);
    EXPECT_EQ(at("宽").x() - at("左").right(), 80 - 67) << "a grown caption keeps its neighbour's gap";
}

// A window whose last caption of its first row widens it: the rows of the
// window itself below spread to the far edge's margin (a box and its
// button), its buttons lined up with the far edge keep their place there
// with the buttons standing close before them, and the first row stays
// as the room made for it left it.
TEST(CaptionFit, AWindowsOwnRowsSpreadWhenItGrows) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 130;
    d.controls = {
        control(K::Edit, "数", "", {10, 10, 60, 20}),
        control(K::Label, "单", "", {74, 10, 216, 20},
                "Millimetres, a caption a good deal longer than its box"),
        control(K::Edit, "文", "", {10, 40, 200, 20}),
        control(K::Button, "字", "", {214, 40, 76, 22}, "Font"),
        control(K::Button, "确", "", {130, 96, 50, 24}, "OK"),
        control(K::Button, "助", "", {184, 96, 106, 24}, "Help"),
    };
    QWidget window;
    showBuilt(d, window);
    const int grown = window.width() - 300;
    ASSERT_GT(grown, 40);
    const auto at = [&window](const char* name) { return findControl(window, name)->geometry(); };
    EXPECT_EQ(at("数").width(), 60) << "the row the window grew for stays";
    EXPECT_EQ(window.width() - 1 - at("字").right(), 299 - 289);
    EXPECT_EQ(at("字").x() - at("文").right(), 214 - 209);
    EXPECT_EQ(window.width() - 1 - at("助").right(), 299 - 289);
    EXPECT_EQ(at("助").x() - at("确").right(), 184 - 179);
}

// A group laid out for its tab control's width reaches a little past its
// page (the tab frame hides it): it still grows with the page.
TEST(CaptionFit, AGroupReachingPastItsPageGrowsWithIt) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 180;
    d.controls = {
        control(K::Label, "长", "", {8, 4, 150, 20}, "A caption a good deal longer than its box"),
        control(K::Edit, "旁", "", {160, 4, 130, 20}),
        control(K::TabPages, "夹", "", {8, 30, 284, 140}),
        control(K::Page, "页", "夹", {}, "One"),
        control(K::GroupBox, "组", "页", {4, 4, 278, 90}),
    };
    QWidget window;
    showBuilt(d, window);
    ASSERT_GT(window.width() - 300, 40);
    QWidget* page = findControl(window, "页");
    QWidget* group = findControl(window, "组");
    EXPECT_GT(group->width(), 278 + 40);
    EXPECT_EQ(group->geometry().right() - (page->width() - 1), 2) << "it passes its page as at design";
}

// A box that grew a little to its left, into the room before it, for its
// text: the spreading row of the group still sees it in its design column
// and moves it along with the box before that column.
TEST(CaptionFit, ABoxThatGrewLeftKeepsItsColumnWhenItsGroupSpreads) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 320;
    d.height = 130;
    d.controls = {
        control(K::Label, "长", "", {8, 4, 150, 20}, "A caption longer than its box here"),
        control(K::Edit, "旁", "", {160, 4, 150, 20}),
        control(K::GroupBox, "组", "", {8, 30, 304, 90}),
        control(K::Edit, "甲", "组", {52, 20, 100, 20}),
        control(K::Edit, "乙", "组", {198, 20, 96, 20}),
        control(K::Edit, "丙", "组", {156, 50, 30, 20}),
    };
    QWidget window;
    buildWindow(d, window);
    QWidget* grewLeft = findControl(window, "丙");
    grewLeft->setGeometry(149, 50, 37, 20);
    window.show();
    QApplication::processEvents();
    const int share = findControl(window, "甲")->width() - 100;
    ASSERT_GT(share, 15);
    EXPECT_EQ(grewLeft->x(), 149 + share);
}

// A window grown by a long caption elsewhere: a block of rows laid out
// narrower than its group at design (names above an inner group, a margin
// of 40 px kept after both) spreads as one and keeps that margin; a row
// ending in a unit caption shares the room between its boxes, and a unit or
// a browse button stays beside its box.
TEST(CaptionFit, ABlockNarrowerThanItsGroupSpreadsAndKeepsItsMargin) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 370;
    d.height = 210;
    d.controls = {
        control(K::Label, "长", "", {8, 4, 200, 20}, "A caption much longer than the room it has here"),
        control(K::Edit, "旁", "", {210, 4, 150, 20}),
        control(K::GroupBox, "外", "", {4, 28, 362, 176}),
        control(K::Label, "名题", "外", {8, 20, 50, 20}, "Name"),
        control(K::Edit, "名", "外", {60, 20, 100, 20}),
        control(K::Label, "注题", "外", {166, 20, 50, 20}, "Note"),
        control(K::Edit, "注", "外", {218, 20, 100, 20}),
        control(K::GroupBox, "组", "外", {8, 46, 312, 100}),
        control(K::Label, "宽题", "组", {6, 20, 40, 20}, "W"),
        control(K::Edit, "宽", "组", {52, 20, 60, 20}),
        control(K::Label, "宽位", "组", {116, 20, 30, 20}, "mm"),
        control(K::Label, "左题", "组", {150, 20, 40, 20}, "L"),
        control(K::Edit, "左", "组", {210, 20, 60, 20}),
        control(K::Label, "左位", "组", {274, 20, 30, 20}, "mm"),
        control(K::Edit, "字", "组", {52, 50, 200, 20}),
        control(K::PictureButton, "选", "组", {256, 50, 24, 20}),
    };
    QWidget window;
    showBuilt(d, window);
    const auto at = [&window](const char* name) { return findControl(window, name)->geometry(); };
    const int outer = at("外").width(), grown = outer - 362;
    ASSERT_GT(grown, 40);
    EXPECT_EQ(outer - 1 - at("注").right(), 361 - 317) << "the row keeps the block's margin";
    EXPECT_EQ(outer - 1 - at("组").right(), 361 - 319) << "the group grows with the row";
    EXPECT_GT(at("名").width(), 100 + grown / 3);
    const int group = at("组").width();
    EXPECT_EQ(group - 1 - at("左位").right(), 311 - 303) << "the unit keeps its place at the group's edge";
    EXPECT_GT(at("宽").width(), 60 + grown / 3);
    EXPECT_EQ(at("宽位").x() - at("宽").right(), 116 - 111) << "a unit stays beside its box";
    EXPECT_EQ(at("选").x() - at("字").right(), 256 - 251) << "the browse button stays beside its box";
}

TEST(CaptionFit, NoCaptionIsDrawnBelowEightPoints) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 200;
    d.height = 60;
    d.controls = {
        control(K::Label, "挤", "", {4, 4, 30, 20}, "A caption no font could fit in thirty pixels"),
        control(K::Edit, "邻", "", {36, 4, 150, 20}),
        control(K::Edit, "下", "", {4, 26, 180, 20}),
    };
    // Controls built into a board placed by code: no window grows for them.
    QWidget window;
    auto* host = new QWidget(&window);
    buildWindow(d, *host);
    window.resize(200, 60);
    window.show();
    QApplication::processEvents();
    QWidget* label = findControl(*host, "挤");
    EXPECT_FALSE(captionFits(*label));
    EXPECT_EQ(label->font().pointSizeF(), 8.0);
    EXPECT_EQ(findControl(*host, "邻")->geometry(), QRect(36, 4, 150, 20));
}

TEST(CaptionFit, PagesCountedFromTheTabControlsTopMoveUnderTheTabStrip) {
    using K = ControlKind;
    WindowDefinition d;
    d.width = 300;
    d.height = 200;
    ControlDefinition fromTop = control(K::Page, "页1", "夹", {});
    fromTop.properties = {{"origin", "tabs"}};
    d.controls = {control(K::TabPages, "夹", "", {5, 5, 290, 190}), fromTop,
                  control(K::Page, "页2", "夹", {}), control(K::Edit, "上", "页1", {20, 40, 60, 20}),
                  control(K::Edit, "下", "页2", {20, 40, 60, 20})};
    QWidget window;
    showBuilt(d, window);
    auto* tabs = findControl<QTabWidget>(window, "夹");
    // The page's box is where the table puts it within the tab control.
    EXPECT_EQ(findControl(window, "上")->mapTo(tabs, QPoint(0, 0)), QPoint(20, 40));
    EXPECT_EQ(findControl(window, "下")->pos(), QPoint(20, 40));
}

}  // namespace
}  // namespace pelvanto
