/*
 * Registers the login commands through registerLoginCommands, then three more handlers in the
 * command table; each handler ignores the int argument the table passes.
 */
#include "mainwindow/login/auxiliary_commands.h"

#include "mainwindow/about/about_window.h"
#include "mainwindow/command_table.h"
#include "mainwindow/feedback/feedback_window.h"
#include "mainwindow/login/login_commands.h"
#include "mainwindow/settings/settings_window.h"

namespace pelvanto {

void registerAuxiliaryWindowCommands() {
    registerLoginCommands();
    CommandTable& t = commandTable();
    t.registerHandler("cmdSystemSettings", [](int) { cmdSystemSettings(); });
    t.registerHandler("cmdAbout", [](int) { showAboutWindow(); });
    t.registerHandler("cmdFeedback", [](int) { cmdFeedback(); });
}

}  // namespace pelvanto
