#pragma once
// Program start-up: the program-wide records and services, the start window
// and its wait, and the choice between a command-line print mode and the
// designer.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

class MainWindow;

// Installs the services of the windows layer into the lower layers: Qt's
// own texts in the interface language, the faces drawn for Windows faces, the
// program's icon, the prompts (Qt message boxes when there is a display), the
// barcode hooks, the typed-input window, the print-status window and the
// printer dialog.
void installProgramServices();

// The start window's wait in milliseconds: 5000, or PELVANTO_SPLASH_MS.
int splashWaitMilliseconds();

// Waits while letting window events through.
void waitLettingEventsThrough(int milliseconds);

// The program's start up to its event loop: the records and services, the
// start window, then either a command-line print (its exit status) or the
// designer (its main window, shown and ready for input).
struct ProgramStart {
    std::optional<int> status;
    std::unique_ptr<MainWindow> window;
};
ProgramStart startProgram(const std::vector<std::string>& args);

// The whole program after QApplication exists; the exit status.
int programEntry(const std::vector<std::string>& args);

}  // namespace pelvanto
