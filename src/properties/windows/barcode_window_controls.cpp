/*
 * Declares the barcode property window's controls as data: a layout record plus one flat list of
 * definitions. Each definition is placed by parent name, x, y and width. Captions take a key from
 * one of two caption windows, 712 for the window's own keys and 711 for shared ones. The list runs
 * general page, symbology page, then data page with its tab pages. Within each part, every group,
 * tab set and shape comes before the controls placed in it. Small builders fill in kind, height
 * and caption source, so the page functions read as rows of coordinates.
 */
#include "properties/windows/barcode_window_controls.h"

#include "properties/barcode_fields.h"
#include "properties/shared_lists.h"

namespace pelvanto {

namespace {

// The caption window of this window's own keys; the layout record uses it as its window number
// too.
constexpr int kWindow = 712;
constexpr int kShared = 711;

using K = ControlKind;

std::string edit(int n) { return BarcodeFields::edit(n); }
std::string list(int n) { return BarcodeFields::list(n); }
std::string label(int n) { return BarcodeFields::label(n); }
// Own keys are this fixed prefix plus a number. That number is separate from the control's label
// number.
std::string title(int n) { return "LabTriBarCodeTrWinLabelTitle" + std::to_string(n); }

// A caption of the window's own keys (n of "LabTriBarCodeTrWinLabelTitle<n>").
ControlDefinition caption(int labelNo, const std::string& parent, int x, int y, int w, int key,
                          const char* text, bool colon = true) {
    // Label labelNo gets the own key for `key`. Colon defaults to on; the second caption of a row
    // usually passes false.
    return windowLabel(label(labelNo), parent, x, y, w, title(key), kWindow, text, colon);
}

ControlDefinition box(const std::string& name, const std::string& parent, int x, int y, int w,
                      ControlProperties properties = {}) {
    // An edit box; any extra properties pass through unchanged.
    return windowControl(K::Edit, name, parent, x, y, w, std::move(properties));
}

// A number box with spin arrows between `min` and `max`.
ControlDefinition spinBox(const std::string& name, const std::string& parent, int x, int y, int w, int min,
                          int max) {
    // For example, spinBox(edit(5), ..., 5, 100) adds input "decimal", spin "1", min "5" and max
    // "100".
    return box(
        name, parent, x, y, w,
        {{"input", "decimal"}, {"spin", "1"}, {"min", std::to_string(min)}, {"max", std::to_string(max)}});
}

ControlDefinition listBox(const std::string& name, const std::string& parent, int x, int y, int w,
                          const SharedList* shared = nullptr, ControlProperties properties = {}) {
    // A shared list adds an itemKey only when its prefix is non-empty, then one "item" property
    // per entry in list order.
    if (shared) {
        if (!shared->keyPrefix.empty()) properties.push_back({"itemKey", shared->keyPrefix});
        for (const std::string& item : shared->items) properties.push_back({"item", item});
    }
    ControlDefinition c = windowControl(K::ComboBox, name, parent, x, y, w, std::move(properties));
    // The captions of a shared list's items come from that list's own module and window, not from
    // this window's.
    if (shared) {
        c.captionModule = shared->module;
        c.captionWindow = shared->window;
    }
    return c;
}

ControlDefinition button(const std::string& name, const std::string& parent, int x, int y, int w,
                         const std::string& key, const char* text) {
    ControlDefinition c = windowControl(K::PictureButton, name, parent, x, y, w);
    // Every button is 22 high and always carries its literal text. The "…" buttons pass an empty
    // key and so show only that text.
    c.height = 22;
    c.caption = text;
    if (!key.empty()) {
        // A non-empty key is looked up in module 7 and the shared caption window 711.
        c.captionKey = key;
        c.captionModule = 7;
        c.captionWindow = kShared;
    }
    return c;
}

ControlDefinition page(const std::string& name, const std::string& tabs, const char* text) {
    // A tab page takes its geometry from the tab set, so it is given zero position and width.
    ControlDefinition c = windowControl(K::Page, name, tabs, 0, 0, 0);
    c.caption = text;
    return c;
}

// The group number names the control and `key` picks the caption separately. group(4, ..., 3, ...)
// is 条码属性分组框4 captioned by key 3.
ControlDefinition group(int n, const std::string& parent, int x, int y, int w, int h, int key,
                        const char* text) {
    return windowGroup("条码属性分组框" + std::to_string(n), parent, x, y, w, h,
                       "LabTriBarCodeTrWinFnzboxTitle" + std::to_string(key), kWindow, text);
}

// Unit labels are 30 wide, use a shared key and show no colon.
ControlDefinition millimetres(int labelNo, const std::string& parent, int x, int y) {
    return windowLabel(label(labelNo), parent, x, y, 30, "LabTriLabPagWinLabelTitle12", kShared, "毫米",
                       false);
}

// "常规": name and description, the box, the font and style.
std::vector<ControlDefinition> generalPage() {
    // `size` and `font` name groups 1 and 4, which are defined in this list before their contents.
    const std::string p = "条码属性页1", size = "条码属性分组框1", font = "条码属性分组框4";
    // Width, height, left and top accept decimal input.
    const ControlProperties decimal = {{"input", "decimal"}};
    return {
        windowLabel(label(2), p, 15, 10, 60, "LabTriLabPagWinLabelTitle2", kShared, "名称"),
        box(edit(4), p, 80, 10, 120),
        windowLabel(label(4), p, 210, 10, 60, "LabTriLabPagWinLabelTitle4", kShared, "说明"),
        box(edit(11), p, 275, 10, 125),
        group(1, p, 10, 38, 395, 82, 1, "尺寸与边距"),
        windowLabel(label(1), size, 10, 22, 50, "LabTriLabPagWinLabelTitle1", kShared, "宽度"),
        box(edit(1), size, 65, 22, 70, decimal),
        millimetres(35, size, 139, 22),
        windowLabel(label(21), size, 200, 22, 50, "LabTriLabPagWinLabelTitle10", kShared, "左边"),
        box(edit(12), size, 255, 22, 70, decimal),
        millimetres(37, size, 329, 22),
        windowLabel(label(3), size, 10, 50, 50, "LabTriLabPagWinLabelTitle3", kShared, "高度"),
        box(edit(2), size, 65, 50, 70, decimal),
        millimetres(36, size, 139, 50),
        windowLabel(label(33), size, 200, 50, 50, "LabTriLabPagWinLabelTitle11", kShared, "顶边"),
        box(edit(13), size, 255, 50, 70, decimal),
        millimetres(38, size, 329, 50),
        group(4, p, 10, 126, 395, 140, 3, "字体与样式"),
        caption(11, font, 10, 22, 60, 8, "字体"),
        box(edit(14), font, 75, 22, 150),
        button("条码属性按钮2", font, 227, 21, 24, {}, "…"),
        caption(29, font, 10, 50, 60, 25, "对齐方式"),
        listBox(list(13), font, 75, 50, 110, &barcodeList('b')),
        caption(34, font, 200, 50, 60, 29, "显示方式", false),
        listBox(list(14), font, 265, 50, 110, &rotationList()),
        caption(28, font, 10, 78, 60, 24, "颜色", false),
        caption(6, font, 20, 104, 60, 3, "前景颜色"),
        windowControl(K::ColourPicker, BarcodeFields::picker(1), font, 85, 104, 100),
        caption(8, font, 200, 104, 60, 5, "背景颜色"),
        windowControl(K::ColourPicker, BarcodeFields::picker(2), font, 265, 104, 110, {{"noColour", "1"}}),
    };
}

// "条形码": the symbology and its parameters, the rule hint under them.
std::vector<ControlDefinition> symbologyPage() {
    const std::string p = "条码属性页2", g = "条码属性分组框2";
    // The hint spans the page width and is 60 high to hold several lines; the window turns on word
    // wrap.
    ControlDefinition hint = caption(22, p, 12, 210, 390, 18, "条码数据提示信息", false);
    hint.height = 60;
    return {
        group(2, p, 10, 6, 395, 198, 2, "类型与参数"),
        listBox(list(1), g, 10, 22, 375),
        windowLabel("条码属性AI标签1", g, 10, 52, 50, title(1), kWindow, "AI值"),
        box("条码属性AI编辑框1", g, 65, 52, 50),
        caption(30, g, 130, 52, 90, 26, "数据格式示例"),
        box(edit(15), g, 225, 52, 160, {{"readOnly", "1"}}),
        caption(24, g, 10, 82, 100, 20, "显示字符"),
        listBox(list(9), g, 115, 82, 70, &yesNoList()),
        caption(25, g, 200, 82, 110, 21, "显示空白区标记"),
        listBox(list(10), g, 315, 82, 70, &yesNoList()),
        caption(19, g, 10, 110, 100, 16, "字符显示位置"),
        listBox(list(18), g, 115, 110, 70, &barcodeList('e')),
        caption(15, g, 200, 110, 110, 12, "缩放系数"),
        listBox(list(2), g, 315, 110, 70, &scalingList()),
        caption(26, g, 10, 138, 100, 22, "显示起始终止符*"),
        listBox(list(11), g, 115, 138, 70, &yesNoList()),
        caption(27, g, 200, 138, 110, 23, "自校验"),
        listBox(list(12), g, 315, 138, 70, &yesNoList()),
        caption(10, g, 10, 166, 100, 7, "窄单元x值"),
        spinBox(edit(5), g, 115, 166, 60, 5, 100),
        caption(9, g, 200, 166, 110, 6, "宽窄比率"),
        listBox(list(8), g, 315, 166, 70, &ratioList(), {{"editable", "1"}}),
        hint,
    };
}

// One tab page per data type.
std::vector<ControlDefinition> dataTypePages(const std::string& tabs) {
    // Each page except the first holds one group: 7 serial, 8 data source, 9 typed input, 11
    // formula.
    const std::string serial = "条码属性分组框7", source = "条码属性分组框8", input = "条码属性分组框9",
                      formula = "条码属性分组框11";
    // The formula box is read-only; only the edit and delete buttons change it.
    ControlDefinition formulaBox = box(edit(16), formula, 10, 20, 360, {{"readOnly", "1"}});
    // The five pages' order is the tab index the window selects from the data type, so reordering
    // them shows the wrong page.
    return {
        page("条码属性页4", tabs, "静态数据"),
        page("条码属性页5", tabs, "流水数据"),
        page("条码属性页6", tabs, "数据库"),
        page("条码属性页7", tabs, "动态实时输入"),
        page("条码属性页8", tabs, "公式"),
        box(edit(3), "条码属性页4", 8, 12, 345),
        button("条码属性按钮1", "条码属性页4", 357, 11, 24, {}, "…"),
        group(7, "条码属性页5", 5, 2, 380, 74, 5, "流水数据"),
        caption(12, serial, 10, 18, 60, 9, "流水样式"),
        listBox(list(5), serial, 75, 18, 140, &barcodeList('a')),
        caption(32, serial, 225, 18, 60, 28, "增减方式"),
        listBox(list(16), serial, 290, 18, 80, &barcodeList('d')),
        caption(13, serial, 10, 46, 60, 10, "增减量"),
        spinBox(edit(6), serial, 75, 46, 60, 0, 10),
        group(8, "条码属性页6", 5, 2, 380, 74, 6, "连接数据库"),
        caption(14, source, 10, 18, 60, 11, "数据源名"),
        listBox(list(6), source, 75, 18, 220),
        caption(5, source, 10, 46, 60, 2, "连接字段"),
        listBox(list(7), source, 75, 46, 220),
        group(9, "条码属性页7", 5, 2, 380, 74, 7, "动态实时输入"),
        caption(16, input, 10, 18, 60, 13, "提示信息"),
        box(edit(8), input, 75, 18, 295),
        caption(7, input, 10, 46, 60, 4, "最大长度"),
        spinBox(edit(7), input, 75, 46, 60, 0, 100),
        group(11, "条码属性页8", 5, 2, 380, 74, 8, "公式"),
        formulaBox,
        button("条码属性图形按钮3", formula, 10, 46, 80, "LabTriLabPagObTrWinButTitle1", "编辑(E)"),
        button("条码属性图形按钮4", formula, 100, 46, 80, "LabTriLabPagObTrWinButTitle2", "删除(D)"),
    };
}

// "数据源": the data type, its pages, the grouping and the format rule.
std::vector<ControlDefinition> dataPage() {
    const std::string p = "条码属性页3", tabs = "条码属性选择夹2", show = "条码属性分组框12",
                      rule = "外形框2";
    // Tab captions come from the item key in module 7 and this window's caption window.
    ControlDefinition dataTabs =
        windowControl(K::TabPages, tabs, p, 10, 50, 395, {{"itemKey", "LabTriBarCodeTrWinSelFoldbName"}});
    dataTabs.height = 108;
    dataTabs.captionModule = 7;
    dataTabs.captionWindow = kWindow;
    // This frame holds the format-rule boxes edit 17 to 20, which BarcodeFields binds by name.
    ControlDefinition ruleBox = windowControl(K::Shape, rule, p, 10, 244, 395);
    ruleBox.height = 92;
    std::vector<ControlDefinition> c = {
        group(6, p, 10, 2, 200, 44, 4, "数据类型"),
        listBox(list(15), "条码属性分组框6", 10, 18, 180, &barcodeList('c')),
        dataTabs,
    };
    // The tab pages are appended after the tab set so that their parent exists first.
    const std::vector<ControlDefinition> pages = dataTypePages(tabs);
    c.insert(c.end(), pages.begin(), pages.end());
    c.insert(c.end(), {
                          group(12, p, 10, 162, 395, 78, 9, "数据显示方式"),
                          caption(17, show, 10, 20, 90, 14, "分段显示字符"),
                          listBox(list(17), show, 105, 20, 60, &yesNoList()),
                          caption(20, show, 175, 20, 60, 17, "分段符号"),
                          box(edit(9), show, 240, 20, 50),
                          caption(23, show, 295, 20, 95, 19, "(默认空格)", false),
                          caption(18, show, 10, 48, 90, 15, "分段规则"),
                          box(edit(10), show, 105, 48, 140),
                          caption(31, show, 250, 48, 140, 27, "(逗号分割,如: 1,2,3,4)", false),
                          ruleBox,
                          caption(39, rule, 8, 6, 72, 30, "附加字符首", false),
                          box(edit(17), rule, 82, 6, 96),
                          caption(40, rule, 190, 6, 90, 31, "字符参与编码", false),
                          listBox(list(21), rule, 285, 6, 60, &barcodeList('f')),
                          caption(41, rule, 8, 34, 72, 32, "附加字符尾", false),
                          box(edit(18), rule, 82, 34, 96),
                          caption(42, rule, 190, 34, 90, 31, "字符参与编码", false),
                          listBox(list(22), rule, 285, 34, 60, &barcodeList('f')),
                          caption(43, rule, 8, 62, 72, 33, "插入字符", false),
                          box(edit(19), rule, 82, 62, 56),
                          caption(44, rule, 146, 62, 60, 34, "插入位置", false),
                          spinBox(edit(20), rule, 208, 62, 52, 0, 1000),
                          caption(45, rule, 282, 62, 56, 35, "右边插入", false),
                          listBox(list(23), rule, 340, 62, 50, &barcodeList('f')),
                      });
    return c;
}

}  // namespace

const PropertyWindowLayout& barcodeWindowLayout() {
    // The layout is built once, on first call, and the same object is returned every time.
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l;
        l.name = "BarcodePropertiesWindow";
        l.caption = "条形码属性";
        l.titleKey = "LabTriBarCodeTrWinTitle1";
        l.window = kWindow;
        l.prefix = "条码属性";
        l.width = 446;
        l.height = 446;
        l.pages = {"常规", "条形码", "数据源"};
        // Box numbers 6 and 7 match the hide and lock boxes the window binds by full name.
        l.hideBox = 6;
        l.lockBox = 7;
        l.pageKey = "LabTriBarCodeTrWinSelFoldaName";
        l.pageKeyWindow = kWindow;
        l.pagesFromTabTop = 0;
        return l;
    }();
    return layout;
}

// Concatenates the three pages in tab order: general, symbology, then data.
std::vector<ControlDefinition> barcodeWindowControls() {
    std::vector<ControlDefinition> c = generalPage();
    for (const std::vector<ControlDefinition>& part : {symbologyPage(), dataPage()})
        c.insert(c.end(), part.begin(), part.end());
    return c;
}

}  // namespace pelvanto
