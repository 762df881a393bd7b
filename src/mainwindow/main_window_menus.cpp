// The main window's menus and their texts.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include "core/translation.h"
#include "mainwindow/command_table.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_texts.h"

namespace pelvanto {

// Builds the Qt menus from the flat definition table in one pass. menus[l] holds the menu open at
// level l, so an item of level l goes into menus[l - 1]. Each action is named by its path from
// menuItemPaths, the same list that translateMainWindowTexts uses to find the item again.
void MainWindow::buildMenus() {
    const auto& items = mainWindowMenus();
    const std::vector<std::string> paths = menuItemPaths(items);
    QMenu* menus[3] = {nullptr, nullptr, nullptr};
    for (size_t i = 0; i < items.size(); ++i) {
        const MenuItemDefinition& d = items[i];
        const QString caption = QString::fromStdString(d.caption);
        QAction* action = nullptr;
        // A level-0 item starts a new menu and forgets the sub-menus of the previous one. A
        // level-2 item that comes straight after it therefore finds no parent.
        if (d.level == 0) {
            auto* menu = new QMenu(caption, this);
            // Popup menus stay off the menu bar and are kept by caption, as buildStrips fetches
            // "添加或删除按钮".
            if (d.flags & MenuFlag::Popup) {
                popups_[d.caption] = menu;
            } else {
                menuBar()->addMenu(menu);
            }
            action = menu->menuAction();
            menus[0] = menu;
            menus[1] = menus[2] = nullptr;
        } else {
            QMenu* parent = menus[d.level - 1];
            // An item whose parent level is not open gets no action and no entry in menuItems_.
            if (!parent) continue;
            // An item opens a sub-menu exactly when the next definition is deeper. "分类选择",
            // followed by its level-2 type items, becomes a sub-menu; a level-1 item followed by
            // another level-1 item stays a plain action.
            const bool opensSubmenu = i + 1 < items.size() && items[i + 1].level > d.level;
            if (d.caption == "-") {
                action = parent->addSeparator();
            } else if (opensSubmenu) {
                QMenu* sub = parent->addMenu(caption);
                action = sub->menuAction();
                menus[d.level] = sub;
            } else {
                action = parent->addAction(caption);
            }
        }
        action->setObjectName(QString::fromStdString(paths[i]));
        action->setProperty("command", QString::fromStdString(d.command));
        action->setProperty("argument", d.argument);
        // itemEnabled is a dynamic property, apart from QAction's own enabled state, which this
        // loop never changes.
        action->setProperty("itemEnabled", !(d.flags & MenuFlag::Disabled));
        action->setVisible(!(d.flags & MenuFlag::Hidden));
        if (d.flags & MenuFlag::Checkable) {
            action->setCheckable(true);
            action->setChecked(d.flags & MenuFlag::Checked);
        }
        if (!d.shortcut.empty()) {
            action->setShortcut(QKeySequence(QString::fromStdString(d.shortcut)));
            // The shortcut works wherever the input focus is in the window,
            // and only while the item is enabled.
            action->setShortcutContext(Qt::WindowShortcut);
            // Registering the action on the window as well ties its shortcut to the main window,
            // whether its menu is on the menu bar or a popup.
            addAction(action);
        }
        if (!d.command.empty()) {
            // Items without a command get no handler. The inert items of the toolbar-buttons menu
            // only flip their own check mark.
            connect(action, &QAction::triggered, this, [action] {
                // The handler sets the check mark itself, from its state before.
                if (action->isCheckable()) action->setChecked(!action->isChecked());
                commandTable().run(action->property("command").toString().toStdString(),
                                   action->property("argument").toInt());
            });
        }
        menuItems_[paths[i]] = action;
    }
}

// Each lookup passes the text now shown as its default, so a missing translation leaves that text
// unchanged.
void MainWindow::translateMainWindowTexts() {
    setWindowTitle(QString::fromStdString(translateText(8, 82, "MaConMoManConWinTitle1", "Pelvanto")));
    translateDialogFilters();
    for (const CaptionRequest& r : kMainWindowLabelCaptions)
        if (auto* label = control<QLabel>(r.control))
            label->setText(QString::fromStdString(translateText(8, 82, r.key, label->text().toStdString())));
    for (const ComponentTree& t : kComponentTrees) {
        auto* tree = control<QTreeWidget>(t.tree);
        if (!tree) continue;
        // A component tree that is still empty gets its root item here, with the built-in root
        // text.
        if (tree->topLevelItemCount() == 0) new QTreeWidgetItem(tree, {QString::fromUtf8(t.rootText)});
        QTreeWidgetItem* root = tree->topLevelItem(0);
        root->setText(0, QString::fromStdString(translateText(8, 82, t.key, root->text(0).toStdString())));
    }
    for (const StripDefinition& s : toolbarStrips()) {
        QToolBar* bar = toolbar(s.toolbar);
        if (!bar) continue;
        // n counts from 1 and includes separators. buildStrips adds one action per button
        // definition, separators too, in the same order, so action n - 1 belongs to button n; the
        // second bound keeps the index inside the bar.
        for (int n = 1; n <= static_cast<int>(s.buttons.size()) && n <= bar->actions().size(); ++n)
            bar->actions()[n - 1]->setToolTip(QString::fromStdString(translatedToolbarTip(s, n)));
    }
    const auto& items = mainWindowMenus();
    const std::vector<std::string> paths = menuItemPaths(items);
    // The paths are rebuilt from the same table as buildMenus, so each lookup finds the action
    // made from the same definition. Separators and items with no key, such as the recent-file
    // slots, keep their text.
    for (size_t i = 0; i < items.size(); ++i)
        if (QAction* a = menuItem(paths[i]); a && !a->isSeparator() && !items[i].key.empty())
            a->setText(QString::fromStdString(translatedMenuCaption(items[i])));
    translateObjectKindCaptions();
}

}  // namespace pelvanto
