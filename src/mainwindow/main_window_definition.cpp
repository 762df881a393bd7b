/*
 * Builds the main window's control tree once and keeps it as a static WindowDefinition. The helper
 * `c` fills one ControlDefinition from a kind, a name, a parent name, a rectangle and a caption.
 * `build` appends the controls in a fixed order. A parent is named by string, an empty parent
 * meaning the window itself, and every parent named here is added before its children. Each
 * rectangle is relative to its parent and holds the values the layout in main_window_layout.cpp
 * computes at the 785 x 514 client size, from which RectLayoutControls seeds its table.
 */
#include "mainwindow/main_window_definition.h"

#include "mainwindow/toolbar_strips.h"

namespace pelvanto {

namespace {

using K = ControlKind;

// Sets only kind, name, parent, geometry and caption; properties and captionKey keep their
// defaults unless the caller sets them on the returned copy, as the combo box and two status
// labels below do.
ControlDefinition c(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                    const char* caption = "") {
    ControlDefinition d;
    d.kind = kind;
    d.name = name;
    d.parent = parent;
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.caption = caption;
    return d;
}

WindowDefinition build() {
    WindowDefinition w;
    w.name = "MainWindow";
    w.captionKey = "MaConMoManConWinTitle1";
    w.caption = "Pelvanto";
    // The same pair (8, 82) is what main_window_lists.cpp passes to translateText for this
    // window's texts.
    w.module = 8;
    w.window = 82;
    w.width = kDesignClientWidth;
    w.height = kDesignClientHeight;
    auto& v = w.controls;
    // Names must differ, because RectLayoutControls keys its rectangles by name and a repeated
    // name would keep only the later rectangle.
    const auto add = [&](ControlDefinition d) { v.push_back(std::move(d)); };

    // Toolbar rows: background bands and the six strip containers.
    add(c(K::Board, "背景辅助工具条1", "", 0, 0, 785, 25));
    // The bands sit at 0, 26 and 52: 25 high with a 1-pixel gap, the spacing placeBands reproduces
    // as bottom + 1.
    add(c(K::Board, "背景辅助工具条2", "", 0, 26, 785, 25));
    add(c(K::Board, "背景辅助工具条3", "", 0, 52, 785, 25));
    // Row 1 strips lie end to end: 0 + 245 = 245, 245 + 321 = 566, the same lefts placeToolbarRows
    // computes.
    add(c(K::Board, "文件工具栏图片框", "", 0, 0, 245, 25));
    add(c(K::Board, "对象工具栏图片框", "", 245, 0, 321, 25));
    add(c(K::Board, "颜色工具栏图片框", "", 566, 0, 177, 25));
    add(c(K::Board, "格式工具栏图片框", "", 0, 26, 437, 25));
    add(c(K::Board, "查看工具栏图片框", "", 437, 26, 222, 25));
    add(c(K::Board, "排列工具栏图片框", "", 0, 52, 484 + kSettingsStripExtra, 25));

    // Body.
    add(c(K::Board, "主底板", "", 0, 77, 785, 417));
    add(c(K::Board, "工作底板", "", 0, 77, 785, 417));

    // Left dock.
    add(c(K::Board, "属性底板", "工作底板", 0, 0, 220, 417));
    add(c(K::Shape, "属性对象组件外形框", "属性底板", 0, 21, 220, 375));
    add(c(K::TabPages, "属性对象选择夹1", "属性底板", 1, 22, 218, 376));
    add(c(K::Page, "属性页", "属性对象选择夹1", 0, 0, 218, 376));
    add(c(K::Page, "条形码页", "属性对象选择夹1", 0, 0, 218, 376));
    add(c(K::Page, "数据源页", "属性对象选择夹1", 0, 0, 218, 376));
    add(c(K::Page, "组件页", "属性对象选择夹1", 0, 0, 218, 376));
    ControlDefinition objects = c(K::ComboBox, "对象组件组合框", "属性页", 4, 4, 212, 20);
    objects.properties = {{"ownScript", "1"}};  // the objects' names
    add(objects);
    add(c(K::GroupBox, "属性分组框", "属性页", 4, 25, 212, 347));
    add(c(K::Board, "属性页面衬布", "属性分组框", 2, 8, 208, 337));
    add(c(K::Board, "属性移动衬布", "属性页面衬布", 0, 0, 208, 337));
    add(c(K::VScrollBar, "属性滑动滚动条", "属性分组框", 195, 7, 16, 338));
    add(c(K::TreeView, "条形码组件框", "条形码页", 4, 4, 212, 368));
    add(c(K::TreeView, "数据源组件框", "数据源页", 4, 4, 212, 368));
    add(c(K::TreeView, "对象组件框", "组件页", 4, 4, 212, 368));
    add(c(K::Board, "属性移动1", "属性底板", 0, 0, 10, 21));
    add(c(K::Label, "属性属性区标题1", "属性底板", 10, 0, 194, 21, "组件-对象-属性"));
    add(c(K::PictureButton, "关闭属性", "属性底板", 206, 6, 9, 9));
    add(c(K::Shape, "横向分隔线1", "属性底板", 0, 0, 220, 2));
    // The tab buttons sit on the dock's bottom edge, 396 = 417 − 21; paintDockTabButtons later
    // recomputes their widths.
    add(c(K::PictureButton, "属性_按钮", "属性底板", 1, 396, 50, 21, "属性"));
    add(c(K::PictureButton, "条形码_按钮", "属性底板", 51, 396, 56, 21, "条形码"));
    add(c(K::PictureButton, "数据源_按钮", "属性底板", 107, 396, 56, 21, "数据源"));
    add(c(K::PictureButton, "组件_按钮", "属性底板", 163, 396, 50, 21, "组件"));
    add(c(K::Shape, "分隔条1", "工作底板", 220, 0, 1, 417));

    // Design area.
    add(c(K::Board, "工作设计区选择夹", "工作底板", 221, 0, 563, 417));
    add(c(K::Board, "工作区头标签", "工作设计区选择夹", 0, 0, 563, 20));
    add(c(K::Board, "工作区头底板", "工作区头标签", 0, 0, 527, 20));
    add(c(K::Board, "工作区头滑板", "工作区头底板", 0, 0, 489, 20));
    add(c(K::Button, "标签名称", "工作区头滑板", 1, 2, 120, 18));
    add(c(K::Shape, "工作区头分线", "工作区头标签", 0, 0, 563, 2));
    add(c(K::PictureButton, "工作区头左边", "工作区头标签", 529, 6, 9, 9));
    add(c(K::PictureButton, "工作区头右边", "工作区头标签", 539, 6, 9, 9));
    add(c(K::PictureButton, "工作区头关闭", "工作区头标签", 551, 6, 9, 9));
    add(c(K::Board, "工作区", "工作设计区选择夹", 0, 20, 563, 397));
    add(c(K::Board, "工作区页面", "工作区", 0, 0, 563, 397));
    // Each nested board shrinks by fixed margins: 563 x 397 → 561 x 395 → 558 x 391.
    add(c(K::Board, "工作区背景", "工作区页面", 0, 0, 561, 395));
    add(c(K::Board, "工作中心区", "工作区背景", 0, 0, 558, 391));
    add(c(K::Board, "标签设计区", "工作中心区", 0, 0, 558, 391));
    add(c(K::Board, "标签设计左上角", "标签设计区", 0, 0, 18, 18));
    add(c(K::Board, "设计横尺底板", "标签设计区", 18, 0, 540, 18));
    add(c(K::Board, "标签设计横尺", "设计横尺底板", 0, 0, 540, 18));
    add(c(K::Board, "设计纵尺底板", "标签设计区", 0, 18, 18, 373));
    add(c(K::Board, "标签设计纵尺", "设计纵尺底板", 0, 0, 18, 373));
    // Vertical bar left 541 = 558 − 16 − 1, height 357 = 391 − 18 − 16; the horizontal bar below
    // has top 375 = 391 − 16 and width 524 = 558 − 18 − 16.
    add(c(K::VScrollBar, "纵向滚动条1", "标签设计区", 541, 18, 16, 357));
    add(c(K::HScrollBar, "横向滚动条1", "标签设计区", 18, 375, 524, 16));
    add(c(K::Board, "标签设计移动板", "标签设计区", 18, 18, 523, 357));
    // The canvas takes the rulers' lengths, 540 x 373.
    add(c(K::Board, "标签设计画板", "标签设计移动板", 0, 0, 540, 373));
    add(c(K::Shape, "分隔条", "工作底板", 784, 0, 1, 417));

    // Right dock, hidden after start-up.
    add(c(K::Board, "对象组件区", "工作底板", 785, 0, 40, 417));
    add(c(K::Board, "对象移动1", "对象组件区", 0, 0, 10, 21));
    add(c(K::Label, "对象组件区标题", "对象组件区", 10, 0, 30, 21));
    add(c(K::PictureButton, "关闭对象", "对象组件区", 28, 6, 9, 9));
    add(c(K::Shape, "横向分隔线2", "对象组件区", 0, 0, 40, 2));
    add(c(K::Board, "竖型工具栏", "对象组件区", 0, 21, 40, 396));

    // Status bar.
    add(c(K::Board, "状态背景", "", 0, 494, 785, 20));
    add(c(K::Shape, "状态背景外形框1", "状态背景", 0, 2, 275, 18));
    add(c(K::Board, "主控窗图片框1", "状态背景外形框1", 1, 1, 20, 16));
    ControlDefinition current = c(K::Label, "打印机标签", "状态背景外形框1", 21, 1, 152, 16, "当前对象:");
    current.properties = {{"ownScript", "1"}};  // the current object's kind and name
    add(current);
    add(c(K::Label, "鼠标坐标X", "状态背景外形框1", 173, 1, 50, 16, "X:00.00"));
    add(c(K::Label, "鼠标坐标Y", "状态背景外形框1", 223, 1, 50, 16, "Y:00.00"));
    add(c(K::Shape, "状态背景外形框2", "状态背景", 279, 2, 266, 18));
    add(c(K::Label, "主控窗标签1", "状态背景外形框2", 1, 1, 56, 16, "左边(x):"));
    add(c(K::Edit, "左边编辑框", "状态背景外形框2", 59, 1, 46, 16, "00.00"));
    add(c(K::Label, "主控窗标签2", "状态背景外形框2", 107, 1, 80, 16, "mm  顶边(y):"));
    add(c(K::Edit, "顶边编辑框", "状态背景外形框2", 189, 1, 46, 16, "00.00"));
    // Wide enough for "mm" in the fonts Linux ships.
    add(c(K::Label, "主控窗标签3", "状态背景外形框2", 237, 1, 26, 16, "mm"));
    add(c(K::Shape, "状态背景外形框3", "状态背景", 549, 2, 232, 18));
    ControlDefinition notice =
        c(K::Label, "公司名称信息标签", "状态背景外形框3", 1, 1, 196, 16, "Pelvanto 标签设计系统");
    notice.captionKey = "MaConMoManConWinStatusTitle1";
    add(notice);
    // The year label sits at 197 = 232 − 34 − 1, and the label before it is 196 = 232 − 34 − 2
    // wide, the same offsets placeStatusBar applies.
    add(c(K::Label, "最新年份标签", "状态背景外形框3", 197, 1, 34, 16));

    add(c(K::Button, "工具栏焦点按钮", "", 664, 56, 1, 1));
    return w;
}

}  // namespace

// A function-local static runs build exactly once, even when the first calls arrive together, and
// every caller gets the same object.
const WindowDefinition& mainWindowDefinition() {
    static const WindowDefinition definition = build();
    return definition;
}

}  // namespace pelvanto
