/*
 * Builds the rectangle, circle, diamond and polygon property windows from one BoxWindow
 * description per shape. The rectangle's control names are written out, while the other three are
 * generated from the layout prefix by circleLikeWindow. boxControls adds a shape page to the
 * shared general page: a line group and a fill group, plus a rounded-corner row for the rectangle
 * only. Each make function builds the window, binds every edit to a store into its object kind,
 * and then registers the fill callback that shows that kind's defaults.
 */
#include "properties/windows/box_windows.h"

#include "properties/windows/general_page.h"

namespace pelvanto {

namespace {

// Label text colour for a disabled corner-size row; an enabled row uses 0.
constexpr uint32_t kGreyText = 0x808080;

// What differs between the two twins besides the rounded-corner row.
struct BoxWindow {
    PropertyWindowLayout layout;
    GeneralLayout general;
    LineTrioNames line;
    FillTrioNames fill;
    // Names of the shape page's outer group and its line and fill subgroups, each looked up as a
    // parent by boxControls.
    std::string lineGroup, fillGroup, shapeGroup;
    std::string styleLabel, widthLabel, colourLabel, fillLabel, patternLabel, patternColourLabel;
    bool wholeLineWidth = false;  // the circle's line width box takes digits only
};

const BoxWindow& rectangleWindow() {
    // Built on the first call and returned by reference, so every window shares this one copy.
    static const BoxWindow w{
        {"RectanglePropertiesWindow", "矩形属性", "LabTriJuxinTrWinTitle1", 716, "矩形属性", 416, 368},
        {"矩形属性页1",
         "矩形属性分组框1",
         {"矩形属性编辑框5", "矩形属性编辑框6", "矩形属性编辑框7", "矩形属性编辑框8", "矩形属性编辑框1",
          "矩形属性编辑框2"},
         {"矩形属性标签2", "矩形属性标签4", "矩形属性标签12", "矩形属性标签13", "矩形属性标签1",
          "矩形属性标签3"},
         {"矩形属性标签15", "矩形属性标签16", "矩形属性标签17", "矩形属性标签18"}},
        {"矩形属性组合框1", "矩形属性编辑框3", "矩形属性颜色选择器1"},
        {"矩形属性颜色选择器2", "矩形属性组合框2", "矩形属性颜色选择器3"},
        "矩形属性分组框2",
        "矩形属性分组框3",
        "矩形属性分组框4",
        "矩形属性标签6",
        "矩形属性标签7",
        "矩形属性标签8",
        "矩形属性标签9",
        "矩形属性标签10",
        "矩形属性标签11",
        false};
    return w;
}

// The circle, diamond and polygon windows number their controls alike.
BoxWindow circleLikeWindow(PropertyWindowLayout layout, bool wholeLineWidth) {
    // The prefix is copied because layout is moved into w only at the end. For example, the prefix
    // "圆形属性" with kind "编辑框" and 3 gives "圆形属性编辑框3".
    const std::string p = layout.prefix;
    auto n = [&p](const char* kind, int i) { return p + kind + std::to_string(i); };
    BoxWindow w;
    // The general-page edit boxes here are 3, 5, 6, 7, 1 and 2, while the rectangle uses 5, 6, 7,
    // 8, 1 and 2, so the two name lists cannot share a table.
    w.general = {
        n("页", 1),
        n("分组框", 1),
        {n("编辑框", 3), n("编辑框", 5), n("编辑框", 6), n("编辑框", 7), n("编辑框", 1), n("编辑框", 2)},
        {n("标签", 2), n("标签", 4), n("标签", 5), n("标签", 12), n("标签", 1), n("标签", 3)},
        {n("标签", 13), n("标签", 14), n("标签", 15), n("标签", 16)}};
    w.line = {n("组合框", 1), n("编辑框", 4), n("颜色选择器", 1)};
    w.fill = {n("颜色选择器", 2), n("组合框", 2), n("颜色选择器", 3)};
    w.lineGroup = n("分组框", 2);
    w.fillGroup = n("分组框", 3);
    w.shapeGroup = n("分组框", 4);
    w.styleLabel = n("标签", 6);
    w.widthLabel = n("标签", 7);
    w.colourLabel = n("标签", 8);
    w.fillLabel = n("标签", 9);
    w.patternLabel = n("标签", 10);
    w.patternColourLabel = n("标签", 11);
    w.wholeLineWidth = wholeLineWidth;
    w.layout = std::move(layout);
    return w;
}

const BoxWindow& circleWindow() {
    static const BoxWindow w = circleLikeWindow(
        {"CirclePropertiesWindow", "圆形属性", "LabTriYuxinTrWinTitle1", 715, "圆形属性", 416, 338}, true);
    return w;
}

const BoxWindow& diamondWindow() {
    static const BoxWindow w = circleLikeWindow(
        {"DiamondPropertiesWindow", "菱形属性", "LabTriLixinTrWinTitle1", 717, "菱形属性", 416, 338}, false);
    return w;
}

const BoxWindow& polygonWindow() {
    static const BoxWindow w = circleLikeWindow(
        {"PolygonPropertiesWindow", "多边形属性", "LabTriDbxinTrWinTitle1", 718, "多边形属性", 416, 338},
        false);
    return w;
}

// The properties hold itemKey first and then one "item" entry per string, in list order.
ControlDefinition listControl(const std::string& name, const std::string& parent, int x, int y, int width,
                              const std::vector<std::string>& items, const std::string& key, int window) {
    ControlProperties properties = {{"itemKey", key}};
    for (const std::string& item : items) properties.push_back({"item", item});
    ControlDefinition c = windowControl(ControlKind::ComboBox, name, parent, x, y, width, properties);
    c.captionModule = 7;
    c.captionWindow = window;
    return c;
}

// The spin edit is 40 wide with a minimum of 1 and a caption starting at "1". Here it is used with
// max 10 for line width and 350 for corner size; whole adds integer-only input.
ControlDefinition pixelBox(const std::string& name, const std::string& parent, int x, int y, int max,
                           bool whole) {
    ControlProperties properties = {{"spin", "1"}, {"min", "1"}, {"max", std::to_string(max)}};
    if (whole) properties.push_back({"input", "integer"});
    ControlDefinition c = windowControl(ControlKind::Edit, name, parent, x, y, 40, properties);
    c.caption.assign(1, '1');
    return c;
}

std::vector<ControlDefinition> boxControls(const BoxWindow& b, bool rounded) {
    std::vector<ControlDefinition> c = generalPageControls(b.general);
    // The page name is the prefix followed by "页2", for example "矩形属性页2".
    std::string page = b.layout.prefix;
    page.append("页2");
    // The line group spans y 18 to 102 and the fill group y 108 to 192. The extra 30 pixels hold
    // the rounded row at y 204.
    const int shapeHeight = rounded ? 240 : 210;
    c.insert(
        c.end(),
        {
            windowGroup(b.shapeGroup, page, 8, 4, 368, shapeHeight, "LabTriZixiaTrWinFnzboxcTitle1", 713,
                        "外观形状"),
            windowGroup(b.lineGroup, b.shapeGroup, 10, 18, 348, 84, "LabTriYuxinTrWinFnzboxTitle1", 715,
                        "线条"),
            windowLabel(b.styleLabel, b.lineGroup, 10, 22, 68, "LabTriZixiaTrWinLabelTitle3", 713,
                        "线条类型"),
            listControl(b.line.style, b.lineGroup, 82, 22, 92, lineStyleList().items,
                        "LabTriZixiaTrWinZnhboxaText", 713),
            windowLabel(b.widthLabel, b.lineGroup, 186, 22, 68, "LabTriZixiaTrWinLabelTitle4", 713,
                        "线条宽度"),
            pixelBox(b.line.width, b.lineGroup, 258, 22, 10, b.wholeLineWidth),
            windowLabel(b.colourLabel, b.lineGroup, 10, 52, 68, "LabTriZixiaTrWinLabelTitle5", 713,
                        "线条颜色"),
            windowControl(ControlKind::ColourPicker, b.line.colour, b.lineGroup, 82, 52, 92),
            windowGroup(b.fillGroup, b.shapeGroup, 10, 108, 348, 84, "LabTriYuxinTrWinFnzboxTitle2", 715,
                        "填充"),
            windowLabel(b.fillLabel, b.fillGroup, 10, 22, 68, "LabTriYuxinTrWinLabelTitle1", 715, "填充颜色"),
            windowControl(ControlKind::ColourPicker, b.fill.fillColour, b.fillGroup, 82, 22, 92,
                          {{"noColour", "1"}}),
            windowLabel(b.patternColourLabel, b.fillGroup, 186, 22, 68, "LabTriLabPagWinLabelTitle8", 711,
                        "底纹颜色"),
            windowControl(ControlKind::ColourPicker, b.fill.patternColour, b.fillGroup, 258, 22, 80),
            windowLabel(b.patternLabel, b.fillGroup, 10, 52, 68, "LabTriYuxinTrWinLabelTitle2", 715,
                        "填充底纹"),
            listControl(b.fill.pattern, b.fillGroup, 82, 52, 160, fillPatternList().items,
                        "LabTriLabPagWinZnhboxaText", 711),
        });
    // The rounded row uses fixed rectangle names, so rounded must only be true for
    // rectangleWindow, as in makeRectanglePropertiesWindow.
    if (rounded)
        c.insert(c.end(), {
                              windowLabel("矩形属性标签14", b.shapeGroup, 20, 204, 68,
                                          "LabTriJuxinTrWinLabelTitle1", 716, "圆角矩形"),
                              listControl("矩形属性组合框3", b.shapeGroup, 92, 204, 70, yesNoList().items,
                                          "LabTriLabPagWinZnhboxcText", 711),
                              windowLabel("矩形属性标签5", b.shapeGroup, 196, 204, 68,
                                          "LabTriLabPagWinLabelTitle5", 711, "圆角大小"),
                              pixelBox("矩形属性编辑框4", b.shapeGroup, 268, 204, 350, true),
                          });
    return c;
}

template <class T>
void bindBoxWindow(PropertyWindow& w, const BoxWindow& b) {
    bindGeneralFields<T>(w, b.general.boxes);
    bindFlagBoxes<T>(w, w.controlName("选择框1"), w.controlName("选择框2"));
    bindWindowLineTrio<T>(w, b.line);
    bindWindowFillTrio<T>(w, b.fill);
}

template <class T>
void showBoxWindow(PropertyWindow& w, const BoxWindow& b) {
    showGeneralFields<T>(w, b.general.boxes);
    showFlagBoxes<T>(w, w.controlName("选择框1"), w.controlName("选择框2"));
    showWindowLineTrio<T>(w, b.line);
    showWindowFillTrio<T>(w, b.fill);
}

// The corner-size box and its label follow the rounded-corner choice.
void showRoundedChoice(PropertyWindow& w, int index) {
    setWindowEnabled(w, "矩形属性编辑框4", index == 0);
    if (auto* label = w.control("矩形属性标签5")) setTextColour(*label, index == 0 ? 0 : kGreyText);
}

void bindRoundedCorners(PropertyWindow& w) {
    const RecordState state = kindState<RectangleObject>();
    if (auto* list = w.control<ComboBox>("矩形属性组合框3")) {
        // A locked rectangle leaves even the corner-size box as it is.
        ListField f;
        f.state = state;
        // After storing the choice, this re-applies the enabling so the corner row tracks the list
        // immediately.
        f.store = [&w](int index) {
            writeKind<RectangleObject>([&](RectangleObject& r) { r.rounded = yesNoValueOf(index); });
            showRoundedChoice(w, index);
        };
        f.redraws = true;
        bindListField(*list, w.bindingContext(), f);
    }
    // The typed pixels are limited to 350 and stored as f.units into cornerSize.
    // showRoundedCorners converts those units back to pixels for display.
    bindWindowEdit(w, "矩形属性编辑框4", pixelRule(350), state, [](const ParsedField& f) {
        writeKind<RectangleObject>([&](RectangleObject& r) { r.cornerSize = f.units; });
    });
}

void showRoundedCorners(PropertyWindow& w) {
    const RectangleObject& d = kindDefaults<RectangleObject>();
    // The stored flag becomes a list index, and the same index drives both the selection and the
    // enabling below.
    const int index = yesNoIndexOf(d.rounded);
    if (auto* list = w.control<QComboBox>("矩形属性组合框3")) list->setCurrentIndex(index);
    showWindowText(w, "矩形属性编辑框4", std::to_string(panelPixelConverter().unitsToPixels(d.cornerSize)));
    showRoundedChoice(w, index);
}

}  // namespace

std::unique_ptr<PropertyWindow> makeRectanglePropertiesWindow() {
    const BoxWindow& b = rectangleWindow();
    // Passing true gives only the rectangle the rounded row. Controls must exist before binding,
    // since binding looks them up by name.
    auto w = std::make_unique<PropertyWindow>(b.layout, boxControls(b, true));
    bindBoxWindow<RectangleObject>(*w, b);
    bindRoundedCorners(*w);
    // Shows the box fields first and then the rounded row, which also sets the corner row's
    // enabled state for the stored flag.
    w->fillWith([&] {
        showBoxWindow<RectangleObject>(*w, b);
        showRoundedCorners(*w);
    });
    return w;
}

std::unique_ptr<PropertyWindow> makeCirclePropertiesWindow() {
    const BoxWindow& b = circleWindow();
    auto w = std::make_unique<PropertyWindow>(b.layout, boxControls(b, false));
    bindBoxWindow<CircleObject>(*w, b);
    w->fillWith([&] { showBoxWindow<CircleObject>(*w, b); });
    return w;
}

std::unique_ptr<PropertyWindow> makeDiamondPropertiesWindow() {
    const BoxWindow& b = diamondWindow();
    auto w = std::make_unique<PropertyWindow>(b.layout, boxControls(b, false));
    bindBoxWindow<DiamondObject>(*w, b);
    w->fillWith([&] { showBoxWindow<DiamondObject>(*w, b); });
    return w;
}

std::unique_ptr<PropertyWindow> makePolygonPropertiesWindow() {
    const BoxWindow& b = polygonWindow();
    auto w = std::make_unique<PropertyWindow>(b.layout, boxControls(b, false));
    bindBoxWindow<PolygonObject>(*w, b);
    w->fillWith([&] { showBoxWindow<PolygonObject>(*w, b); });
    return w;
}

// The window is a temporary that lives until runPropertyWindow returns.
void openRectanglePropertiesWindow() { runPropertyWindow(*makeRectanglePropertiesWindow()); }
void openCirclePropertiesWindow() { runPropertyWindow(*makeCirclePropertiesWindow()); }
void openDiamondPropertiesWindow() { runPropertyWindow(*makeDiamondPropertiesWindow()); }
void openPolygonPropertiesWindow() { runPropertyWindow(*makePolygonPropertiesWindow()); }

}  // namespace pelvanto
