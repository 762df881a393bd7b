#pragma once
// The print-status window: shown while a print run works, with the copy and
// the sheet being printed and the abort button. installPrintStatusWindow makes
// every print run go through it.
#include <QDialog>

#include "print/print_run.h"
#include "windows/window_definition.h"

class QLabel;

namespace pelvanto {

const WindowDefinition& printStatusWindowDefinition();

class PrintStatusWindow final : public QDialog, public PrintStatusView {
  public:
    explicit PrintStatusWindow(QWidget* parent = nullptr);
    // Runs the job with this window as its view; returns when the run is over.
    void run(const PrintJob& job);

    void showWindow() override;
    void showCopy(int copy) override;
    void showSheet(int sheet) override;
    void closeWindow() override;
    // The window is application-modal: only its abort button takes input.
    void letEventsRun() override;

  private:
    void showNumbersWhenEventsRun();

    QLabel* copyField_ = nullptr;
    QLabel* sheetField_ = nullptr;
    int copy_ = 0;
    int sheet_ = 0;
    bool numbersQueued_ = false;
};

void installPrintStatusWindow();

}  // namespace pelvanto
