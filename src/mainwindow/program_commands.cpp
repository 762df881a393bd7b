/*
 * Carries out main-window commands that need more than a table entry: the unsaved-work test and
 * the quit question, finding and starting a desktop calculator, opening the help file named by a
 * loaded routine, the update check, editing an object's alias, a blank print page, and opening the
 * batch window with an argument. Optional pieces come from routines resolved by library and name
 * at call time. A command whose routine or file is missing either does nothing or shows a message.
 */
#include "mainwindow/program_commands.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <cstdlib>
#include <sstream>

#include "core/object_list.h"
#include "core/program.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window_hooks.h"
#include "platform/help_viewer.h"
#include "platform/library_loader.h"
#include "platform/process_info.h"
#include "platform/prompts.h"

namespace pelvanto {

bool labelCountsAsUnsaved() {
    const LabelDocument& d = program().currentDocument;
    // A label with layers but no file path counts as unsaved even when documentModified is 0; a
    // label without layers and without changes never does.
    return program().documentModified == 1 || (d.page.layerCount > 0 && d.info.filePath.empty());
}

bool confirmQuit() {
    if (!labelCountsAsUnsaved()) return true;
    const std::string question =
        translateText(8, 82, "MaConMoManConWinPubInfo1", "当前标签已经被修改，请问是否保存？");
    const int answer = prompts().messageBox(question, MsgStyle::YesNoCancel + MsgStyle::IconQuestion);
    if (answer == MsgAnswer::No) return true;
    // Any answer other than Yes or No, such as Cancel, keeps the program running.
    if (answer != MsgAnswer::Yes) return false;
    const auto& save = mainWindowHooks().saveCurrentLabel;
    // Without a save hook the program keeps running, so a Yes never drops the work.
    return save && save(1);
}

void cmdExit() {
    if (!confirmQuit()) return;
    letPendingEventsRun();
    commandTable().run("closeFloatingToolbarWindows");
    commandTable().run("endProgram");
}

const std::vector<std::string>& calculatorPrograms() {
    static const std::vector<std::string> programs = {"gnome-calculator", "kcalc",     "galculator",
                                                      "qalculate-gtk",    "mate-calc", "xcalc"};
    return programs;
}

std::optional<std::string> findCalculator(const std::string& path) {
    // Names form the outer loop, so an earlier calculator anywhere on the path beats a later one
    // in the first folder. For example, with "/a:/b", the third name only in /a and the first only
    // in /b, the one in /b wins.
    for (const std::string& name : calculatorPrograms()) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':')) {
            if (dir.empty() || dir.front() != '/') continue;  // only absolute folders of the path
            const QFileInfo candidate(QString::fromStdString(dir + "/" + name));
            if (candidate.isFile() && candidate.isExecutable())
                return candidate.absoluteFilePath().toStdString();
        }
    }
    return std::nullopt;
}

void cmdCalculator() {
    const char* path = std::getenv("PATH");
    // An unset PATH searches nothing and ends in the message; a program that is found but fails to
    // start gives the same message.
    const std::optional<std::string> calculator = findCalculator(path ? path : "");
    if (!calculator || !QProcess::startDetached(QString::fromStdString(*calculator), {}))
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinOwnInfo4", kNoCalculatorMessage),
                             MsgStyle::IconInformation);
}

std::string helpFileName() {
    using HelpName = const char*();
    // The routine may be absent; in that case, or when it returns null, the name is empty.
    auto* name = resolveProgramRoutineAs<HelpName>("pvhelp", "实时帮助文件名");
    const char* text = name ? name() : nullptr;
    return text ? std::string(text) : std::string();
}

void cmdHelpContents() {
    // The main window's topic.
    openHelpContents(1);
}

void openHelpContents(int topic) {
    const std::string file = helpFileName();
    // The message ends with the file name, which is empty when the routine gave none.
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) {
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinOwnInfo5", kNoHelpFileMessage) + file,
                             MsgStyle::IconInformation);
        return;
    }
    openHelpTopic(QString::fromStdString(file), topic);
}

void cmdCheckForUpdate() {
    using Update = int32_t();
    if (auto* update = resolveProgramRoutineAs<Update>("pvupdate", "AutoCheUpdate")) update();
}

void cmdSetObjectAlias() {
    Program& p = program();
    // Only a single selected object has one alias to edit.
    if (p.objectSelected != 1 || p.multipleSelection) return;
    const auto& edit = mainWindowHooks().editObjectAlias;
    // A false result from the hook leaves the list, the panel and the undo history as they were.
    if (!edit || !edit(p.currentDocument.currentType, p.currentObjectIndex)) return;
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    if (mainWindowHooks().refreshPropertyPanel) mainWindowHooks().refreshPropertyPanel();
    pushUndoSnapshot();
}

void cmdFeedPaper() {
    QPrinter printer;
    QPainter painter;
    // The default printer is opened without a dialog; if the painter cannot begin, nothing is
    // printed.
    if (!painter.begin(&printer)) return;
    printer.newPage();
    painter.end();
}

void openBatchDataWindow(const std::string& path, bool withFile) {
    program().batchFileArg = withFile ? path : std::string();
    commandTable().run("showBatchDataWindow");
}

}  // namespace pelvanto

namespace pelvanto {

std::optional<std::string> askAliasWithLibrary(int32_t typeCode, int32_t number) {
    using Ask = const char*(const char*);
    auto* ask = resolveProgramRoutineAs<Ask>("labelaid", "设置标签对象别名");
    if (!ask) return std::nullopt;
    std::optional<std::string> changed;
    withObjectList(program().currentDocument, typeCode, [&](auto& list) {
        // `number` counts from 1; outside 1..size the dialog is not shown and the result stays
        // empty.
        if (number < 1 || number > static_cast<int32_t>(list.size())) return;
        const std::string before = list[number - 1].alias;
        const char* answer = ask(before.c_str());
        // A null answer counts as an empty alias, so it reports a change whenever the alias had
        // text.
        const std::string alias = answer ? answer : "";
        if (alias != before) changed = alias;
    });
    return changed;
}

bool aliasDialogAvailable() { return resolveProgramRoutine("labelaid", "设置标签对象别名") != nullptr; }

}  // namespace pelvanto
