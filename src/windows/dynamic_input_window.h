#pragma once
// Typed input at print time: the window "动态输入打印" that asks for the value
// of a dynamic-input object on each label, and the state that lasts for the
// whole run of the program (the value last confirmed, "keep the input" and
// "do not show again").
#include <QDialog>
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& dynamicInputWindowDefinition();

struct DynamicInputState {
    std::string value;
    bool keep = false;
    bool hide = false;
};
DynamicInputState& dynamicInputState();

class DynamicInputWindow final : public QDialog {
  public:
    // Reads its arguments from the program's window arguments
    // (dialogTextArg1/2, dynamicInputLabelNumber, dynamicInput*Arg).
    explicit DynamicInputWindow(QWidget* parent = nullptr);
};

// Shows the window (unless `hide`) and copies the answer back into value,
// keep and hide; returns the window's answer (1 OK, 0 otherwise).
int showDynamicInputWindow(const std::string& prompt, int labelNumber, std::string& value, bool& keep,
                           bool& hide);

// The value for one object on one label: asked until it fits the limit
// (characters, a double-byte character counting one) or is cancelled.
std::string askDynamicInputWithWindow(const std::string& prompt, int limit, int labelNumber);

// Makes the data layer's askDynamicInputValue use the window.
void installDynamicInputWindow();

}  // namespace pelvanto
