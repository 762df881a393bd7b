#pragma once
// The main window's commands by name. Every menu item and toolbar button
// names a command (and an argument); the handler is registered here by that
// name, by the main window for its own commands and by the folders above it
// (canvas, properties, setup, datawindows, imaging) for theirs. A command
// without a handler is shown disabled, so the menus are complete from the
// start and a window that lands later only registers its entry routine.
//
// Effective state of a menu item or button: the command has a handler, the
// command is enabled (setEnabled / its rule), it is not an editing command
// while the program is in print-only use, and the item itself is enabled
// (the per-item states the selection and undo logic set).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pelvanto {

// The argument of a command: the tool number of selectTool, the mode of
// changeZOrder, the button index of a toolbar handler, a type code, ...
using CommandHandler = std::function<void(int argument)>;

// Arguments of "setSelectionFlag": which flag and the value it gets.
namespace SelectionFlag {
inline constexpr int Unlock = 0;  // locked := 0
inline constexpr int Lock = 1;    // locked := 1
inline constexpr int Show = 10;   // hidden := 0
inline constexpr int Hide = 11;   // hidden := 1
inline constexpr int which(int argument) { return argument / 10; }  // 0 locked, 1 hidden
inline constexpr int value(int argument) { return argument % 10; }
}  // namespace SelectionFlag

class CommandTable {
  public:
    // Installs (or replaces) the handler of a command; an empty handler
    // removes it. Listeners are told.
    void registerHandler(const std::string& name, CommandHandler handler);
    bool hasHandler(const std::string& name) const;

    // Runs the command when it is available (a disabled command's shortcut
    // does nothing either); true when a handler ran.
    bool run(const std::string& name, int argument = 0);

    // A command-wide switch (default on) and an optional rule evaluated on
    // every query; both must allow the command.
    void setEnabled(const std::string& name, bool enabled);
    void setEnabledRule(const std::string& name, std::function<bool()> rule);

    // Commands that edit the label; disabled while in print-only use.
    void markEditing(const std::string& name);
    bool isEditing(const std::string& name) const;
    void setPrintOnly(bool printOnly);
    bool printOnly() const { return printOnly_; }

    // Handler present, switch and rule allow, not blocked by print-only use.
    bool isAvailable(const std::string& name) const;

    // Called with the command's name (empty: every command) after a change;
    // the id removes it again.
    int addListener(std::function<void(const std::string& name)> listener);
    void removeListener(int id);
    // Tells the listeners that rules may give other answers now.
    void refresh();

    // Names of the commands that have no handler, sorted.
    std::vector<std::string> commandsWithoutHandler(const std::vector<std::string>& names) const;

  private:
    struct Entry {
        CommandHandler handler;
        bool enabled = true;
        bool editing = false;
        std::function<bool()> rule;
    };
    void notify(const std::string& name);

    std::map<std::string, Entry> entries_;
    std::map<int, std::function<void(const std::string&)>> listeners_;
    int nextListener_ = 1;
    bool printOnly_ = false;
};

// The program's one table.
CommandTable& commandTable();
// A fresh table (tests).
void resetCommandTable();

}  // namespace pelvanto
