#pragma once
// Command handlers of the folders below that the main window plugs into its
// command table: the format, view (z-order), arrange and colour toolbars, the
// paragraph entries of the right-click menu, the picture export and the
// property windows.
#include <string>
#include <vector>

namespace pelvanto {

class MainWindow;

// Registers the handlers and connects the colour toolbar's buttons; returns
// the names registered, which the window removes again when it closes.
std::vector<std::string> registerArrangeCommands(MainWindow& window);
// Builds the property panel into the left dock, fills its hooks and
// registers setSelectionFlag.
std::vector<std::string> registerPanelCommands(MainWindow& window);

// The object-properties command, the new objects in the middle of the canvas
// and the canvas's double click open the property windows; fills
// propertyWindowHooks() from the window.
std::vector<std::string> registerPropertyWindowCommands(MainWindow& window);
// The print settings and the print preview.
std::vector<std::string> registerSetupCommands(MainWindow& window);

}  // namespace pelvanto

namespace pelvanto {

// The data windows' commands: the current data source's window (argument:
// the kind to show, 0 the stored one), the command-line data window and the
// formula window (argument: the type code whose formula it edits). Returns
// the names registered.
std::vector<std::string> registerDataWindowCommands();

}  // namespace pelvanto
