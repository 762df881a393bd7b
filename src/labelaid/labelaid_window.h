#pragma once
// The frame every window of the library shares: a frameless dialog built from
// its definition, with the title label that drags it and the close button on
// the title strip.
#include <QDialog>

#include "windows/window_definition.h"

namespace pelvanto {

class LabelaidWindow : public QDialog {
  public:
    explicit LabelaidWindow(const WindowDefinition& definition);
    // Runs the window modally (tests drive it through the modal-window driver).
    void runModal();
    // Whether a close request from the system (Alt+F4) may close the window.
    void setSystemCloseAllowed(bool allowed) { systemCloseAllowed_ = allowed; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    bool systemCloseAllowed_ = true;
    bool closingByCode_ = false;
    friend void closeLabelaidWindow(LabelaidWindow& window);
};

// Closes the window from its own code (OK, Cancel, the title's close button).
void closeLabelaidWindow(LabelaidWindow& window);

// The common parts of a window definition: the outline, the drag title label
// `标签` and the close button `关闭` across the top, `width` wide.
std::vector<ControlDefinition> commonWindowParts(int width, int height, const std::string& titleKey,
                                                 const std::string& title);

}  // namespace pelvanto
