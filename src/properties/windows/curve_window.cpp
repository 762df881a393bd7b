/*
 * Builds the curve property window: the shared general page plus a second page whose single group
 * holds line style, width, colour and smoothness. makeCurvePropertiesWindow creates the controls,
 * binds each one to a write into CurveObject, and registers a fill callback that shows
 * CurveObject's defaults. The line trio names in kLineTrio are shared by the control list, the
 * binding and the display, so they must stay in step.
 */
#include "properties/windows/curve_window.h"

#include "properties/windows/general_page.h"

namespace pelvanto {

namespace {

constexpr int kWindow = 714;
constexpr const char* kSmoothness = "曲线属性编辑框4";

const PropertyWindowLayout& curveLayout() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{
            "CurvePropertiesWindow", "曲线属性", "LabTriQuxiaTrWinTitle1", kWindow, "曲线属性", 416, 243};
        l.pagesFromTabTop = 2;
        return l;
    }();
    return layout;
}

const GeneralLayout& curveGeneral() {
    static const GeneralLayout g{"曲线属性页1",
                                 "曲线属性分组框1",
                                 {"曲线属性编辑框5", "曲线属性编辑框6", "曲线属性编辑框7", "曲线属性编辑框8",
                                  "曲线属性编辑框1", "曲线属性编辑框2"},
                                 {"曲线属性标签2", "曲线属性标签4", "曲线属性标签9", "曲线属性标签10",
                                  "曲线属性标签1", "曲线属性标签3"},
                                 {"曲线属性标签11", "曲线属性标签13", "曲线属性标签12", "曲线属性标签14"}};
    return g;
}

const LineTrioNames kLineTrio{"曲线属性组合框1", "曲线属性编辑框3", "曲线属性颜色选择器1"};

// A 36-wide spin edit with minimum 1 and maximum max. Unlike the box windows' pixelBox, it adds no
// integer-only input flag.
ControlDefinition spinBox(const std::string& name, const std::string& parent, int x, int y, int max) {
    ControlDefinition c = windowControl(ControlKind::Edit, name, parent, x, y, 36,
                                        {{"spin", "1"}, {"min", "1"}, {"max", std::to_string(max)}});
    c.caption = std::string("1");  // a temporary: GCC 12 misreads assigning a literal here (-Wrestrict)
    return c;
}

std::vector<ControlDefinition> curveControls() {
    std::vector<ControlDefinition> c = generalPageControls(curveGeneral());
    const std::string page = "曲线属性页2", group = "曲线属性分组框3";
    // The style list is built by hand in the same form as listControl in the box windows: itemKey
    // first, then one "item" per line style, with caption window 713.
    ControlProperties styles = {{"itemKey", "LabTriZixiaTrWinZnhboxaText"}};
    for (const std::string& item : lineStyleList().items) styles.push_back({"item", item});
    ControlDefinition style =
        windowControl(ControlKind::ComboBox, kLineTrio.style, group, 92, 23, 92, styles);
    style.captionModule = 7;
    style.captionWindow = 713;
    c.insert(
        c.end(),
        {
            windowGroup(group, page, 15, 28, 362, 90, "LabTriZixiaTrWinFnzboxcTitle1", 713, "外观形状"),
            windowLabel("曲线属性标签5", group, 20, 23, 68, "LabTriZixiaTrWinLabelTitle3", 713, "线条类型"),
            style,
            windowLabel("曲线属性标签6", group, 212, 23, 68, "LabTriZixiaTrWinLabelTitle4", 713, "线条宽度"),
            spinBox(kLineTrio.width, group, 285, 23, 10),
            windowLabel("曲线属性标签8", group, 20, 52, 68, "LabTriZixiaTrWinLabelTitle5", 713, "线条颜色"),
            windowControl(ControlKind::ColourPicker, kLineTrio.colour, group, 92, 52, 92),
            windowLabel("曲线属性标签7", group, 212, 52, 68, "LabTriQuxiaTrWinLabelTitle1", kWindow,
                        "线平滑度"),
            spinBox(kSmoothness, group, 285, 52, 100),
        });
    return c;
}

// The same clamp, spin and store as the panel's curve page.
void bindSmoothness(PropertyWindow& w) {
    // Only whole numbers from 1 to 100 are accepted. A typed 42 is stored as smoothness 42 through
    // the int32_t cast of f.number.
    const FieldRule rule = fieldRule(FieldParse::WholeNumber, std::pair{1.0, 100.0}, true);
    bindWindowEdit(w, kSmoothness, rule, kindState<CurveObject>(), [](const ParsedField& f) {
        writeKind<CurveObject>([&](CurveObject& r) { r.smoothness = static_cast<int32_t>(f.number); });
    });
}

// The smoothness is shown as its plain stored integer, while width and colour go through the line
// trio helper.
void fillCurveWindow(PropertyWindow& w) {
    w.fillWith([&] {
        showGeneralFields<CurveObject>(w, curveGeneral().boxes);
        showFlagBoxes<CurveObject>(w, "曲线属性选择框1", "曲线属性选择框2");
        showWindowLineTrio<CurveObject>(w, kLineTrio);
        showWindowText(w, kSmoothness, std::to_string(kindDefaults<CurveObject>().smoothness));
    });
}

}  // namespace

std::unique_ptr<PropertyWindow> makeCurvePropertiesWindow() {
    // The controls must exist before the bind calls, which find them by name, and filling is
    // registered last.
    auto w = std::make_unique<PropertyWindow>(curveLayout(), curveControls());
    bindGeneralFields<CurveObject>(*w, curveGeneral().boxes);
    bindFlagBoxes<CurveObject>(*w, "曲线属性选择框1", "曲线属性选择框2");
    bindWindowLineTrio<CurveObject>(*w, kLineTrio);
    bindSmoothness(*w);
    fillCurveWindow(*w);
    return w;
}

void openCurvePropertiesWindow() { runPropertyWindow(*makeCurvePropertiesWindow()); }

}  // namespace pelvanto
