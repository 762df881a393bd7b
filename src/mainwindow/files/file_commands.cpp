/*
 * Connects the file flows to one main window. It registers the file commands, and through
 * registerComponentCommands the component commands, in the command table. It fills fileFlowView()
 * with lambdas that hold the window by reference and points the main-window and canvas hooks at
 * the flows. When the window is destroyed, the view and those hooks are emptied and the label
 * commands are switched back on, so the shared hooks no longer refer to the window.
 */
#include "mainwindow/files/file_commands.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "files/label_file_reader.h"
#include "mainwindow/command_table.h"
#include "mainwindow/components/component_commands.h"
#include "mainwindow/files/file_flow_view.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/files/recent_files.h"
#include "mainwindow/label_info/label_info_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "setup/wizard/new_label_wizard.h"

namespace pelvanto {

namespace {

// Item n of the label menu's recent list, e.g. n = 3 gives "标签(&F)/最近文件3".
std::string recentItemPath(int n) { return "标签(&F)/最近文件" + std::to_string(n); }

// A window without the tab is left alone. Only the width changes and the height is kept, e.g. a
// caption 120 px wide gives a 170 px tab.
void paintNameTab(MainWindow& w, const std::string& text) {
    auto* tab = w.control<QPushButton>("标签名称");
    if (!tab) return;
    const QString caption = QString::fromStdString(text);
    tab->setText(caption);
    // A long file name widens the tab: always the text width plus 50.
    tab->resize(QFontMetrics(tab->font()).horizontalAdvance(caption) + 50, tab->height());
}

// With no label open there is nothing to print or to save: a Save would
// write an empty label.
void enableLabelCommands(bool labelOpen) {
    for (const char* name : {"cmdPrint", "openPrintPreview", "cmdPrintSetup", "selectTool",
                             "objectToolbarClicked", "saveCurrentLabel"})
        commandTable().setEnabled(name, labelOpen);
}

// Every hook captures w by reference and looks its widget up on each call, so a control the window
// lacks just skips that step.
void fillView(MainWindow& w) {
    FileFlowView& v = fileFlowView();
    v.setCaption = [&w](const std::string& caption) { w.setWindowTitle(QString::fromStdString(caption)); };
    v.paintNameTab = [&w](const std::string& text) { paintNameTab(w, text); };
    v.refreshRecentFileMenu = [&w] { refreshRecentFileMenu(w); };
    v.showWorkArea = [&w](bool visible) {
        if (QWidget* area = w.control("工作底板")) area->setVisible(visible);
    };
    v.enableLabelInfo = [&w](bool enabled) {
        w.setItemEnabled(w.menuItem("标签(&F)/标签常规信息(&I)"), enabled);
    };
    v.enableLabelCommands = [&w](bool labelOpen) {
        enableLabelCommands(labelOpen);
        w.setLabelOpen(labelOpen);
    };
    v.clearPointerPosition = [&w] {
        if (auto* label = w.control<QLabel>("鼠标坐标X")) label->setText(QStringLiteral("X:00.00"));
        if (auto* label = w.control<QLabel>("鼠标坐标Y")) label->setText(QStringLiteral("Y:00.00"));
    };
    v.setCurrentObjectCaption = [&w](const std::string& text) {
        if (auto* label = w.control<QLabel>("打印机标签")) label->setText(QString::fromStdString(text));
    };
    v.clearRulerMarkers = [&w] { w.clearRulerMarkers(); };
    // Without a design area nothing happens. Otherwise the label is centred before both rulers are
    // drawn, and the full repaint of rulers and canvas comes only when repaint is true.
    v.refreshView = [&w](bool repaint) {
        DesignArea* area = w.designArea();
        if (!area) return;
        CanvasController& c = area->controller();
        c.centreLabelInView(false);
        c.drawHorizontalRuler();
        c.drawVerticalRuler();
        if (repaint) c.refreshRulersAndCanvas();
        area->update();
    };
    v.resetCanvasInteraction = [&w] {
        if (DesignArea* area = w.designArea()) {
            area->controller().resetObjectToolbar();
            area->canvas()->releaseMouse();
            area->canvas()->unsetCursor();
        }
    };
    v.showNewLabelWizard = [&w] { return showNewLabelWizard(&w); };
}

}  // namespace

// Item n shows captions[n − 1], and an empty caption hides its item. The separator shows only when
// at least one item found in the menu has a caption; an item the menu lacks is skipped and does
// not count.
void refreshRecentFileMenu(MainWindow& w) {
    const auto captions = recentFileCaptions();
    bool any = false;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        QAction* item = w.menuItem(recentItemPath(n));
        if (!item) continue;
        const std::string& caption = captions[n - 1];
        item->setText(QString::fromStdString(caption));
        item->setVisible(!caption.empty());
        any = any || !caption.empty();
    }
    if (QAction* separator = w.menuItem("标签(&F)/最近文件分隔线")) separator->setVisible(any);
}

std::vector<std::string> registerFileCommands(MainWindow& w) {
    fillView(w);
    CommandTable& t = commandTable();
    std::vector<std::string> names;
    // Every name registered here goes into the returned list, which afterwards also takes the
    // component commands' names.
    const auto reg = [&](const char* name, CommandHandler handler) {
        names.push_back(name);
        t.registerHandler(name, std::move(handler));
    };
    reg("createNewLabel", [](int) { createNewLabel(false); });
    reg("createNewLabelAtStart", [](int) { createNewLabel(true); });
    reg("openLabelWithDialog", [](int) { openLabelWithDialog(); });
    // n is the recent item's number. Its current text is the caption passed on, and a missing item
    // gives an empty caption.
    reg("cmdOpenRecentFile", [&w](int n) {
        QAction* item = w.menuItem(recentItemPath(n));
        openRecentLabel(item ? item->text().toStdString() : std::string());
    });
    reg("saveCurrentLabel", [](int mode) { saveCurrentLabel(mode); });
    reg("closeLabel", [](int) { closeLabel(); });
    reg("refreshRecentFileMenu", [&w](int) { refreshRecentFileMenu(w); });
    reg("cmdLabelInfo", [](int) { cmdLabelInfo(); });
    t.markEditing("closeLabel");
    for (std::string& name : registerComponentCommands(w)) names.push_back(std::move(name));
    setLabelTipOpener(showLabelTipWindow);

    MainWindowHooks& hooks = mainWindowHooks();
    hooks.saveCurrentLabel = [](int mode) { return saveCurrentLabel(mode); };
    // The open reports a failed read itself and leaves a new label.
    hooks.openLabelFile = [](const std::string& path) {
        openLabelFromCommandLine(path);
        return true;
    };
    if (DesignArea* area = w.designArea())
        area->hooks().openDroppedFile = [](const std::string& path) { openLabelByPath(path); };
    // Runs when the window object is destroyed. The view goes back to unset hooks, so the flows
    // keep working headless, and the label commands are left enabled in the command table.
    QObject::connect(&w, &QObject::destroyed, [] {
        fileFlowView() = {};
        enableLabelCommands(true);
        mainWindowHooks().saveCurrentLabel = {};
        mainWindowHooks().openLabelFile = {};
        setLabelTipOpener(nullptr);
    });
    return names;
}

}  // namespace pelvanto
