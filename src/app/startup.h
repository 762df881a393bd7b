#pragma once
// Program start-up: the program-wide records and services, the start window
// and its wait, and the choice between a command-line print mode and the
// designer.
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace pelvanto {

// Installs the services of the windows layer into the lower layers: the
// prompts (Qt message boxes when there is a display), the barcode hooks, the
// typed-input window, the print-status window and the printer dialog.
void installProgramServices();

// The start window (the splash), not yet shown.
std::unique_ptr<QWidget> makeSplashWindow();

// The start window's wait in milliseconds: 5000, or PELVANTO_SPLASH_MS.
int splashWaitMilliseconds();

// Waits while letting window events through.
void waitLettingEventsThrough(int milliseconds);

// The whole program after QApplication exists; the exit status.
int programEntry(const std::vector<std::string>& args);

}  // namespace pelvanto
