#include "mainwindow/components/component_trees.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "platform/process_info.h"

namespace pelvanto {

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;  // 0 folder, 1 component file
constexpr int kTextRole = Qt::UserRole + 2;

QTreeWidgetItem* addItem(QTreeWidget& tree, QTreeWidgetItem* parent, const QString& text, int picture) {
    auto* item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(&tree, {text});
    item->setData(0, kPictureRole, picture);
    item->setData(0, kTextRole, text);
    const QStyle* style = tree.style();
    item->setIcon(0, style->standardIcon(picture == 0 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    if (parent) item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void scanFolder(QTreeWidget& tree, QTreeWidgetItem& parent, const QDir& dir, const QString& extension) {
    letPendingEventsRun();
    const QString ending = "." + extension;
    for (const QString& file : dir.entryList({"*" + ending}, QDir::Files, QDir::Name)) {
        letPendingEventsRun();
        addItem(tree, &parent, file.left(file.size() - ending.size()), 1);
    }
    for (const QString& category : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QTreeWidgetItem* item = addItem(tree, &parent, category, 0);
        scanFolder(tree, *item, QDir(dir.filePath(category)), extension);
    }
}

// The texts of the item's ancestors below the root, from the top down.
std::string categoryPath(const QTreeWidgetItem* item) {
    std::string path;
    for (const QTreeWidgetItem* k = item ? item->parent() : nullptr; k && k->parent(); k = k->parent())
        path = k->text(0).toStdString() + "/" + path;
    return path;
}

}  // namespace

void fillComponentLibraryTree(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                              const std::string& extension, bool clear) {
    const QSignalBlocker block(&tree);
    if (clear) tree.clear();
    QTreeWidgetItem* root = addItem(tree, nullptr, QString::fromStdString(rootText), 0);
    const QDir dir(QString::fromStdString(folder));
    if (dir.exists()) scanFolder(tree, *root, dir, QString::fromStdString(extension));
    root->setExpanded(true);
}

bool isRootItem(const QTreeWidgetItem& item) { return item.parent() == nullptr; }

bool isFolderItem(const QTreeWidgetItem& item) {
    return item.childCount() > 0 || item.data(0, kPictureRole).toInt() == 0;
}

std::string committedItemText(const QTreeWidgetItem& item) {
    return item.data(0, kTextRole).toString().toStdString();
}

void setCommittedItemText(QTreeWidgetItem& item, const std::string& text) {
    item.setData(0, kTextRole, QString::fromStdString(text));
}

std::string componentItemPath(const QTreeWidgetItem& item, const std::string& folder,
                              const std::string& extension, const std::string& text) {
    if (isRootItem(item)) return folder;
    const std::string ending = isFolderItem(item) ? std::string() : "." + extension;
    return folder + "/" + categoryPath(&item) + text + ending;
}

std::string componentItemPath(const QTreeWidgetItem& item, const std::string& folder,
                              const std::string& extension) {
    return componentItemPath(item, folder, extension, item.text(0).toStdString());
}

std::string newCategoryParentFolder(const QTreeWidgetItem* current, const std::string& folder) {
    if (current && current->childCount() > 0)
        return isRootItem(*current) ? folder
                                    : folder + "/" + categoryPath(current) + current->text(0).toStdString();
    const std::string categories = categoryPath(current);
    return categories.empty() ? folder : folder + "/" + categories.substr(0, categories.size() - 1);
}

int componentTreeItemCount(const QTreeWidget& tree) {
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) ++count;
    return count;
}

}  // namespace pelvanto
