#pragma once
// Program start-up: the program-wide records and services, the start window
// and its wait, and the choice between a command-line print mode and the
// designer.
#include <string>
#include <vector>

namespace pelvanto {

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

// The whole program after QApplication exists; the exit status.
int programEntry(const std::vector<std::string>& args);

}  // namespace pelvanto
