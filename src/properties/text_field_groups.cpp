/*
 * Applies `textGroupStates` to a fixed list of caption and control names found under a root
 * widget. It first reads the current indexes of the grouping list and the data-source list from
 * that same root. It then asks for each group's visible and active flags. Finally, it shows or
 * hides each group's caption and control together and enables or greys them.
 */
#include "properties/text_field_groups.h"

#include <QComboBox>
#include <array>

#include "properties/barcode_controls.h"
#include "properties/text_rules.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// The widget names of one field group. A null caption means the content group, whose caption name
// comes from the caller.
struct GroupNames {
    const char* caption;
    const char* control;
};

// In TextFieldGroup order; the content caption is the caller's.
constexpr std::array<GroupNames, kTextFieldGroupCount> kGroups = {{
    {nullptr, "文字属性编辑框3"},
    {"文字属性标签11", "文字属性组合框3"},
    {"文字属性标签41", "文字属性组合框11"},
    {"文字属性标签12", "文字属性编辑框4"},
    {"文字属性标签15", "文字属性组合框4"},
    {"文字属性标签18", "文字属性组合框5"},
    {"文字属性标签19", "文字属性组合框6"},
    {"文字属性标签20", "文字属性组合框7"},
    {"文字属性标签23", "文字属性编辑框11"},
    {"文字属性标签24", "文字属性编辑框12"},
    {"文字属性标签13", "文字属性编辑框5"},
    {"文字属性标签14", "文字属性编辑框6"},
    {"文字属性标签16", "文字属性组合框12"},
    {"文字属性标签31", "文字属性编辑框16"},
    {"文字属性标签29", "文字属性编辑框15"},
}};

// Returns -1 when no combo of that name exists. That value counts as neither grouping on nor a
// source chosen.
int listIndex(QWidget& root, const char* name) {
    auto* list = findControl<QComboBox>(root, name);
    return list ? list->currentIndex() : -1;
}

}  // namespace

void enableTextFieldsByContentType(QWidget& root, int32_t type, const std::string& contentCaption) {
    // Grouping uses the yes/no list, where index 0 is "真", so only index 0 turns grouping on.
    const bool groupingOn = listIndex(root, "文字属性组合框12") == 0;
    const bool sourceChosen = listIndex(root, "文字属性组合框5") > 0;
    const TextGroupStates states = textGroupStates(type, groupingOn, sourceChosen);
    for (size_t g = 0; g < kGroups.size(); ++g) {
        // Named captions are looked up directly. The content group uses the caller's caption, or
        // no caption when that name is empty.
        QWidget* caption = kGroups[g].caption       ? findControl<QWidget>(root, kGroups[g].caption)
                           : contentCaption.empty() ? nullptr
                                                    : findControl<QWidget>(root, contentCaption);
        QWidget* control = findControl<QWidget>(root, kGroups[g].control);
        // Missing widgets are skipped. A caption and its control always share the same visibility.
        for (QWidget* w : {caption, control})
            if (w) w->setVisible(states[g].visible);
        setCaptionUsable(caption, states[g].active);
        if (control) control->setEnabled(states[g].active);
    }
}

}  // namespace pelvanto
