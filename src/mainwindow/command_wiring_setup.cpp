/*
 * Registers the print settings, print preview and multi-label print commands, each ignoring its
 * argument and opening its window over the main window. The label page window is handed to the
 * property-window hooks directly rather than through the table.
 */
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "mainwindow/main_window.h"
#include "properties/windows/open_property_window.h"
#include "setup/label_page_window.h"
#include "setup/multi_label_wizard.h"
#include "setup/print_preview_window.h"
#include "setup/print_settings_window.h"

namespace pelvanto {

std::vector<std::string> registerSetupCommands(MainWindow& window) {
    CommandTable& t = commandTable();
    std::vector<std::string> names;
    const auto reg = [&](const char* name, std::function<void()> f) {
        names.push_back(name);
        // The argument is dropped, and none of these commands is marked editing, so print-only use
        // leaves them available.
        t.registerHandler(name, [f = std::move(f)](int) { f(); });
    };
    reg("cmdPrintSetup", [&window] { showPrintSettingsWindow(&window); });
    reg("openPrintPreview", [&window] { showPrintPreviewWindow(&window); });
    // The label page's property window (F10 or a double click on the empty label).
    propertyWindowHooks().openLabelPageWindow = showLabelPageWindow;
    reg("cmdPrintMultipleLabels", [&window] { showMultiLabelPrintWizard(&window); });
    return names;
}

}  // namespace pelvanto
