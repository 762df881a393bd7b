// The main window's layout on named rectangles: the design sizes to the
// pixel and the regions that can be hidden.
#include <gtest/gtest.h>

#include <functional>

#include "mainwindow/main_window_definition.h"
#include "mainwindow/main_window_layout.h"

namespace pelvanto {
namespace {

// The window as the start-up leaves it: every region shown, right dock hidden.
RectLayoutControls startUpWindow() {
    // The rectangles start at the design client size. The right dock's width is set to zero, and
    // layout treats that as the dock being hidden.
    RectLayoutControls c(QSize(kDesignClientWidth, kDesignClientHeight));
    QRect dock = c.rect("对象组件区");
    dock.setWidth(0);
    c.setRect("对象组件区", dock);
    return c;
}

void hide(RectLayoutControls& c, std::initializer_list<const char*> containers) {
    // Each region keeps its top-left corner and gets a zero size, which the layout reads as
    // hidden.
    for (const char* n : containers) c.setRect(n, QRect(c.rect(n).topLeft(), QSize(0, 0)));
}

// The three toolbar rows sit at y 0, 26 and 52: bands 25 high with a one-pixel gap. The main panel
// starts at 77 (52 + 25) and is 417 high, so it ends at 494, where the 20-high status bar begins
// and runs to 514. On the left, the 220-wide dock is followed by the splitter at x 220 and the
// tabs at 221, which are 563 wide (785 − 221 − 1).
TEST(MainWindowLayout, DesignSizesPlaceEveryRegionAsTheWorkedExample) {
    RectLayoutControls c = startUpWindow();
    layoutMainWindow(c, 0);
    EXPECT_EQ(c.rect("文件工具栏图片框").topLeft(), QPoint(0, 0));
    EXPECT_EQ(c.rect("对象工具栏图片框").topLeft(), QPoint(245, 0));
    EXPECT_EQ(c.rect("颜色工具栏图片框").topLeft(), QPoint(566, 0));
    EXPECT_EQ(c.rect("格式工具栏图片框").topLeft(), QPoint(0, 26));
    EXPECT_EQ(c.rect("查看工具栏图片框").topLeft(), QPoint(437, 26));
    EXPECT_EQ(c.rect("排列工具栏图片框").topLeft(), QPoint(0, 52));
    EXPECT_EQ(c.rect("背景辅助工具条1"), QRect(0, 0, 785, 25));
    EXPECT_EQ(c.rect("背景辅助工具条2"), QRect(0, 26, 785, 25));
    EXPECT_EQ(c.rect("背景辅助工具条3"), QRect(0, 52, 785, 25));
    EXPECT_EQ(c.rect("主底板"), QRect(0, 77, 785, 417));
    EXPECT_EQ(c.rect("工作底板"), QRect(0, 77, 785, 417));
    EXPECT_EQ(c.rect("状态背景"), QRect(0, 494, 785, 20));
    EXPECT_EQ(c.rect("属性底板").width(), 220);
    EXPECT_EQ(c.rect("分隔条1").x(), 220);
    EXPECT_EQ(c.rect("工作设计区选择夹"), QRect(221, 0, 563, 417));
    // Left dock parts follow the dock's height.
    EXPECT_EQ(c.rect("属性_按钮"), QRect(1, 396, 50, 21));
    EXPECT_EQ(c.rect("属性对象选择夹1").height(), 376);
    EXPECT_EQ(c.rect("属性对象组件外形框").height(), 378);
    EXPECT_EQ(c.rect("属性分组框").height(), 347);
    EXPECT_EQ(c.rect("属性滑动滚动条"), QRect(195, 7, 16, 338));
    EXPECT_EQ(c.rect("对象组件框").height(), 368);
    // Right dock hidden at the right edge; its title cannot go negative.
    EXPECT_EQ(c.rect("对象组件区").x(), 785);
    EXPECT_EQ(c.rect("对象组件区标题").width(), 0);
    EXPECT_EQ(c.rect("分隔条").x(), 784);
    // Header buttons at the right end of the design area.
    EXPECT_EQ(c.rect("工作区头关闭").x(), 551);
    EXPECT_EQ(c.rect("工作区头右边").x(), 541);
    EXPECT_EQ(c.rect("工作区头左边").x(), 531);
    EXPECT_EQ(c.rect("工作区头底板").width(), 529);
    // Work area, design board, rulers, scroll bars and canvas.
    EXPECT_EQ(c.rect("工作区").size(), QSize(563, 397));
    EXPECT_EQ(c.rect("标签设计区").size(), QSize(558, 391));
    EXPECT_EQ(c.rect("设计横尺底板"), QRect(18, 0, 540, 18));
    EXPECT_EQ(c.rect("设计纵尺底板"), QRect(0, 18, 18, 373));
    EXPECT_EQ(c.rect("纵向滚动条1"), QRect(541, 18, 16, 357));
    EXPECT_EQ(c.rect("横向滚动条1"), QRect(18, 375, 524, 16));
    EXPECT_EQ(c.rect("标签设计移动板").size(), QSize(523, 357));
    EXPECT_EQ(c.rect("标签设计画板").size(), QSize(540, 373));
    // Status fields.
    EXPECT_EQ(c.rect("状态背景外形框3").width(), 785 - 279 - 266 - 4);
    EXPECT_EQ(c.rect("最新年份标签").x(), 236 - 34 - 1);
    EXPECT_EQ(c.rect("公司名称信息标签").width(), 236 - 34 - 2);
}

struct HideCase {
    const char* what;
    std::function<void(RectLayoutControls&)> change;
    std::function<void(const RectLayoutControls&)> expect;
};

// Each case starts from the start-up window, applies its change, lays out and checks. SCOPED_TRACE
// names the case on failure.
TEST(MainWindowLayout, HiddenRegionsCloseTheirGaps) {
    const HideCase cases[] = {
        {"every toolbar",
         [](RectLayoutControls& c) {
             hide(c, {"文件工具栏图片框", "对象工具栏图片框", "颜色工具栏图片框", "格式工具栏图片框",
                      "查看工具栏图片框", "排列工具栏图片框"});
         },
         [](const RectLayoutControls& c) {
             for (const char* band : {"背景辅助工具条1", "背景辅助工具条2", "背景辅助工具条3"})
                 EXPECT_EQ(c.rect(band).height(), 0) << band;
             EXPECT_EQ(c.rect("格式工具栏图片框").y(), 0);
             EXPECT_EQ(c.rect("排列工具栏图片框").y(), 0);
             EXPECT_EQ(c.rect("主底板").y(), 0);
             EXPECT_EQ(c.rect("主底板").height(), 494);
         }},
        {"row 1",
         [](RectLayoutControls& c) { hide(c, {"文件工具栏图片框", "对象工具栏图片框", "颜色工具栏图片框"}); },
         [](const RectLayoutControls& c) {
             EXPECT_EQ(c.rect("格式工具栏图片框").y(), 0);
             EXPECT_EQ(c.rect("查看工具栏图片框").y(), 0);
             EXPECT_EQ(c.rect("排列工具栏图片框").y(), 26);
             // Row 1 gone: row 2 moves to 0, row 3 to 26, and the main panel to 51 (26 + 25).
             EXPECT_EQ(c.rect("主底板").y(), 51);
         }},
        {"row 2",
         [](RectLayoutControls& c) { hide(c, {"格式工具栏图片框", "查看工具栏图片框"}); },
         [](const RectLayoutControls& c) {
             EXPECT_EQ(c.rect("排列工具栏图片框").y(), 26);
             EXPECT_EQ(c.rect("主底板").y(), 51);
             EXPECT_EQ(c.rect("背景辅助工具条2").height(), 0);
             EXPECT_EQ(c.rect("背景辅助工具条3").y(), 26);
         }},
        {"settings strip",
         [](RectLayoutControls& c) { hide(c, {"排列工具栏图片框"}); },
         [](const RectLayoutControls& c) {
             EXPECT_EQ(c.rect("主底板").y(), 52);
             EXPECT_EQ(c.rect("背景辅助工具条3").height(), 0);
         }},
        {"status bar",
         [](RectLayoutControls& c) {
             QRect r = c.rect("状态背景");
             r.setHeight(0);
             c.setRect("状态背景", r);
         },
         [](const RectLayoutControls& c) {
             // Without the status bar the panel grows to 437 (514 − 77), and the zero-high bar
             // sits at the bottom edge.
             EXPECT_EQ(c.rect("主底板").height(), 514 - 77);
             EXPECT_EQ(c.rect("状态背景").y(), 514);
         }},
        {"left dock",
         [](RectLayoutControls& c) {
             QRect r = c.rect("属性底板");
             r.setWidth(0);
             c.setRect("属性底板", r);
         },
         [](const RectLayoutControls& c) {
             EXPECT_EQ(c.rect("分隔条1").x(), 0);
             EXPECT_EQ(c.rect("工作设计区选择夹").x(), 1);
             // Without the left dock, the splitter moves to 0 and the tabs start at 1 and take the
             // remaining 783 pixels.
             EXPECT_EQ(c.rect("工作设计区选择夹").width(), 785 - 1 - 1);
         }},
        {"right dock shown",
         [](RectLayoutControls& c) {
             QRect r = c.rect("对象组件区");
             r.setWidth(40);
             c.setRect("对象组件区", r);
         },
         [](const RectLayoutControls& c) {
             // A 40-wide right dock sits at 745 (785 − 40), with its splitter one pixel left. The
             // tabs shrink to 785 − 221 − 1 − 40 = 523.
             EXPECT_EQ(c.rect("对象组件区").x(), 745);
             EXPECT_EQ(c.rect("分隔条").x(), 744);
             EXPECT_EQ(c.rect("工作设计区选择夹").width(), 785 - 221 - 1 - 40);
             EXPECT_EQ(c.rect("竖型工具栏"), QRect(0, 21, 40, 396));
         }},
    };
    for (const HideCase& hc : cases) {
        SCOPED_TRACE(hc.what);
        RectLayoutControls c = startUpWindow();
        hc.change(c);
        layoutMainWindow(c, 0);
        hc.expect(c);
    }
}

TEST(MainWindowLayout, PanelScrollBarRangeCoversATallPage) {
    RectLayoutControls c = startUpWindow();
    // The initial −2 differs from every value the callback is expected to report, so a stale value
    // would show.
    int maximum = -2;
    LayoutActions actions;
    actions.showPanelScrollBar = [&](int m) { maximum = m; };
    layoutMainWindow(c, 600, actions);
    // A 600-high page against the 337 visible pixels gives (600 − 337) / 10 + 1 = 26 + 1 = 27
    // steps.
    EXPECT_EQ(maximum, (600 - 337) / 10 + 1);
    EXPECT_EQ(c.rect("属性移动衬布").height(), 600);
    // A page that fits still shows the bar, without a range.
    RectLayoutControls fits = startUpWindow();
    // The same actions are reused, so the 100-high page overwrites maximum with −1, meaning the
    // bar is shown without a range.
    layoutMainWindow(fits, 100, actions);
    EXPECT_EQ(maximum, -1);
}

TEST(MainWindowLayout, AVerySmallWindowGivesNoNegativeSizes) {
    RectLayoutControls c = startUpWindow();
    // At a 50×40 client area the fixed parts cannot fit, and every control in the definition is
    // checked for negative width or height.
    c.setClientSize(QSize(50, 40));
    layoutMainWindow(c, 0);
    for (const auto& control : mainWindowDefinition().controls) {
        EXPECT_GE(c.rect(control.name).width(), 0) << control.name;
        EXPECT_GE(c.rect(control.name).height(), 0) << control.name;
    }
}

}  // namespace
}  // namespace pelvanto
