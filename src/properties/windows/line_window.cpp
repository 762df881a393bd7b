/*
 * Builds the line property window from the shared general page plus an appearance group with line
 * style, width and colour controls. makeLinePropertiesWindow constructs it and binds the general
 * fields, the two flag boxes and the style, width and colour trio to LineObject. It then fills the
 * window from the record last. openLinePropertiesWindow runs a freshly made window on each call.
 */
#include "properties/windows/line_window.h"

#include "properties/windows/general_page.h"

namespace pelvanto {

namespace {

const PropertyWindowLayout& lineSpec() {
    // Built once on first use and shared by every window made afterwards.
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{
            "LinePropertiesWindow", "直线属性", "LabTriZixiaTrWinTitle1", 713, "直线属性", 416, 243};
        l.pagesFromTabTop = 2;
        return l;
    }();
    return layout;
}

const GeneralLayout& lineGeneral() {
    static const GeneralLayout g{"直线属性页1",
                                 "直线属性分组框1",
                                 {"直线属性编辑框4", "直线属性编辑框5", "直线属性编辑框6", "直线属性编辑框7",
                                  "直线属性编辑框1", "直线属性编辑框2"},
                                 {"直线属性标签2", "直线属性标签4", "直线属性标签5", "直线属性标签9",
                                  "直线属性标签1", "直线属性标签3"},
                                 {"直线属性标签10", "直线属性标签12", "直线属性标签11", "直线属性标签13"}};
    return g;
}

// One set of names serves lineControls, the binding and the fill, so all three address the same
// three controls.
const LineTrioNames kLineTrio{"直线属性组合框1", "直线属性编辑框3", "直线属性颜色选择器1"};

std::vector<ControlDefinition> lineControls() {
    std::vector<ControlDefinition> c = generalPageControls(lineGeneral());
    const std::string page = "直线属性页2", group = "直线属性分组框3";
    // The style list carries its item caption key, and the items of lineStyleList are appended to
    // it in order.
    ControlProperties styles = {{"itemKey", "LabTriZixiaTrWinZnhboxaText"}};
    for (const std::string& item : lineStyleList().items) styles.push_back({"item", item});
    ControlDefinition style =
        windowControl(ControlKind::ComboBox, kLineTrio.style, group, 92, 23, 92, styles);
    style.captionModule = 7;
    style.captionWindow = 713;
    // The width edit is a spin limited to 1 through 10 and starts with the text "1".
    ControlDefinition width = windowControl(ControlKind::Edit, kLineTrio.width, group, 285, 23, 36,
                                            {{"spin", "1"}, {"min", "1"}, {"max", "10"}});
    width.caption = "1";
    c.insert(
        c.end(),
        {
            windowGroup(group, page, 15, 28, 362, 90, "LabTriZixiaTrWinFnzboxcTitle1", 713, "外观形状"),
            windowLabel("直线属性标签6", group, 20, 23, 68, "LabTriZixiaTrWinLabelTitle3", 713, "线条类型"),
            style,
            windowLabel("直线属性标签7", group, 212, 23, 68, "LabTriZixiaTrWinLabelTitle4", 713, "线条宽度"),
            width,
            windowLabel("直线属性标签8", group, 20, 52, 68, "LabTriZixiaTrWinLabelTitle5", 713, "线条颜色"),
            windowControl(ControlKind::ColourPicker, kLineTrio.colour, group, 92, 52, 92),
        });
    return c;
}

void fillLineWindow(PropertyWindow& w) {
    w.fillWith([&] {
        showGeneralFields<LineObject>(w, lineGeneral().boxes);
        showFlagBoxes<LineObject>(w, "直线属性选择框1", "直线属性选择框2");
        showWindowLineTrio<LineObject>(w, kLineTrio);
    });
}

}  // namespace

std::unique_ptr<PropertyWindow> makeLinePropertiesWindow() {
    auto w = std::make_unique<PropertyWindow>(lineSpec(), lineControls());
    bindGeneralFields<LineObject>(*w, lineGeneral().boxes);
    bindFlagBoxes<LineObject>(*w, "直线属性选择框1", "直线属性选择框2");
    bindWindowLineTrio<LineObject>(*w, kLineTrio);
    // Filled after every binding is made, so the record's values are shown with the handlers
    // already in place.
    fillLineWindow(*w);
    return w;
}

void openLinePropertiesWindow() { runPropertyWindow(*makeLinePropertiesWindow()); }

}  // namespace pelvanto
