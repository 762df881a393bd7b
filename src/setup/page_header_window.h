#pragma once
// PageHeaderWindow ("页眉设置"): where the page header stands, how it is
// aligned and what it shows (a text, an object of the current label or a
// label file). It edits program().headerSettingsCopy only: OK writes every
// control into it, Cancel and the close button leave it.
#include <QDialog>
#include <vector>

#include "platform/prompts.h"
#include "setup/page_header_rules.h"
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& pageHeaderWindowDefinition();

class PageHeaderWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PageHeaderWindow(QWidget* parent = nullptr);

    void storeHeaderSettings();
    // 1 text, 2 object, 3 label file: enables that kind's controls only.
    void setHeaderContentKind(int kind);

  private:
    void loadHeaderWindow();
    void showMarginCaptions();
    void chooseFont();
    void chooseLabelFile();

    std::vector<HeaderObjectChoice> objects_;
    FontChoice font_;  // what the font dialog shows and OK stores
};

// Opens the window modally on program().headerSettingsCopy.
void showPageHeaderWindow(QWidget* parent = nullptr);

}  // namespace pelvanto
