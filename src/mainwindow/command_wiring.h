#pragma once
// Command handlers of the folders below that the main window plugs into its
// command table: the format, view (z-order), arrange and colour toolbars, the
// paragraph entries of the right-click menu and the picture export.
#include <string>
#include <vector>

namespace pelvanto {

class MainWindow;

// Registers the handlers and connects the colour toolbar's buttons; returns
// the names registered, which the window removes again when it closes.
std::vector<std::string> registerArrangeCommands(MainWindow& window);

}  // namespace pelvanto

namespace pelvanto {

// The data windows' commands: the current data source's window (argument:
// the kind to show, 0 the stored one), the command-line data window and the
// formula window (argument: the type code whose formula it edits). Returns
// the names registered.
std::vector<std::string> registerDataWindowCommands();

}  // namespace pelvanto
