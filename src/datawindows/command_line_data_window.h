#pragma once
// "二次开发命令行数据参数设置": which objects of the current label take their
// data from the command line (`zd/`), as a checked list of object keys.
#include <QDialog>
#include <string>
#include <vector>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& commandLineDataWindowDefinition();

class CommandLineDataWindow : public QDialog {
  public:
    explicit CommandLineDataWindow(QWidget* parent = nullptr);

    std::vector<std::string> checkedKeys() const;
    // Whether OK changed any object's flag.
    bool changed() const { return changed_; }

  private:
    void translateTexts();
    void fillObjectList();
    void updateSummary();
    void accept() override;

    std::string summaryPrefix_;
    bool changed_ = false;
};

// The menu command: opens the window modally over the current label. A
// change of the flags marks the label modified and is one undo step.
void cmdCommandLineData();

}  // namespace pelvanto
