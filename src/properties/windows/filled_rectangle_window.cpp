/*
 * Builds the filled-rectangle property window: the shared general page plus a fill group with two
 * colour pickers and a gradient-direction list. bindFillWindow connects each control to a write
 * into FilledRectangleObject, and showFillWindow, registered through fillWith, shows that kind's
 * defaults. Direction 0 means no gradient, so both binding and display disable the second colour
 * picker for it.
 */
#include "properties/windows/filled_rectangle_window.h"

#include "properties/windows/general_page.h"

namespace pelvanto {

namespace {

const PropertyWindowLayout& fillSpec() {
    static const PropertyWindowLayout layout = [] {
        PropertyWindowLayout l{"FilledRectanglePropertiesWindow",
                               "填充矩形属性",
                               "LabTriTictxinTrWinTitle1",
                               719,
                               "填充矩形属性",
                               416,
                               243};
        l.pagesFromTabTop = 2;
        return l;
    }();
    return layout;
}

const GeneralLayout& fillGeneral() {
    static const GeneralLayout g{
        "填充矩形属性页1",
        "填充矩形属性分组框1",
        {"填充矩形属性编辑框3", "填充矩形属性编辑框4", "填充矩形属性编辑框5", "填充矩形属性编辑框6",
         "填充矩形属性编辑框1", "填充矩形属性编辑框2"},
        {"填充矩形属性标签2", "填充矩形属性标签4", "填充矩形属性标签5", "填充矩形属性标签6",
         "填充矩形属性标签1", "填充矩形属性标签3"},
        {"填充矩形属性标签7", "填充矩形属性标签12", "填充矩形属性标签8", "填充矩形属性标签13"}};
    return g;
}

const char* const kFirst = "填充矩形属性颜色选择器1";
const char* const kSecond = "填充矩形属性颜色选择器2";
const char* const kDirection = "填充矩形属性组合框1";

// The list position equals the stored gradientDirection, and each item's leading digit repeats
// that position.
const std::vector<std::string>& directionItems() {
    static const std::vector<std::string> items = {"0.不渐变",       "1.从上到下",     "2.从左到右",
                                                   "3.从左上到右下", "4.从右上到左下", "5.从下到上",
                                                   "6.从右到左",     "7.从右下到左上", "8.从左下到右上"};
    return items;
}

std::vector<ControlDefinition> fillControls() {
    std::vector<ControlDefinition> c = generalPageControls(fillGeneral());
    const std::string page = "填充矩形属性页2", group = "填充矩形属性分组框3";
    ControlProperties items = {{"itemKey", "LabTriTictxinTrWinZnhboxaText"}};
    for (const std::string& item : directionItems()) items.push_back({"item", item});
    ControlDefinition direction = windowControl(ControlKind::ComboBox, kDirection, group, 272, 23, 80, items);
    direction.captionModule = 7;
    direction.captionWindow = 719;
    c.insert(c.end(),
             {
                 windowGroup(group, page, 15, 28, 362, 90, "LabTriYuxinTrWinFnzboxTitle2", 715, "填充"),
                 windowLabel("填充矩形属性标签9", group, 10, 23, 76, "LabTriTictxinTrWinLabelTitle1", 719,
                             "填充颜色一"),
                 windowControl(ControlKind::ColourPicker, kFirst, group, 90, 23, 92),
                 windowLabel("填充矩形属性标签10", group, 192, 23, 76, "LabTriTictxinTrWinLabelTitle2", 719,
                             "渐变方向"),
                 direction,
                 windowLabel("填充矩形属性标签11", group, 10, 52, 76, "LabTriTictxinTrWinLabelTitle3", 719,
                             "填充颜色二"),
                 windowControl(ControlKind::ColourPicker, kSecond, group, 90, 52, 92),
             });
    return c;
}

void bindFillWindow(PropertyWindow& w) {
    using T = FilledRectangleObject;
    bindGeneralFields<T>(w, fillGeneral().boxes);
    bindFlagBoxes<T>(w, "填充矩形属性选择框1", "填充矩形属性选择框2");
    const RecordState state = kindState<T>();
    if (auto* picker = w.control(kFirst))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.fillColour1 = c; }); }});
    if (auto* picker = w.control(kSecond))
        bindColourField(*picker, w.bindingContext(),
                        {state, [](uint32_t c) { writeKind<T>([&](T& r) { r.fillColour2 = c; }); }});
    if (auto* list = w.control<ComboBox>(kDirection)) {
        ListField f;
        f.state = state;
        // The companion keeps the second picker enabled only while a gradient direction other than
        // 0 is chosen. The store writes the index as the direction.
        f.companion = [&w](int index) { setWindowEnabled(w, kSecond, index != 0); };
        f.store = [](int index) { writeKind<T>([&](T& r) { r.gradientDirection = index; }); };
        bindListField(*list, w.bindingContext(), f);
    }
}

void showFillWindow(PropertyWindow& w) {
    using T = FilledRectangleObject;
    const T& d = kindDefaults<T>();
    showGeneralFields<T>(w, fillGeneral().boxes);
    showFlagBoxes<T>(w, "填充矩形属性选择框1", "填充矩形属性选择框2");
    showPickerColour(w.control(kFirst), d.fillColour1);
    showPickerColour(w.control(kSecond), d.fillColour2);
    // The stored direction is used directly as the list index, matching directionItems' order.
    if (auto* list = w.control<QComboBox>(kDirection)) list->setCurrentIndex(d.gradientDirection);
    // This repeats the companion's rule so the second picker's state is right when the window
    // first shows.
    setWindowEnabled(w, kSecond, d.gradientDirection != 0);
}

}  // namespace

std::unique_ptr<PropertyWindow> makeFilledRectanglePropertiesWindow() {
    auto w = std::make_unique<PropertyWindow>(fillSpec(), fillControls());
    bindFillWindow(*w);
    w->fillWith([&] { showFillWindow(*w); });
    return w;
}

void openFilledRectanglePropertiesWindow() { runPropertyWindow(*makeFilledRectanglePropertiesWindow()); }

}  // namespace pelvanto
