/*
 * Keeps, for each command name, a handler, an on/off switch, an optional rule and an editing mark,
 * and answers run and availability queries from them. Each change that can alter availability
 * calls the listeners, with the command's name or with an empty name when every command is
 * touched. Any setter creates an entry the first time a name is mentioned, so switches and rules
 * may be set before the handler exists. One table lives behind commandTable(), and
 * resetCommandTable() replaces it as a whole.
 */
#include "mainwindow/command_table.h"

#include <algorithm>
#include <memory>

namespace pelvanto {

void CommandTable::registerHandler(const std::string& name, CommandHandler handler) {
    // An empty handler keeps the entry with its switch, rule and mark, so hasHandler and
    // isAvailable then report the command missing while its settings stay.
    entries_[name].handler = std::move(handler);
    notify(name);
}

bool CommandTable::hasHandler(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && static_cast<bool>(it->second.handler);
}

bool CommandTable::run(const std::string& name, int argument) {
    if (!isAvailable(name)) return false;
    // Copy: a handler may replace itself (or the table's entries) while it runs.
    const CommandHandler handler = entries_.at(name).handler;
    handler(argument);
    return true;
}

void CommandTable::setEnabled(const std::string& name, bool enabled) {
    Entry& entry = entries_[name];
    // Setting the value it already has notifies nobody.
    if (entry.enabled == enabled) return;
    entry.enabled = enabled;
    notify(name);
}

void CommandTable::setEnabledRule(const std::string& name, std::function<bool()> rule) {
    entries_[name].rule = std::move(rule);
    notify(name);
}

// No listener is told here; the mark only shows on the next query, setPrintOnly or refresh.
void CommandTable::markEditing(const std::string& name) { entries_[name].editing = true; }

bool CommandTable::isEditing(const std::string& name) const {
    const auto it = entries_.find(name);
    return it != entries_.end() && it->second.editing;
}

void CommandTable::setPrintOnly(bool printOnly) {
    printOnly_ = printOnly;
    notify({});
}

bool CommandTable::isAvailable(const std::string& name) const {
    const auto it = entries_.find(name);
    // The cheap checks come first, so the rule is only called for a command that has a handler, is
    // switched on and is not blocked by print-only use.
    if (it == entries_.end() || !it->second.handler || !it->second.enabled) return false;
    if (printOnly_ && it->second.editing) return false;
    return !it->second.rule || it->second.rule();
}

int CommandTable::addListener(std::function<void(const std::string&)> listener) {
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void CommandTable::removeListener(int id) { listeners_.erase(id); }

void CommandTable::refresh() { notify({}); }

std::vector<std::string> CommandTable::commandsWithoutHandler(const std::vector<std::string>& names) const {
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!hasHandler(name)) missing.push_back(name);
    // Sorted and then deduplicated, so {"b","a","b"} gives {"a","b"}.
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    return missing;
}

void CommandTable::notify(const std::string& name) {
    // Iterates a copy so a listener may add or remove listeners while it is being called.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(name);
}

namespace {
std::unique_ptr<CommandTable>& tableSlot() {
    static std::unique_ptr<CommandTable> table = std::make_unique<CommandTable>();
    return table;
}
}  // namespace

CommandTable& commandTable() { return *tableSlot(); }
// A reference taken from commandTable() before a reset still refers to the old table, which is
// destroyed here.
void resetCommandTable() { tableSlot() = std::make_unique<CommandTable>(); }

}  // namespace pelvanto
