/*
 * Lays out the main window by reading and rewriting named rectangles through LayoutControls. The
 * same code moves the real widgets or, through RectLayoutControls, a map seeded from the window
 * definition. layoutMainWindow runs the placement steps in a fixed order because each step reads
 * rectangles that earlier steps set: toolbar rows, bands, status bar, body, the right dock, the
 * left dock, the panel's inner parts, the design area, then the rulers and canvas. Callbacks in
 * LayoutActions are interleaved for drawing and event pumping, and any left empty are skipped.
 */
#include "mainwindow/main_window_layout.h"

#include <algorithm>
#include <initializer_list>

#include "mainwindow/main_window_definition.h"

namespace pelvanto {

namespace {

// Calling an empty std::function throws std::bad_function_call, so unset actions are skipped here.
void run(const std::function<void()>& f) {
    if (f) f();
}

// Small helpers over the named rectangles; every change keeps what it does
// not name.
struct Geometry {
    // Held by reference, so the controls must outlive the Geometry. Every getter re-reads the
    // current rectangle, so later steps see what earlier ones set.
    LayoutControls& c;

    QRect r(const std::string& n) const { return c.rect(n); }
    int left(const std::string& n) const { return r(n).x(); }
    int top(const std::string& n) const { return r(n).y(); }
    int width(const std::string& n) const { return r(n).width(); }
    int height(const std::string& n) const { return r(n).height(); }
    int bottom(const std::string& n) const { return top(n) + height(n); }

    void set(const std::string& n, int x, int y, int w, int h) {
        // Negative sizes are clamped to 0, so a client smaller than the design leaves regions
        // empty rather than inverted. A 0 size is also how hidden regions are told apart.
        c.setRect(n, QRect(x, y, std::max(w, 0), std::max(h, 0)));
    }
    void move(const std::string& n, int x, int y) { set(n, x, y, width(n), height(n)); }
    void moveLeft(const std::string& n, int x) { set(n, x, top(n), width(n), height(n)); }
    void moveTop(const std::string& n, int y) { set(n, left(n), y, width(n), height(n)); }
    void setWidth(const std::string& n, int w) { set(n, left(n), top(n), w, height(n)); }
    void setHeight(const std::string& n, int h) { set(n, left(n), top(n), width(n), h); }
    void setSize(const std::string& n, int w, int h) { set(n, left(n), top(n), w, h); }

    // Top + height + 1 of the first of `names` whose height is not 0, else 0.
    int belowFirstShown(std::initializer_list<const char*> names) const {
        // Example: if the file strip has height 0 and the object strip is 25 high at top 0, the
        // result is 0 + 25 + 1 = 26. If all are 0, the next row starts at 0.
        for (const char* n : names)
            if (height(n) != 0) return bottom(n) + 1;
        return 0;
    }
};

void placeToolbarRows(Geometry& g) {
    // A hidden strip of width 0 leaves no gap: with widths 245 and 321 the colour strip lands at
    // 566.
    g.move("文件工具栏图片框", 0, 0);
    g.move("对象工具栏图片框", g.left("文件工具栏图片框") + g.width("文件工具栏图片框"), 0);
    g.move("颜色工具栏图片框", g.left("对象工具栏图片框") + g.width("对象工具栏图片框"), 0);
    const int t2 = g.belowFirstShown({"文件工具栏图片框", "对象工具栏图片框", "颜色工具栏图片框"});
    g.move("格式工具栏图片框", 0, t2);
    g.move("查看工具栏图片框", g.left("格式工具栏图片框") + g.width("格式工具栏图片框"), t2);
    // Row 1 names follow row 2, so when row 2 is all hidden the settings row sits directly under
    // row 1 (26 at design size).
    const int t3 = g.belowFirstShown(
        {"格式工具栏图片框", "查看工具栏图片框", "文件工具栏图片框", "对象工具栏图片框", "颜色工具栏图片框"});
    g.move("排列工具栏图片框", 0, t3);
}

void placeBands(Geometry& g, int cw) {
    const auto anyWidth = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return g.width(n) != 0; });
    };
    const auto anyHeight = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return g.height(n) != 0; });
    };
    const auto row1 = {"文件工具栏图片框", "对象工具栏图片框", "颜色工具栏图片框"};
    // A band spans the client width if any strip in its row has a width, and is 25 high if any has
    // a height; otherwise that side is 0.
    g.set("背景辅助工具条1", 0, 0, anyWidth(row1) ? cw : 0, anyHeight(row1) ? 25 : 0);
    const auto row2 = {"格式工具栏图片框", "查看工具栏图片框"};
    // The 1-pixel gap is added only after a shown band: 0 + 25 + 1 = 26, while a hidden band 1
    // puts band 2 at 0.
    const int top2 = g.bottom("背景辅助工具条1") + (g.height("背景辅助工具条1") != 0 ? 1 : 0);
    g.set("背景辅助工具条2", 0, top2, anyWidth(row2) ? cw : 0, anyHeight(row2) ? 25 : 0);
    const int top3 = g.bottom("背景辅助工具条2") + (g.height("背景辅助工具条2") != 0 ? 1 : 0);
    g.set("背景辅助工具条3", 0, top3, g.width("排列工具栏图片框") != 0 ? cw : 0,
          g.height("排列工具栏图片框") != 0 ? 25 : 0);
}

void placeStatusBar(Geometry& g, int cw, int ch) {
    // Keeps its own height and is pinned to the bottom: 514 − 20 = 494. A hidden bar of height 0
    // sits at the client height.
    g.set("状态背景", g.left("状态背景"), ch - g.height("状态背景"), cw, g.height("状态背景"));
    // The third field takes what is left after the second field, less a 4-pixel margin.
    g.setWidth("状态背景外形框3",
               g.width("状态背景") - g.left("状态背景外形框2") - g.width("状态背景外形框2") - 4);
    const int field3 = g.width("状态背景外形框3");
    // The year label is pinned 1 pixel from field 3's right edge, and the label before it takes
    // the rest less 2. With a field of 232: left 197, width 196.
    g.moveLeft("最新年份标签", field3 - g.width("最新年份标签") - 1);
    g.setWidth("公司名称信息标签", field3 - g.width("最新年份标签") - 2);
}

void placeBody(Geometry& g, int cw, int ch) {
    // The settings container always stands under the last shown row.
    const int b = g.bottom("排列工具栏图片框");
    g.set("主底板", 0, b, cw, ch - g.height("状态背景") - b);
    // Reads the 主底板 height set on the line before, so these two lines must stay in this order.
    g.set("工作底板", 0, b, cw, g.height("主底板"));
}

void placeRightDock(Geometry& g) {
    const int base = g.height("工作底板");
    // Pinned to the right edge of 工作底板 with its own width, so a width of 0 puts it at the far
    // right with nothing shown.
    g.set("对象组件区", g.width("工作底板") - g.width("对象组件区"), g.top("对象组件区"),
          g.width("对象组件区"), base);
    // The title ends before its close button.
    g.setWidth("对象组件区标题", std::min(g.width("对象组件区") - g.left("对象组件区标题"),
                                          g.left("关闭对象") - 2 - g.left("对象组件区标题")));
    const int titleBottom = g.top("对象组件区标题") + g.height("对象组件区标题");
    // Fills the dock below the title: 417 − 21 = 396 high.
    g.set("竖型工具栏", g.left("竖型工具栏"), titleBottom, g.width("对象组件区"),
          g.height("对象组件区") - titleBottom);
    // The right separator sits just left of the right dock and is as tall as the body below its
    // own top.
    g.set("分隔条", g.left("对象组件区") - g.width("分隔条"), g.top("分隔条"), g.width("分隔条"),
          base - g.top("分隔条"));
}

void placeLeftDock(Geometry& g) {
    const int base = g.height("工作底板");
    // The dock follows the body height, and each tab button is pinned to its bottom: 417 − 21 =
    // 396.
    g.setHeight("属性底板", base);
    const int dock = g.height("属性底板");
    for (const char* button : {"属性_按钮", "条形码_按钮", "数据源_按钮", "组件_按钮"})
        g.moveTop(button, dock - g.height(button));
    const int tabButton = g.height("属性_按钮");
    // Overlaps the buttons by 2 pixels: 417 − 22 − 21 + 2 = 376.
    g.setHeight("属性对象选择夹1", dock - g.top("属性对象选择夹1") - tabButton + 2);
    g.setHeight("属性对象组件外形框", dock - g.top("属性对象组件外形框") - tabButton + 3);
    // Sits at the left dock's right edge, so a dock of width 0 puts it at x 0.
    g.set("分隔条1", g.left("属性底板") + g.width("属性底板"), g.top("分隔条1"), g.width("分隔条1"),
          base - g.top("分隔条1"));
}

void placePanelParts(Geometry& g) {
    // Everything here derives from the tab height, so placeLeftDock must run first. At 376: group
    // box 376 − 25 − 4 = 347, backing 337, scroll bar 338 high at 212 − 16 − 1 = 195, trees 376 −
    // 4 − 4 = 368.
    const int tab = g.height("属性对象选择夹1");
    g.setHeight("属性分组框", tab - g.top("属性分组框") - 4);
    g.setHeight("属性页面衬布", g.height("属性分组框") - 10);
    // Reset to the backing's height on every pass; layoutMainWindow may then grow it to the page
    // height.
    g.setHeight("属性移动衬布", g.height("属性页面衬布"));
    g.set("属性滑动滚动条", g.width("属性分组框") - g.width("属性滑动滚动条") - 1, g.top("属性滑动滚动条"),
          g.width("属性滑动滚动条"), g.height("属性分组框") - 9);
    for (const char* tree : {"条形码组件框", "数据源组件框", "对象组件框"})
        g.setHeight(tree, tab - g.top(tree) - 4);
}

void placeDesignArea(Geometry& g) {
    // Width = 785 − 220 − 1 − 1 − 0 = 563 when the right dock's width is 0, or 523 when it is 40.
    const int left = g.left("分隔条1") + g.width("分隔条1");
    g.set("工作设计区选择夹", left, g.top("工作设计区选择夹"),
          g.width("工作底板") - g.left("分隔条1") - g.width("分隔条1") - g.width("分隔条") -
              g.width("对象组件区"),
          g.height("工作底板"));
    const int area = g.width("工作设计区选择夹");
    g.setWidth("工作区头标签", area);
    g.setWidth("工作区头分线", g.width("工作区头标签"));
    // The header buttons are laid right to left with 1-pixel gaps: close at 563 − 9 − 3 = 551,
    // then 541, then 531, leaving the header board 529 wide.
    g.moveLeft("工作区头关闭", g.width("工作区头标签") - g.width("工作区头关闭") - 3);
    g.moveLeft("工作区头右边", g.left("工作区头关闭") - g.width("工作区头右边") - 1);
    g.moveLeft("工作区头左边", g.left("工作区头右边") - g.width("工作区头左边") - 1);
    g.setWidth("工作区头底板", g.left("工作区头左边") - 2);

    // The page fills the area below the 20-pixel header: 417 − 20 = 397.
    g.setSize("工作区", area, g.height("工作设计区选择夹") - g.top("工作区"));
    g.setSize("工作区页面", g.width("工作区"), g.height("工作区"));
    g.setSize("工作区背景", g.width("工作区") - 2, g.height("工作区") - 2);
    g.setSize("工作中心区", g.width("工作区背景") - 3, g.height("工作区背景") - 4);
    g.setSize("标签设计区", g.width("工作中心区"), g.height("工作中心区"));
}

void placeRulersAndCanvas(Geometry& g) {
    // The rulers start past the 18 x 18 corner: horizontal 558 − 18 = 540, vertical 391 − 18 =
    // 373.
    const int bw = g.width("标签设计区");
    const int bh = g.height("标签设计区");
    const int cornerRight = g.left("标签设计左上角") + g.width("标签设计左上角");
    const int cornerBottom = g.top("标签设计左上角") + g.height("标签设计左上角");
    g.set("设计横尺底板", cornerRight, g.top("设计横尺底板"), bw - cornerRight, g.height("设计横尺底板"));
    g.set("设计纵尺底板", g.left("设计纵尺底板"), cornerBottom, g.width("设计纵尺底板"), bh - cornerBottom);
    g.setWidth("标签设计横尺", bw - cornerRight);
    g.setHeight("标签设计纵尺", bh - cornerBottom);

    // Vertical bar: left 558 − 16 − 1 = 541, height 391 − 18 − 16 = 357. Horizontal bar: top 375,
    // width 558 − 18 − 16 = 524.
    g.set("纵向滚动条1", bw - g.width("纵向滚动条1") - 1, g.top("纵向滚动条1"), g.width("纵向滚动条1"),
          bh - g.height("标签设计横尺") - g.height("横向滚动条1"));
    g.set("横向滚动条1", g.left("横向滚动条1"), bh - g.height("横向滚动条1"),
          bw - g.width("标签设计纵尺") - g.width("纵向滚动条1"), g.height("横向滚动条1"));

    // The moving board is the view between rulers and scroll bars: 523 x 357. The canvas takes the
    // ruler lengths, 540 x 373.
    g.setSize("标签设计移动板", bw - g.width("标签设计左上角") - g.width("纵向滚动条1") - 1,
              bh - g.height("标签设计左上角") - g.height("横向滚动条1"));
    g.setSize("标签设计画板", g.width("标签设计横尺"), g.height("标签设计纵尺"));
}

}  // namespace

// Events are let run only between the first steps; from the status bar on, the placement runs
// straight through, since each step reads what the previous one wrote.
void layoutMainWindow(LayoutControls& controls, int panelPageHeight, const LayoutActions& actions) {
    Geometry g{controls};
    run(actions.clearRulerMarkers);
    run(actions.drawStripEdges);
    run(actions.letPendingEventsRun);
    placeToolbarRows(g);
    run(actions.letPendingEventsRun);
    placeBands(g, controls.clientSize().width());
    run(actions.letPendingEventsRun);
    placeStatusBar(g, controls.clientSize().width(), controls.clientSize().height());
    placeBody(g, controls.clientSize().width(), controls.clientSize().height());
    placeRightDock(g);
    placeLeftDock(g);
    placePanelParts(g);
    placeDesignArea(g);
    placeRulersAndCanvas(g);
    run(actions.fillScrollCorner);

    // When the page is taller than the backing, the backing grows to the page and the maximum
    // counts 10-pixel steps plus one. A 500-high page over 337: (500 − 337) / 10 + 1 = 17.
    // Otherwise −1 means the page fits.
    int maximum = -1;
    if (g.height("属性移动衬布") < panelPageHeight) {
        maximum = (panelPageHeight - g.height("属性移动衬布")) / 10 + 1;
        g.setHeight("属性移动衬布", panelPageHeight);
    }
    // Takes an argument, so it is checked directly instead of going through run.
    if (actions.showPanelScrollBar) actions.showPanelScrollBar(maximum);
    run(actions.refreshRulersAndCanvas);
}

// Seeded from every control of the definition; the client size is separate and set only by the
// constructor or setClientSize.
RectLayoutControls::RectLayoutControls(QSize client) : client_(client) {
    for (const auto& control : mainWindowDefinition().controls)
        rects_[control.name] = QRect(control.x, control.y, control.width, control.height);
}

QRect RectLayoutControls::rect(const std::string& name) const {
    const auto it = rects_.find(name);
    // An unknown name gives a null QRect, so the getters read 0 for it and the region behaves as
    // hidden.
    return it == rects_.end() ? QRect() : it->second;
}

// Inserts names not seen before, so setting an unknown name creates it.
void RectLayoutControls::setRect(const std::string& name, const QRect& rect) { rects_[name] = rect; }

}  // namespace pelvanto
