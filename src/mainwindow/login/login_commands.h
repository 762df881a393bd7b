#pragma once
// The Login and set-password commands, on the routines of the auxiliary
// dialog library.
#include <functional>

namespace pelvanto {

// Asks for the login password (always asking) and switches the main window
// to editing or print-only use by the answer.
void cmdLogin();

// Runs the set-password window; when the password file is missing or damaged
// (the library has told the user), offers to save an unsaved label and ends
// the program.
void cmdSetLoginPassword();

// Registers cmdLogin and cmdSetLoginPassword in the command table.
void registerLoginCommands();

}  // namespace pelvanto
