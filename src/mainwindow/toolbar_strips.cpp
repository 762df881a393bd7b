/*
 * Builds the six toolbar strip definitions once, finds a strip by its toolbar name, and computes a
 * strip's layout and docking decisions. Each strip lists its buttons in order, with kSeparator
 * between groups. The object and alignment strips are filled by loops in which a button's index
 * becomes its argument. stripGeometry gives four rectangles for the across or upright layout.
 * stripLeavesDock decides when a dragged board leaves its dock, and checkDocking whether a
 * floating strip docks across, docks upright or stays.
 */
#include "mainwindow/toolbar_strips.h"

#include "mainwindow/command_table.h"

namespace pelvanto {

namespace {

using B = ToolbarButtonDefinition;
// The default-constructed button stands for a separator in every strip's list.
const B kSeparator{};

std::array<StripDefinition, 6> buildStrips() {
    std::array<StripDefinition, 6> s{};
    s[0] = {1,
            "文件工具栏图片框",
            "文件工具条",
            "文件移动",
            "文件工具栏",
            "文件按下",
            245,
            9,
            223,
            232,
            1,
            "编辑工具栏(&E)",
            "cmdToggleEditToolbar",
            "编辑",
            "MaConMoManConWinFilTolBarInfo",
            {B{"新建", "createNewLabel"}, B{"打开", "openLabelWithDialog"}, B{"保存", "saveCurrentLabel", 1},
             kSeparator, B{"剪切", "cutSelection"}, B{"复制", "copySelection"}, B{"粘贴", "pasteClipboard"},
             B{"标准复制", "duplicateLastObjectOfCurrentType"}, kSeparator, B{"重复", "stepUndoHistory", 1},
             B{"撤消", "stepUndoHistory", -1}}};
    // The button list starts empty; the loop below fills it.
    s[1] = {2,
            "对象工具栏图片框",
            "对象工具条",
            "对象移动",
            "对象工具栏",
            "对象按下",
            321,
            9,
            299,
            308,
            1,
            "对象工具栏(&O)",
            "cmdToggleObjectToolbar",
            "对象",
            "MaConMoManConWinObjTolBarInfo",
            {}};
    const char* objectTips[] = {"指针",   "条形码",   "直线", "曲线", "圆形", "矩形",  "菱形",
                                "多边形", "填充矩形", "段落", "文字", "图片", "数据源"};
    // Button i runs objectToolbarClicked with argument i, its tool number, from 0 (指针) to 12
    // (数据源).
    for (int i = 0; i < 13; ++i) s[1].buttons.push_back(B{objectTips[i], "objectToolbarClicked", i});
    s[2] = {3,
            "颜色工具栏图片框",
            "颜色工具条",
            "颜色移动",
            "颜色工具栏",
            "颜色按下",
            177,
            9,
            92,
            101,
            1,
            "缩放工具栏(&V)",
            "cmdToggleZoomToolbar",
            "缩放",
            "MaConMoManConWinColTolBarInfo",
            {B{"放大", "cmdZoomIn"}, B{"缩小", "zoomOutStep"}, B{"调整到窗口大小", "cmdZoomFit"},
             B{"实际大小", "resetZoomTo100"}}};
    s[3] = {4,
            "格式工具栏图片框",
            "格式工具条",
            "格式移动",
            "格式工具栏",
            "格式按下",
            437,
            9,
            415,
            424,
            2,
            "对齐工具栏(&G)",
            "cmdToggleAlignToolbar",
            "对齐",
            "MaConMoManConWinModTolBarInfo",
            {}};
    // The empty tips at 6, 11 and 15 mark separators. Every other entry's index is its argument,
    // so 页面垂直居中 passes 7.
    const char* formatTips[] = {"左对齐",
                                "右对齐",
                                "顶对齐",
                                "底对齐",
                                "水平中间对齐",
                                "垂直中间对齐",
                                "",
                                "页面垂直居中",
                                "页面水平居中",
                                "水平平均分布",
                                "垂直平均分布",
                                "",
                                "等宽",
                                "等高",
                                "等高宽",
                                "",
                                "0",
                                "90",
                                "180",
                                "270"};
    // The test reads a tip's first character; an empty tip becomes kSeparator instead of a button.
    for (int i = 0; i < 20; ++i)
        s[3].buttons.push_back(*formatTips[i] ? B{formatTips[i], "onFormatToolbarClick", i} : kSeparator);
    s[4] = {5,
            "查看工具栏图片框",
            "查看工具条",
            "查看移动",
            "查看工具栏",
            "查看按下",
            222,
            9,
            200,
            209,
            2,
            "视图工具栏(&T)",
            "cmdToggleViewToolbar",
            "视图",
            "MaConMoManConWinLokTolBarInfo",
            {B{"标签对象上移一层", "changeZOrder", 0}, B{"标签对象下移一层", "changeZOrder", 1},
             B{"标签对象移到最上层", "changeZOrder", 2}, B{"标签对象移到最下层", "changeZOrder", 3},
             kSeparator, B{"可视", "setSelectionFlag", SelectionFlag::Show},
             B{"隐藏", "setSelectionFlag", SelectionFlag::Hide}, kSeparator,
             B{"锁定", "setSelectionFlag", SelectionFlag::Lock},
             B{"解除锁定", "setSelectionFlag", SelectionFlag::Unlock}}};
    s[5] = {6,
            "排列工具栏图片框",
            "排列工具条",
            "排列移动",
            "排列工具栏",
            "排列按下",
            484,
            163,
            308,
            320,
            3,
            "设置工具栏(&S)",
            "cmdToggleSettingsToolbar",
            "设置",
            "MaConMoManConWinPalTolBarInfo",
            {B{"粗体", "onSettingsToolbarClick", 0}, B{"斜体", "onSettingsToolbarClick", 1},
             B{"下划线", "onSettingsToolbarClick", 2}, kSeparator, B{"左对齐", "onSettingsToolbarClick", 4},
             B{"居中", "onSettingsToolbarClick", 5}, B{"右对齐", "onSettingsToolbarClick", 6}, kSeparator,
             B{"打印设置", "cmdPrintSetup"}, B{"打印预览", "openPrintPreview"}, B{"打印", "cmdPrint"},
             kSeparator, B{"标签批量数据", "cmdBatchData"}, B{"系统设置", "cmdSystemSettings"}}};
    // Only the settings strip gets the extra across length; stripGeometry adds it to the across
    // layout alone.
    s[5].acrossExtra = kSettingsStripExtra;
    return s;
}

}  // namespace

// Built on the first call and shared by every caller afterwards.
const std::array<StripDefinition, 6>& toolbarStrips() {
    static const std::array<StripDefinition, 6> strips = buildStrips();
    return strips;
}

// A linear search over the six strips; nullptr when no strip's toolbar name matches.
const StripDefinition* stripByToolbar(const std::string& toolbarName) {
    for (const StripDefinition& s : toolbarStrips())
        if (s.toolbar == toolbarName) return &s;
    return nullptr;
}

// Upright, the strip is 25 wide and length tall, with a 9-high grip, the toolbar from y 9, and a
// 13-high button at uprightButtonTop. Across, it is length + acrossExtra wide and 25 tall, with
// the toolbar shifted right by acrossExtra and a 13-wide button at the far end.
StripGeometry stripGeometry(const StripDefinition& strip, bool upright) {
    if (upright)
        return {QRect(0, 0, 25, strip.length), QRect(0, 0, 25, 9), QRect(0, 9, 24, strip.toolbarLength),
                QRect(0, strip.uprightButtonTop, 25, 13)};
    const int length = strip.length + strip.acrossExtra;
    return {QRect(0, 0, length, 25), QRect(0, 0, 9, 25),
            QRect(strip.toolbarLeft + strip.acrossExtra, 0, strip.toolbarLength, 24),
            QRect(length - 13, 0, 13, 25)};
}

// A board leaves when it is more than 5 px above, left of or below its place; moving right never
// makes it leave. (30, 3) stays; (0, 6) and (-6, 0) leave.
bool stripLeavesDock(int left, int top) { return top < -5 || left < -5 || top > 5; }

DockingDecision checkDocking(const DockingInput& in) {
    // Differences within 1e-7 count as equal, so both tests below are strict beyond that margin.
    constexpr double kTolerance = 1e-7;
    // The threshold is the main window's top, plus its non-client height (mainHeight -
    // clientHeight), plus bodyTop, plus 10. With mainTop 100, mainHeight 600, clientHeight 570 and
    // bodyTop 50 it is 190, and floatTop 180 docks across. This test comes first, so it wins when
    // both apply.
    const double acrossThreshold =
        static_cast<double>(in.mainTop) + (in.mainHeight - in.clientHeight) + in.bodyTop + 10;
    if (in.floatTop - acrossThreshold < -kTolerance) return DockingDecision::DockAcross;
    // Only when the right dock is empty. With mainLeft 0, mainWidth 800 and floatWidth 210 the
    // threshold is 600, so floatLeft 601 docks upright and 600 stays.
    const double uprightThreshold =
        static_cast<double>(in.mainLeft) + in.mainWidth - in.floatWidth + in.rightDockWidth + 10;
    if (in.rightDockWidth == 0 && in.floatLeft - uprightThreshold > kTolerance)
        return DockingDecision::DockUpright;
    return DockingDecision::Stay;
}

}  // namespace pelvanto
