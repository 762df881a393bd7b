#pragma once
// The print-status window: shown while a print run works, with the copy and
// the sheet being printed and the abort button. installPrintStatusWindow makes
// every print run go through it.
#include <QDialog>
#include <QElapsedTimer>

#include "print/print_run.h"
#include "windows/window_definition.h"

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

    // The shortest time between two passes of the window's events.
    static constexpr qint64 kEventIntervalMs = 50;

  private:
    QElapsedTimer sinceEvents_;
};

void installPrintStatusWindow();

}  // namespace pelvanto
