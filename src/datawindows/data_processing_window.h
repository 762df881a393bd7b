#pragma once
// "数据特殊处理": the window in which a user chooses the data-processing rule
// of a paragraph or text (decimals, length limit, letter case, Chinese
// numerals and money amounts).
#include <QDialog>
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& dataProcessingWindowDefinition();

class DataProcessingWindow : public QDialog {
  public:
    // Shows the rule in `ruleText`; OK writes the composed rule back into it.
    explicit DataProcessingWindow(std::string& ruleText, QWidget* parent = nullptr);

    int chosenItem() const;

  private:
    void translateTexts();
    void showRule();
    void updateControls();
    void accept() override;

    std::string& ruleText_;
};

// Opens the window of the property windows on `rule` (through dialogTextArg2)
// and returns the rule after OK, else `rule` unchanged.
std::string editDataProcessingRule(const std::string& rule);
// The same for the property panel's pages, through mainDialogTextArg.
std::string editDataProcessingRuleFromPanel(const std::string& rule);

}  // namespace pelvanto
