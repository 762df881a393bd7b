#pragma once
// PrintRangeWindow ("标签打印范围"): all sheets, the sheet on show in the
// preview, or a typed list of sheets. Its answer goes to printRangeText and
// printRangeChosen.
#include <QDialog>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& printRangeWindowDefinition();

class PrintRangeWindow : public QDialog {
    Q_OBJECT
  public:
    explicit PrintRangeWindow(QWidget* parent = nullptr);

    void confirmPrintRange();
    void cancelPrintRange();

  protected:
    void reject() override;
};

// Opens the window modally with printRangeText holding the sheet on show;
// true when the user chose a range (printRangeChosen is 1).
bool showPrintRangeWindow(QWidget* parent = nullptr);

}  // namespace pelvanto
