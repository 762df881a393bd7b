/*
 * Builds the new-label wizard's window as one table of control rows, each giving a kind, a name, a
 * parent control's name, a place and size, and a caption key with its default caption. The small
 * helpers wrap controlRow so that most rows need only what differs: labels pinned to caption
 * tables 7/711 or 7/71, unit labels, spin boxes and the bottom buttons. Each page builder appends
 * its page row before that page's controls, and newLabelPage adds the inner tab control "选择夹2"
 * before its four inner pages. The finished definition is built once on the first call and then
 * returned by reference, while newLabelWizardCaptionSuffixes supplies the caption suffixes and
 * mnemonic buddies of some of its labels.
 */
#include "setup/wizard/new_label_wizard_definition.h"

#include "properties/shared_lists.h"
#include "setup/paper_items.h"
#include "setup/paper_sizes.h"
#include "windows/control_rows.h"

namespace pelvanto {

namespace {

using K = ControlKind;

// Passes controlRow the defaults of most rows in this window: no caption key or caption, module 0,
// window 0, no extra properties, and a fixed true in the argument after window. The properties are
// moved in. Visibility is changed afterwards only by hidden() and bottomButton().
ControlDefinition row(K kind, const char* name, const char* parent, int x, int y, int w, int h,
                      const char* key = "", const char* caption = "", int module = 0, int window = 0,
                      ControlProperties properties = {}) {
    return controlRow(kind, name, parent, x, y, w, h, key, caption, module, window, true,
                      std::move(properties));
}
// Takes the row by value, so it can wrap any row() call and return the same row with visible
// cleared.
ControlDefinition hidden(ControlDefinition c) {
    c.visible = false;
    return c;
}
// Labels in this window are 20 high and read their captions from table module 7, window 711.
// label71 below differs only in using window 71.
ControlDefinition label711(const char* name, const char* parent, int x, int y, int w, const char* key,
                           const char* caption) {
    return row(K::Label, name, parent, x, y, w, 20, key, caption, 7, 711);
}
ControlDefinition label71(const char* name, const char* parent, int x, int y, int w, const char* key,
                          const char* caption) {
    return row(K::Label, name, parent, x, y, w, 20, key, caption, 7, 71);
}
// Every unit label is 24 wide and shares one caption key, so a translated "毫米" changes them all
// together.
ControlDefinition millimetres(const char* name, const char* parent, int x, int y) {
    return label711(name, parent, x, y, 24, "LabTriLabPagWinLabelTitle12", "毫米");
}
// An edit box flagged with the "spin" property. It is 22 high, so the callers place it 2 above its
// 20-high label (y - 2) to centre the two on one line.
ControlDefinition spinBox(const char* name, const char* parent, int x, int y, int w) {
    return row(K::Edit, name, parent, x, y, w, 22, "", "", 0, 0, {{"spin", "1"}});
}
// All bottom buttons sit on one row at y 388 and are 72 wide at steps of 74. With x values 164,
// 238, 312, 386 and 460, the last one ends at 532, which is the right edge of the outer tab
// control (8 + 524).
ControlDefinition bottomButton(const char* name, int x, const char* key, const char* caption, int window,
                               bool shown) {
    ControlDefinition c = row(K::PictureButton, name, "", x, 388, 72, 24, key, caption, 7, window);
    c.visible = shown;
    return c;
}

// Builds the combo box's properties from the shared fill-pattern list: first an "itemKey" entry
// with the list's key prefix, then one "item" entry per pattern, in the list's order.
ControlProperties shadingItems() {
    const SharedList& list = fillPatternList();
    ControlProperties items = {{"itemKey", list.keyPrefix}};
    for (const std::string& item : list.items) items.emplace_back("item", item);
    return items;
}

// Page 0: the four ways to begin, and the recent labels.
void optionsPage(std::vector<ControlDefinition>& c) {
    const char* p = "标签选项页";
    c.push_back(row(K::Page, p, "选择夹1", 0, 0, 0, 0, "MaConMoNewLabWinOwnTitle1", "标签选项"));
    const struct {
        const char* button;
        const char* label;
        const char* key;
        const char* caption;
    } ways[] = {{"新建标签_按钮", "标签3", "MaConMoNewLabWinLabeTitle2", "创建新的标签格式(&N)"},
                {"从模板打开_按钮", "标签4", "MaConMoNewLabWinLabeTitle3", "打开模板库中的标签格式(&M)"},
                {"按钮1", "标签5", "MaConMoNewLabWinLabeTitle4", "打开其他标签格式(&O)"},
                {"按钮5", "标签6", "MaConMoNewLabWinLabeTitle5", "打开最近使用的标签(&R)"}};
    // The four ways are 40 apart, at y 12, 52, 92 and 132, and each caption sits 6 lower so it
    // lines up with its 32-px button. After the loop y is 172, so the recent-labels list starts at
    // 174 and ends at 272.
    int y = 12;
    for (const auto& way : ways) {
        // Each way's button has an empty caption. Its text is the label beside it, and the suffix
        // table at the end of this file names that button as the label's buddy.
        c.push_back(row(K::PictureButton, way.button, p, 24, y, 32, 32, "", "", 0, 0, {{"skin", "0"}}));
        c.push_back(row(K::Label, way.label, p, 66, y + 6, 436, 20, way.key, way.caption));
        y += 40;
    }
    c.push_back(row(K::ListBox, "列表框1", p, 66, y + 2, 436, 98, "", "", 0, 0, {{"ownScript", "1"}}));
}

// Page 1: the template library.
void templatePage(std::vector<ControlDefinition>& c) {
    const char* p = "从模板打开页";
    c.push_back(row(K::Page, p, "选择夹1", 0, 0, 0, 0, "MaConMoNewLabWinOwnTitle2", "从模板打开"));
    // The tree, the list and the preview group sit side by side at x 6–156, 162–342 and 348–514.
    c.push_back(row(K::TreeView, "树型框1", p, 6, 6, 150, 270));
    c.push_back(row(K::ListView, "超级列表框1", p, 162, 6, 180, 270, "", "", 0, 0, {{"ownScript", "1"}}));
    c.push_back(
        row(K::GroupBox, "分组框1", p, 348, 0, 166, 276, "LabTriPamajSetWinLabTitle8", "-预览-", 7, 73));
    // 标签1 is 6 px wider and taller than the board placed 3 px inside it, so it forms a 3-px frame
    // around the preview board 画板1.
    c.push_back(row(K::Label, "标签1", "分组框1", 6, 22, 155, 197));
    c.push_back(row(K::Board, "画板1", "分组框1", 9, 25, 149, 191));
}

// Page 2: custom or predefined settings.
void choicePage(std::vector<ControlDefinition>& c) {
    const char* p = "向导页";
    c.push_back(row(K::Page, p, "选择夹1", 0, 0, 0, 0, "MaConMoNewLabWinOwnTitle3", "向导"));
    c.push_back(row(
        K::Label, "标签7", p, 24, 20, 470, 60, "MaConMoNewLabWinLabeTitle6",
        "新建标签格式设置指定当前标签的大小、外观形状和位置以及设计页面大小等。您可以选择预定义的设置或者指定"
        "自己的自定义设置。"));
    // The two radio buttons are 30 px apart, under a 60-high explanatory label.
    c.push_back(row(K::RadioButton, "单选框3", p, 40, 96, 300, 22, "MaConMoNewLabWinOnSelBoxTitle3",
                    "指定自定义设置"));
    c.push_back(row(K::RadioButton, "单选框4", p, 40, 126, 300, 22, "MaConMoNewLabWinOnSelBoxTitle4",
                    "使用预定义设置"));
}

// Inner page 1: the label's size, shape and background.
void appearancePage(std::vector<ControlDefinition>& c) {
    const char* p = "新建标签页1";
    c.push_back(row(K::Page, p, "选择夹2", 0, 0, 0, 0));
    const char* size = "标签页面分组框1";
    c.push_back(row(K::GroupBox, size, p, 4, 2, 358, 54, "MaConMoNewLabWinFnzboxTitle1", "标签大小"));
    c.push_back(label711("标签页面标签1", size, 10, 24, 76, "LabTriLabPagWinLabelTitle1", "宽度"));
    c.push_back(row(K::Edit, "标签页面编辑框1", size, 86, 22, 56, 22));
    c.push_back(millimetres("标签页面标签2", size, 146, 24));
    c.push_back(label711("标签页面标签3", size, 178, 24, 76, "LabTriLabPagWinLabelTitle3", "高度"));
    c.push_back(row(K::Edit, "标签页面编辑框2", size, 256, 22, 56, 22));
    c.push_back(millimetres("标签页面标签4", size, 316, 24));
    const char* shape = "标签页面分组框2";
    c.push_back(row(K::GroupBox, shape, p, 4, 60, 358, 104, "MaConMoNewLabWinFnzboxTitle2", "标签形状"));
    // The four shape choices form a 2×2 grid with columns at x 10 and 176 and rows at y 20 and 48.
    // Their captions are not set in this table.
    c.push_back(row(K::RadioButton, "标签页面单选框1", shape, 10, 20, 160, 24));
    c.push_back(row(K::RadioButton, "标签页面单选框2", shape, 176, 20, 160, 24));
    c.push_back(row(K::RadioButton, "标签页面单选框3", shape, 10, 48, 160, 24));
    c.push_back(row(K::RadioButton, "标签页面单选框4", shape, 176, 48, 160, 24));
    c.push_back(
        hidden(label711("标签页面标签5", shape, 176, 78, 80, "LabTriLabPagWinLabelTitle5", "圆角大小")));
    // The corner-size label and box start hidden, and the box starts with the text "20".
    c.push_back(hidden(row(K::Edit, "标签页面编辑框3", shape, 258, 76, 44, 22, "", "20")));
    const char* back = "标签页面分组框3";
    c.push_back(
        row(K::GroupBox, back, p, 4, 168, 358, 100, "LabTriLabPagWinLabelTitle13", "标签背景", 7, 711));
    c.push_back(row(K::Label, "标签页面标签6", back, 10, 24, 64, 20, "LabTriBarCodeTrWinLabelTitle5",
                    "背景颜色", 7, 712));
    c.push_back(row(K::ColourPicker, "标签页面颜色选择器1", back, 76, 22, 90, 22));
    c.push_back(label711("标签页面标签8", back, 172, 24, 78, "LabTriLabPagWinLabelTitle8", "底纹颜色"));
    // The pattern-colour picker starts disabled.
    c.push_back(
        row(K::ColourPicker, "标签页面颜色选择器2", back, 252, 22, 90, 22, "", "", 0, 0, {{"enabled", "0"}}));
    c.push_back(
        row(K::Label, "标签页面标签7", back, 10, 60, 64, 20, "MaConMoNewLabWinLabeTitle7", "背景底纹"));
    c.push_back(row(K::ComboBox, "标签页面组合框1", back, 76, 58, 190, 22, "", "", 7, 711, shadingItems()));
}

// Inner page 2: printer type, paper, orientation, rows and columns, gaps.
void paperPage(std::vector<ControlDefinition>& c) {
    const char* p = "新建标签页2";
    c.push_back(row(K::Page, p, "选择夹2", 0, 0, 0, 0));
    c.push_back(
        row(K::RadioButton, "单选框1", p, 10, 4, 160, 22, "MaConMoNewLabWinOnSelBoxTitle1", "普通打印机"));
    c.push_back(
        row(K::RadioButton, "单选框2", p, 180, 4, 160, 22, "MaConMoNewLabWinOnSelBoxTitle2", "标签打印机"));
    c.push_back(row(K::Shape, "外形框2", p, 4, 30, 358, 1));
    const char* paper = "标签页面分组框4";
    c.push_back(row(K::GroupBox, paper, p, 4, 34, 358, 60));
    c.push_back(
        row(K::Label, "标签页面标签17", paper, 8, 10, 70, 20, "MaConMoNewLabWinPubInfo2", "纸张大小:"));
    // The paper list and the hidden size list 组合框1 share the same place and size, so only one of
    // them is seen at a time.
    c.push_back(row(K::ComboBox, "标签页面组合框2", paper, 80, 8, 176, 22, "", "", 0, 0, paperItems()));
    // The hidden size list, wide enough for its longest size, under the paper list.
    c.push_back(hidden(row(K::ComboBox, "组合框1", paper, 80, 8, 176, 22, "", "", 0, 0, paperSizeItems())));
    c.push_back(label711("标签页面标签16", paper, 8, 36, 70, "LabTriLabPagWinLabelTitle1", "宽度"));
    // The paper width box is 编辑框5 and the height box is 编辑框4. The caption suffix table pairs them
    // with the same labels (16 with 5, 13 with 4). Both boxes start disabled.
    c.push_back(row(K::Edit, "标签页面编辑框5", paper, 80, 34, 56, 22, "", "", 0, 0, {{"enabled", "0"}}));
    c.push_back(millimetres("标签页面标签14", paper, 140, 36));
    c.push_back(label711("标签页面标签13", paper, 176, 36, 76, "LabTriLabPagWinLabelTitle3", "高度"));
    c.push_back(row(K::Edit, "标签页面编辑框4", paper, 254, 34, 56, 22, "", "", 0, 0, {{"enabled", "0"}}));
    c.push_back(millimetres("标签页面标签15", paper, 314, 36));
    const char* layout = "打印设置分组框3";
    c.push_back(row(K::GroupBox, layout, p, 4, 98, 358, 82, "MaConMoNewLabWinFnzboxTitle3", "方向与行列"));
    c.push_back(row(K::RadioButton, "打印设置单选框3", layout, 10, 20, 103, 26));
    c.push_back(row(K::RadioButton, "打印设置单选框4", layout, 10, 50, 103, 26));
    c.push_back(label71("打印设置标签6", layout, 115, 24, 50, "LabTriPriSetWinLabelTitle15", "行数:"));
    c.push_back(spinBox("打印设置编辑框4", layout, 166, 22, 46));
    c.push_back(label71("打印设置标签11", layout, 115, 54, 50, "LabTriPriSetWinLabelTitle19", "列数:"));
    c.push_back(spinBox("打印设置编辑框5", layout, 166, 52, 46));
    // The automatic check box sits between the rows and columns lines, at y 38 between 22 and 52.
    c.push_back(row(K::CheckBox, "打印设置选择框5", layout, 230, 38, 110, 22, "LabTriPriSetWinSellTitle5",
                    "自动计算", 7, 71));
    const char* gaps = "打印设置分组框4";
    c.push_back(row(K::GroupBox, gaps, p, 4, 184, 358, 84, "MaConMoNewLabWinFnzboxTitle4", "间距与边距"));
    const struct {
        const char* label;
        const char* key;
        const char* caption;
        const char* box;
        const char* unit;
        int x, y;
    } lengths[] = {
        {"打印设置标签12", "LabTriPriSetWinLabelTitle20", "水平间距:", "打印设置编辑框6", "打印设置标签13", 8,
         24},
        {"打印设置标签14", "LabTriPriSetWinLabelTitle21", "垂直间距:", "打印设置编辑框7", "打印设置标签15",
         180, 24},
        {"打印设置标签16", "LabTriPriSetWinLabelTitle22", "顶边边距:", "打印设置编辑框8", "打印设置标签17", 8,
         54},
        {"打印设置标签18", "LabTriPriSetWinLabelTitle23", "左边边距:", "打印设置编辑框9", "打印设置标签19",
         180, 54},
    };
    for (const auto& l : lengths) {
        // The left column's labels are 84 wide and the right column's are 76. The box follows the
        // label directly and the unit comes 60 after the label's end. For example, on the left the
        // label spans 8–92, the box 92–134 and the unit starts at 152; on the right the label
        // spans 180–256, the box 256–298 and the unit spans 316–340, inside the 358-wide group.
        const int width = l.x == 8 ? 84 : 76;
        c.push_back(label71(l.label, gaps, l.x, l.y, width, l.key, l.caption));
        c.push_back(spinBox(l.box, gaps, l.x + width, l.y - 2, 42));
        c.push_back(millimetres(l.unit, gaps, l.x + width + 60, l.y));
    }
}

// Inner page 3: the order of the labels on the sheet.
void orderPage(std::vector<ControlDefinition>& c) {
    const char* p = "新建标签页3";
    c.push_back(row(K::Page, p, "选择夹2", 0, 0, 0, 0));
    const char* order = "打印设置分组框5";
    c.push_back(row(K::GroupBox, order, p, 4, 2, 358, 78, "MaConMoNewLabWinFnzboxTitle5", "标签顺序"));
    c.push_back(
        row(K::Label, "打印设置标签20", order, 10, 28, 70, 20, "MaConMoNewLabWinLabeTitle8", "起始位置:"));
    c.push_back(spinBox("打印设置编辑框10", order, 82, 26, 46));
    c.push_back(label71("打印设置标签21", order, 160, 28, 72, "LabTriPriSetWinLabelTitle25", "排列顺序:"));
    c.push_back(row(K::RadioButton, "打印设置单选框5", order, 234, 16, 104, 22, "LabTriPriSetWinOnSelTitle3",
                    "水平方向", 7, 71));
    c.push_back(row(K::RadioButton, "打印设置单选框6", order, 234, 44, 104, 22, "LabTriPriSetWinOnSelTitle4",
                    "垂直方向", 7, 71));
    // The mirror check box belongs to the page itself, not to the order group. It sits at y 88,
    // below the group's bottom at 80.
    c.push_back(row(K::CheckBox, "打印设置选择框1", p, 10, 88, 160, 22, "LabTriPriSetWinSellTitle1",
                    "镜像位置", 7, 71));
}

// Page 3: the inner pages beside the sheet preview and the two summaries.
void newLabelPage(std::vector<ControlDefinition>& c) {
    const char* p = "新建标签页";
    c.push_back(row(K::Page, p, "选择夹1", 0, 0, 0, 0, "MaConMoNewLabWinOwnTitle4", "新建标签"));
    // The inner tab control spans x 2–372 on the page, and the preview column starts just after it
    // at 374.
    c.push_back(row(K::TabPages, "选择夹2", p, 2, 4, 370, 276));
    // Inner page 0 holds no controls. The three inner pages of real settings come after it.
    c.push_back(row(K::Page, "新建标签页0", "选择夹2", 0, 0, 0, 0));
    appearancePage(c);
    paperPage(c);
    orderPage(c);
    c.push_back(
        row(K::Label, "打印设置标签8", p, 374, 4, 144, 18, "LabTriPamajSetWinLabTitle8", "-预览-", 7, 73));
    c.push_back(row(K::PictureBox, "图片框2", p, 374, 24, 144, 148));
    // The preview board sits 2 px inside its 144×148 picture box, which leaves it 140×144.
    c.push_back(row(K::Board, "打印设置预览画板", "图片框2", 2, 2, 140, 144));
    c.push_back(row(K::Label, "标签8", p, 374, 180, 144, 36, "MaConMoNewLabWinPubInfo1", "标签大小:"));
    c.push_back(row(K::Label, "标签9", p, 374, 220, 144, 36, "MaConMoNewLabWinPubInfo2", "纸张大小:"));
}

}  // namespace

// The static array lives for the whole program, so the returned span never dangles. The 标签3–标签6
// rows add no text; they only give each way's label its button as the mnemonic buddy.
std::span<const CaptionSuffix> newLabelWizardCaptionSuffixes() {
    static const CaptionSuffix suffixes[] = {
        {"标签页面标签1", "(&W):", "标签页面编辑框1"},
        {"标签页面标签3", "(&H):", "标签页面编辑框2"},
        {"标签页面标签16", "(&W):", "标签页面编辑框5"},
        {"标签页面标签13", "(&H):", "标签页面编辑框4"},
        {"标签页面标签6", ":", ""},
        {"标签页面标签7", ":", ""},
        {"标签页面标签8", ":", ""},
        {"标签3", "", "新建标签_按钮"},
        {"标签4", "", "从模板打开_按钮"},
        {"标签5", "", "按钮1"},
        {"标签6", "", "按钮5"},
    };
    return suffixes;
}

const WindowDefinition& newLabelWizardDefinition() {
    // The immediately called lambda fills the definition once. C++ initialises the function-local
    // static a single time, even if several threads call this first.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "NewLabelWizard";
        w.captionKey = "MaConMoNewLabWinTitle1";
        w.caption = "Pelvanto - 标签格式选项";
        w.module = 8;
        w.window = 85;
        w.width = 540;
        w.height = 420;
        w.frameless = true;
        std::vector<ControlDefinition>& c = w.controls;
        // A shape as large as the whole 540×420 frameless window, added first and under every
        // other control.
        c.push_back(row(K::Shape, "外形框1", "", 0, 0, 540, 420));
        // The title label carries the "drag" property. It spans x 1–517, and the close button
        // continues from 518 to 539.
        c.push_back(row(K::Label, "标签", "", 1, 1, 516, 15, "MaConMoNewLabWinTitle1",
                        "Pelvanto - 标签格式选项", 0, 0, {{"drag", "1"}}));
        c.push_back(row(K::PictureButton, "关闭", "", 518, 1, 21, 15, "", "×", 0, 0, {{"skin", "0"}}));
        c.push_back(row(K::PictureBox, "图片框1", "", 1, 16, 538, 46));
        c.push_back(row(K::Label, "标签2", "图片框1", 56, 13, 470, 20, "MaConMoNewLabWinLabeTitle1",
                        "请选择您想要操作的标签选项"));
        // The outer tabs span y 66–380, which leaves room for the bottom buttons at 388 and the
        // check box at 389.
        c.push_back(row(K::TabPages, "选择夹1", "", 8, 66, 524, 314));
        optionsPage(c);
        templatePage(c);
        choicePage(c);
        newLabelPage(c);
        c.push_back(row(K::CheckBox, "选择框1", "", 10, 389, 150, 22, "MaConMoNewLabWinSelectBoxTitle1",
                        "不再显示此对话框"));
        c.push_back(bottomButton("按钮7", 164, "LabTriPriSetWinBut3", "上一步(U)", 71, false));
        c.push_back(bottomButton("按钮6", 238, "LabTriPriSetWinBut4", "下一步(N)", 71, false));
        c.push_back(bottomButton("按钮2", 312, "LabTriPubTriInfo72", "确定(O)", 70, false));
        c.push_back(bottomButton("按钮3", 386, "LabTriPubTriInfo73", "取消(C)", 70, true));
        c.push_back(bottomButton("按钮4", 460, "LabTriPubTriInfo74", "帮助(H)", 70, true));
        return w;
    }();
    return definition;
}

}  // namespace pelvanto
