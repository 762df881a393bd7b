#pragma once
// How the data-processing window shows a rule text and composes one from its
// controls. The rule's meaning when drawn is applyNumberFormat (render/).
#include <optional>
#include <string>

namespace pelvanto {

// What the window shows for a rule: the combo item (the rule code 0-8) and
// the controls the rule mentions; an unset box keeps its text.
struct ProcessingRuleView {
    int item = 0;
    std::optional<std::string> decimals;  // 编辑框1, rule 1
    std::optional<std::string> length;    // 编辑框2, rule 2
    bool round = false;
    bool thousands = false;
};
ProcessingRuleView showDataProcessingRule(const std::string& rule);

// The rule that OK composes from the chosen item and the controls; the box
// texts go in unchanged.
std::string composeDataProcessingRule(int item, const std::string& decimals, const std::string& length,
                                      bool round, bool thousands);

// Which controls the chosen item uses.
struct ProcessingControls {
    bool decimalsShown, decimalsEnabled;
    bool lengthShown, lengthEnabled;
    bool checksEnabled;
};
ProcessingControls processingControlsFor(int item);

}  // namespace pelvanto
