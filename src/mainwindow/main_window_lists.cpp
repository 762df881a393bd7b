#include "mainwindow/main_window_lists.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTreeWidget>

#include "core/date_time.h"
#include "core/translation.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/main_window_texts.h"
#include "outside/program_folder.h"
#include "windows/window_definition.h"

namespace pelvanto {

void fillDateFormatCombo(QComboBox& combo) {
    combo.clear();
    for (int i = 1; i <= kDateFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentDate(i - 1, {}, {})), i);
}

void fillTimeFormatCombo(QComboBox& combo) {
    combo.clear();
    for (int i = 1; i <= kTimeFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentTime(i - 1, {}, {})), i);
}

namespace {

void addFiles(QTreeWidgetItem& parent, const QDir& dir, const QString& extension) {
    const QStringList files = dir.entryList({"*." + extension}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto* item = new QTreeWidgetItem(&parent, {QFileInfo(file).completeBaseName()});
        item->setData(0, Qt::UserRole, dir.filePath(file));
    }
}

}  // namespace

void fillComponentTree(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                       const std::string& extension, bool clear) {
    if (clear) tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {QString::fromStdString(rootText)});
    const QDir dir(QString::fromStdString(folder));
    const QString ext = QString::fromStdString(extension);
    for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        auto* item = new QTreeWidgetItem(root, {category});
        addFiles(*item, QDir(dir.filePath(category)), ext);
    }
    addFiles(*root, dir, ext);
    root->setExpanded(true);
}

ComponentTreeFiller& componentTreeFiller() {
    static ComponentTreeFiller filler = fillComponentTree;
    return filler;
}

void initMainWindowLists(QWidget& window) {
    paintDockTabButtons(window);
    if (auto* dates = findControl<QComboBox>(window, "文字属性组合框4")) fillDateFormatCombo(*dates);
    if (auto* times = findControl<QComboBox>(window, "文字属性组合框7")) fillTimeFormatCombo(*times);
    if (mainWindowHooks().fillSymbologyList) mainWindowHooks().fillSymbologyList();
    const std::string home = programFolder();
    for (const ComponentTree& t : kComponentTrees) {
        auto* tree = findControl<QTreeWidget>(window, t.tree);
        if (!tree) continue;
        const std::string root = translateText(8, 82, t.key, t.rootText);
        componentTreeFiller()(root, *tree, home + "/" + t.folder, t.extension, true);
    }
    if (mainWindowHooks().refreshPropertyPanel) mainWindowHooks().refreshPropertyPanel();
}

}  // namespace pelvanto
