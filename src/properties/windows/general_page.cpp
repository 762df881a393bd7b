/*
 * Turns a GeneralLayout into the control definitions of the shared general page. The name and
 * description edits and their labels sit directly on the page. A group box holds the width,
 * height, left and top edits, each with its label before it and a unit label after it. The caller
 * appends its own pages to the returned vector.
 */
#include "properties/windows/general_page.h"

namespace pelvanto {

std::vector<ControlDefinition> generalPageControls(const GeneralLayout& g) {
    // Only the four size and margin edits get the decimal input property; the name and description
    // edits take any text.
    const ControlProperties decimal = {{"input", "decimal"}};
    const std::string& p = g.page;
    // Unit labels are taken by position: index 0 follows width, 1 follows left, 2 follows height
    // and 3 follows top.
    return {
        windowLabel(g.labels.name, p, 15, 34, 70, "LabTriLabPagWinLabelTitle2", 711, "名称"),
        windowControl(ControlKind::Edit, g.boxes.name, p, 90, 34, 100),
        windowLabel(g.labels.description, p, 199, 34, 70, "LabTriLabPagWinLabelTitle4", 711, "说明"),
        windowControl(ControlKind::Edit, g.boxes.description, p, 274, 34, 100),
        windowGroup(g.group, p, 15, 62, 362, 86, "LabTriLabPagWinFnzboxTitle1", 711, "尺寸与边距"),
        windowLabel(g.labels.width, g.group, 20, 21, 50, "LabTriLabPagWinLabelTitle1", 711, "宽度"),
        windowControl(ControlKind::Edit, g.boxes.width, g.group, 75, 21, 60, decimal),
        windowLabel(g.unitLabels[0], g.group, 139, 21, 40, "LabTriLabPagWinLabelTitle12", 711, "毫米", false),
        windowLabel(g.labels.left, g.group, 185, 21, 50, "LabTriLabPagWinLabelTitle10", 711, "左边"),
        windowControl(ControlKind::Edit, g.boxes.left, g.group, 239, 21, 60, decimal),
        windowLabel(g.unitLabels[1], g.group, 303, 21, 40, "LabTriLabPagWinLabelTitle12", 711, "毫米", false),
        windowLabel(g.labels.height, g.group, 20, 50, 50, "LabTriLabPagWinLabelTitle3", 711, "高度"),
        windowControl(ControlKind::Edit, g.boxes.height, g.group, 75, 50, 60, decimal),
        windowLabel(g.unitLabels[2], g.group, 139, 50, 40, "LabTriLabPagWinLabelTitle12", 711, "毫米", false),
        windowLabel(g.labels.top, g.group, 185, 50, 50, "LabTriLabPagWinLabelTitle11", 711, "顶边"),
        windowControl(ControlKind::Edit, g.boxes.top, g.group, 239, 50, 60, decimal),
        windowLabel(g.unitLabels[3], g.group, 303, 50, 40, "LabTriLabPagWinLabelTitle12", 711, "毫米", false),
    };
}

}  // namespace pelvanto
