/*
 * Implements the login and set-password commands by looking up routines by name in the labelaid
 * library and calling them when found. Login enables or disables main-window editing by the
 * routine's answer. Set-password ends the program when its routine returns -1, after offering to
 * save an unsaved label.
 */
#include "mainwindow/login/login_commands.h"

#include <cstdint>

#include "core/translation.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/program_commands.h"
#include "platform/library_loader.h"
#include "platform/process_info.h"
#include "platform/prompts.h"

namespace pelvanto {

void cmdLogin() {
    using Ask = int32_t(int32_t);
    auto* ask = resolveProgramRoutineAs<Ask>("labelaid", "输入系统登录密码");
    // As at start-up: without the library there is no password to ask for.
    const bool granted = !ask || ask(1) != 0;
    if (MainWindow* w = mainWindow()) w->setEditingAllowed(granted);
}

void cmdSetLoginPassword() {
    using Set = int32_t();
    auto* set = resolveProgramRoutineAs<Set>("labelaid", "设置系统登录密码");
    // A missing routine, or any result other than -1, leaves the program running.
    if (!set || set() != -1) return;
    if (labelCountsAsUnsaved()) {
        const std::string question =
            translateText(8, 82, "MaConMoManConWinPubInfo1", "当前标签已经被修改，请问是否保存？");
        if (prompts().messageBox(question, MsgStyle::YesNo + MsgStyle::IconQuestion) == MsgAnswer::Yes) {
            if (const auto& save = mainWindowHooks().saveCurrentLabel) save(1);
        }
    }
    letPendingEventsRun();
    commandTable().run("closeFloatingToolbarWindows");
    commandTable().run("endProgram");
}

void registerLoginCommands() {
    commandTable().registerHandler("cmdLogin", [](int) { cmdLogin(); });
    commandTable().registerHandler("cmdSetLoginPassword", [](int) { cmdSetLoginPassword(); });
}

}  // namespace pelvanto
