#pragma once
// The window in which the batch import chooses the table (sheet) of an Excel
// or Access file. Input: importFilePath, importTextArg (the Access password)
// and importKind (3 Excel, 5 Access) of program(); answer: importResult, the
// table current when the window closes, however it closes.
#include <QDialog>
#include <string>

#include "windows/window_definition.h"

class QCloseEvent;

namespace pelvanto {

const WindowDefinition& importTableWindowDefinition();

class ImportTableWindow : public QDialog {
  public:
    explicit ImportTableWindow(QWidget* parent = nullptr);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void translateTexts();
    void fillTableList();
    void takeSelectedTable();
};

// Opens the window modally and returns a copy of importResult.
std::string openImportTableWindow();

}  // namespace pelvanto
