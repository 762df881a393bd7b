#pragma once
// Registers the commands of the settings, login, about and feedback windows
// in the main window's command table.
namespace pelvanto {

void registerAuxiliaryWindowCommands();

}  // namespace pelvanto
