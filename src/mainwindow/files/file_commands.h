#pragma once
// Plugs the file flows into the main window: their commands in the command
// table, the hooks of the main window and the canvas, and the window side
// of fileFlowView().
#include <string>
#include <vector>

namespace pelvanto {

class MainWindow;

// Returns the names of the commands registered, so the window can drop
// them again when it goes.
std::vector<std::string> registerFileCommands(MainWindow& window);

// Shows the recent-file list in the label menu's eight items.
void refreshRecentFileMenu(MainWindow& window);

}  // namespace pelvanto
