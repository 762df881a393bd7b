// A window smaller than its controls need (held to a small screen) keeps
// its buttons inside it and scrolls its body; one with room is left as it
// is. Windows the builder made, sized by the test on the offscreen platform
// as the hold to the screen sizes them on X.
#include "windows/scrolling_body.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "windows/control_rows.h"
#include "windows/window_definition.h"
#include "windows/window_focus.h"

namespace pelvanto {
namespace {

using K = ControlKind;

// A frame round the window, pages with boxes down to their bottom and out to
// their right and a check box across the page, a button on the left of the row below and a cluster lined up
// with the pages' right edge; 15 pixels below the row, 8 right of the pages.
WindowDefinition pagesWindow() {
    WindowDefinition w;
    w.name = "Pages";
    w.width = 320;
    w.height = 240;
    w.controls = {
        controlRow(K::Shape, "外框", "", 0, 0, 320, 240),
        controlRow(K::TabPages, "选择夹", "", 8, 8, 304, 180),
        controlRow(K::Page, "页1", "选择夹", 0, 0, 0, 0, "", "常规"),
        controlRow(K::Page, "页2", "选择夹", 0, 0, 0, 0, "", "高级"),
        controlRow(K::Edit, "上框", "页1", 10, 10, 100, 20),
        controlRow(K::CheckBox, "宽框", "页1", 10, 60, 280, 20, "", "显示"),
        controlRow(K::Edit, "右框", "页1", 190, 10, 100, 20),
        controlRow(K::Edit, "下框", "页1", 10, 120, 100, 20),
        controlRow(K::Edit, "页2框", "页2", 10, 10, 100, 20),
        controlRow(K::PictureButton, "默认", "", 8, 200, 70, 25, "", "默认"),
        controlRow(K::PictureButton, "确定", "", 160, 200, 70, 25, "", "确定"),
        controlRow(K::PictureButton, "取消", "", 236, 200, 70, 25, "", "取消"),
    };
    return w;
}

struct PagesWindow {
    QWidget window;
    // `fitted` changes the built window as the captions' fitting may.
    explicit PagesWindow(const std::function<void(QWidget&)>& fitted = {}) {
        buildWindow(pagesWindow(), window);
        if (fitted) fitted(window);
        installScrollingBody(window, {findControl<QTabWidget>(window, "选择夹")});
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        QApplication::processEvents();
    }
    QWidget& operator[](const char* name) { return *findControl<QWidget>(window, name); }
    QRect placeOf(const char* name) {
        QWidget& w = (*this)[name];
        return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
    }
    // The names of the controls Tab walks to, from the first box round.
    std::vector<std::string> tabWalk() {
        (*this)["上框"].setFocus(Qt::TabFocusReason);
        std::vector<std::string> names;
        for (int i = 0; i < 20; ++i) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused) break;
            const std::string name = focused->objectName().toStdString();
            if (!names.empty() && name == names.front()) break;
            names.push_back(name);
            QTest::keyClick(focused, Qt::Key_Tab);
        }
        return names;
    }
};

int scrollBarExtent(const QScrollArea& area) {
    return area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area.verticalScrollBar());
}

TEST(ScrollingBody, AWindowWithRoomIsLeftAsItIs) {
    // As designed, and with the left button grown into its row's room (its
    // own margin to the window's edge is no longer kept, the row's is).
    const std::function<void(QWidget&)> fittings[] = {
        {}, [](QWidget& w) { findControl<QWidget>(w, "默认")->resize(140, 25); }};
    for (const auto& fitted : fittings) {
        PagesWindow full(fitted);
        const QRect tabs = full.placeOf("选择夹"), ok = full.placeOf("确定");
        for (const QSize size : {QSize(320, 240), QSize(400, 300)}) {
            SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
            full.window.resize(size);
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_EQ(scrollingBodyOf(full.window), nullptr);
            EXPECT_EQ(full["选择夹"].parentWidget(), &full.window);
            EXPECT_EQ(full.placeOf("选择夹"), tabs);
            EXPECT_EQ(full.placeOf("确定"), ok);
        }
    }
}

TEST(ScrollingBody, AShortOrNarrowWindowKeepsItsButtonsInsideAndScrollsItsBody) {
    struct Case {
        QSize size;
        bool down, across;  // which way the body scrolls
    };
    // Short and narrow; narrow only, with the room for the scroll bar below
    // the body; short by a few pixels and narrow by many.
    const Case cases[] = {
        {{250, 170}, true, true},
        {{250, 240 + 30}, false, true},
        {{200, 236}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size.width()) + "x" + std::to_string(c.size.height()));
        PagesWindow w;
        const QRect ok = w.placeOf("确定"), cancel = w.placeOf("取消"), reset = w.placeOf("默认");
        w.window.resize(c.size);
        // The scroll area shows its bars once it has laid out its body.
        const auto scrolling = [&] {
            const QScrollArea* area = scrollingBodyOf(w.window);
            return area && area->verticalScrollBar()->isVisible() == c.down &&
                   area->horizontalScrollBar()->isVisible() == c.across;
        };
        ASSERT_TRUE(QTest::qWaitFor(scrolling, 5000));
        QScrollArea& area = *scrollingBodyOf(w.window);
        const QRect inside = w.window.rect();
        for (const char* button : {"默认", "确定", "取消"})
            EXPECT_TRUE(inside.contains(w.placeOf(button))) << button;
        // The row keeps its margins to the window's edges it lacks room
        // between, and its gaps.
        if (c.down) {
            EXPECT_EQ(w.window.height() - w.placeOf("取消").bottom(), 240 - cancel.bottom());
        }
        EXPECT_EQ(w.window.width() - w.placeOf("取消").right(), 320 - cancel.right());
        EXPECT_EQ(w.placeOf("取消").left() - w.placeOf("确定").right(), cancel.left() - ok.right());
        EXPECT_EQ(w.placeOf("默认").left(), reset.left());
        // The frame round the window follows it; the pages keep their size
        // and scroll.
        EXPECT_EQ(w.placeOf("外框"), inside);
        EXPECT_EQ(w["选择夹"].size(), QSize(304, 180));
        EXPECT_TRUE(area.isAncestorOf(&w["选择夹"]));
        EXPECT_TRUE(inside.contains(QRect(area.mapTo(&w.window, QPoint(0, 0)), area.size())));
    }
}

TEST(ScrollingBody, AShortWindowIsGivenTheRoomItsScrollBarTakes) {
    PagesWindow w;
    w.window.resize(320, 170);
    const auto scrollingDown = [&] {
        const QScrollArea* area = scrollingBodyOf(w.window);
        return area && area->verticalScrollBar()->isVisible() && area->viewport()->width() == 304;
    };
    ASSERT_TRUE(QTest::qWaitFor(scrollingDown, 5000));
    QScrollArea& area = *scrollingBodyOf(w.window);
    EXPECT_EQ(w.window.size(), QSize(320 + scrollBarExtent(area), 170));
    EXPECT_FALSE(area.horizontalScrollBar()->isVisible());
    EXPECT_EQ(w.window.width() - w.placeOf("取消").right(), 320 - 305);
}

TEST(ScrollingBody, BackToItsFullSizeTheWindowShowsNoScrollBar) {
    PagesWindow w;
    const QRect ok = w.placeOf("确定"), tabs = w.placeOf("选择夹");
    w.window.resize(200, 150);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scrollingBodyOf(w.window) != nullptr; }, 5000));
    QScrollArea& area = *scrollingBodyOf(w.window);
    w.window.resize(320, 240);
    const auto unscrolled = [&] {
        return area.size() == tabs.size() && !area.verticalScrollBar()->isVisible() &&
               !area.horizontalScrollBar()->isVisible();
    };
    EXPECT_TRUE(QTest::qWaitFor(unscrolled, 5000));
    EXPECT_EQ(w.placeOf("选择夹"), tabs);
    EXPECT_EQ(w.placeOf("确定"), ok);
}

TEST(ScrollingBody, TabWalksAsBeforeAndScrollsTheFocusedBoxIntoSight) {
    PagesWindow full;
    const std::vector<std::string> walk = full.tabWalk();
    ASSERT_GE(walk.size(), 4u);
    PagesWindow w;
    w.window.resize(200, 150);
    const auto scrolling = [&] {
        const QScrollArea* area = scrollingBodyOf(w.window);
        return area && area->verticalScrollBar()->isVisible() && area->horizontalScrollBar()->isVisible();
    };
    ASSERT_TRUE(QTest::qWaitFor(scrolling, 5000));
    QScrollArea& area = *scrollingBodyOf(w.window);
    QWidget& viewport = *area.viewport();
    EXPECT_EQ(w.tabWalk(), walk);
    for (const char* box : {"下框", "右框", "上框"}) {
        w[box].setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(showsInItsWindow(w[box])) << box;
        const QRect at(w[box].mapTo(&viewport, QPoint(0, 0)), w[box].size());
        EXPECT_TRUE(viewport.rect().contains(at)) << box;
    }
    // A check box across the page wider than the area keeps its start and
    // the caption before it in sight.
    const int across = area.horizontalScrollBar()->value();
    QTest::keyClick(&w["上框"], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &w["宽框"]);
    EXPECT_EQ(area.horizontalScrollBar()->value(), across);
}

}  // namespace
}  // namespace pelvanto
