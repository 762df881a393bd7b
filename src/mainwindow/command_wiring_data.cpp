/*
 * Registers the three data-window commands and marks every one of them as an editing command. It
 * also points the data-source object's property window at the table's editCurrentDataSource, so
 * that window follows the command's availability.
 */
#include "core/program.h"
#include "datawindows/command_line_data_window.h"
#include "datawindows/data_source_window.h"
#include "datawindows/formula_window.h"
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "properties/windows/open_property_window.h"

namespace pelvanto {

namespace {

void editDataSourceOfKind(int kind) {
    // An out-of-range kind falls back to the stored kind, and a stored kind outside 1..12 falls
    // back to 1: argument 0 with a stored kind of 0 opens kind 1.
    if (kind < 1 || kind > 12) kind = program().dataSourceDefaults.kind;
    editCurrentDataSource(kind >= 1 && kind <= 12 ? kind : 1);
}

}  // namespace

std::vector<std::string> registerDataWindowCommands() {
    CommandTable& t = commandTable();
    const std::vector<std::string> names = {"editCurrentDataSource", "cmdCommandLineData",
                                            "openFormulaWindow"};
    t.registerHandler("editCurrentDataSource", [](int kind) { editDataSourceOfKind(kind); });
    t.registerHandler("cmdCommandLineData", [](int) { cmdCommandLineData(); });
    t.registerHandler("openFormulaWindow", [](int typeCode) { openFormulaWindow(typeCode); });
    for (const std::string& name : names) t.markEditing(name);
    // The data-source object's property window is the data-source window.
    propertyWindowHooks().editCurrentDataSource = [] { commandTable().run("editCurrentDataSource", 0); };
    return names;
}

}  // namespace pelvanto
