#pragma once
// The designer's start: the main window is created and set up, then the
// document, the settings, the login and the designer's command line.
#include <memory>
#include <string>
#include <vector>

namespace pelvanto {

class MainWindow;

// Creates the main window and runs its created handler to the end; args are
// the command-line arguments without the program.
std::unique_ptr<MainWindow> startDesigner(const std::vector<std::string>& args);

// The designer's own reading of the command line: "bd/" and a batch data
// file opens the batch data window with it; a label file opens it; anything
// else starts a new label.
void dispatchDesignerCommandLine(const std::vector<std::string>& args);

// The login question through the auxiliary dialog library: true for editing
// use (also when the library has no login routine).
bool askLoginAtStart();

// A new empty label as the program starts with it, and a label file read as
// the designer opens one (the defaults until the file commands install theirs).
void startNewLabel();
bool openLabelFile(const std::string& path);

}  // namespace pelvanto
