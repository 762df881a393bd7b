#pragma once
// The print run: every way of printing goes through startPrintRun. The run
// copies the current document, counts its labels (the quantity setting, or
// the records of its data-bound objects), fits the sheet, and prints every
// selected sheet once per copy, showing its progress in the print-status
// window, which the windows layer installs. Without that window (headless
// runs, tests) the run works the same, with nothing shown.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "print/print_settings.h"

namespace pelvanto {

class LabelPrinter;
class SourceConnection;

// A run lets pending events run (the status window's painting, its abort
// button) before its first sheet, then at most once in this many
// milliseconds of wall time.
inline constexpr int kEventPassIntervalMs = 100;

// What the print-status window shows while a run works. The copy and sheet
// are told for every sheet, just before the run's event pass when one is
// due: a view shows them when its events run, not for every sheet.
class PrintStatusView {
  public:
    virtual ~PrintStatusView() = default;
    virtual void showWindow() = 0;          // the job has started
    virtual void showCopy(int copy) = 0;    // the copies field
    virtual void showSheet(int sheet) = 0;  // the sheet field
    virtual void closeWindow() = 0;         // the run is over
    // One event pass of the run; by default the queued events without user
    // input (letPendingEventsRun). A modal window lets its input run too.
    virtual void letEventsRun();
};

// How the last run ended.
struct PrintOutcome {
    // Unknown: handed to the printer, whether it printed could not be learned.
    enum class Result { Printed, NothingToPrint, Cancelled, Failed, Unknown };
    Result result = Result::NothingToPrint;
    int sheetsPrinted = 0;
    std::string message;       // why nothing (or not everything) was printed
    std::string messageShown;  // the same in the interface language, when the run has it so
    std::string output;        // printer name or PDF file
    std::string note;          // told after a good run (where the PDF went when no printer is set up)
    std::string noteShown;     // the note in the interface language, for the designer's message box
    std::string userMessage;   // what the designer tells of a run stopped before it began, when not shown
    bool shown = false;        // the reason was already shown to the user in a message of its own

    // The reason in the interface language when the run has it so, else as the run gave it.
    const std::string& reasonShown() const { return messageShown.empty() ? message : messageShown; }
};

// State of the run that lives between calls (the run's document is
// program().printDocument).
struct PrintRunState {
    PrintRunSettings settings;
    int32_t printAborted = 0;
    PrintOutcome lastOutcome;
};
PrintRunState& printRun();

// The window that performs a run: it is handed the job, shows itself modally,
// runs the job from its created event with itself as the view, and returns
// when it has closed. An empty routine runs the job without a window.
using PrintJob = std::function<void(PrintStatusView* view)>;
using PrintWindowRoutine = std::function<void(const PrintJob& job)>;
PrintWindowRoutine setPrintWindowRoutine(PrintWindowRoutine routine);

// The print settings window (from a later part of the program); opened by
// openPrintSettings. Without one, openPrintSettings answers false.
using PrintSettingsRoutine = std::function<void()>;
PrintSettingsRoutine setPrintSettingsRoutine(PrintSettingsRoutine routine);
bool openPrintSettings();
bool hasPrintSettingsWindow();

// Runs a whole print run of the current document; returns its outcome
// (also kept in printRun().lastOutcome).
PrintOutcome startPrintRun();

// The run's steps, for the window and for tests.
void runPrintJob(LabelPrinter& printer, SourceConnection& database, PrintStatusView* view);
void preparePrintRun();
void printPages(LabelPrinter& printer, SourceConnection& database, PrintStatusView* view);

// Tells the user how a run from the designer ended when it failed (its
// reason) or has something to say (where a PDF went).
void showPrintOutcome(const PrintOutcome& outcome);

// The abort button of the print-status window.
void onPrintAbortClicked();

}  // namespace pelvanto
