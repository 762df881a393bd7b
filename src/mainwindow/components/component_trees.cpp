#include "mainwindow/components/component_trees.h"

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <utility>

#include "core/translation.h"
#include "platform/folder_walk.h"
#include "platform/prompts.h"

namespace pelvanto {

namespace {

constexpr int kPictureRole = Qt::UserRole + 1;  // 0 folder, 1 component file
constexpr int kTextRole = Qt::UserRole + 2;

// The pictures of a folder and of a component, shared by every item (an icon
// per item would take a library's worth of memory).
struct ItemIcons {
    QIcon folder;
    QIcon file;
};

// The style's pictures, made once for every tree the style draws: the
// style reads each from its image files, at each of its sizes. Never
// destroyed, so that no pixmap is freed after the application has gone.
const ItemIcons& itemIconsOf(const QStyle& style) {
    static auto* const made = new std::pair<QPointer<const QStyle>, ItemIcons>;
    if (made->first != &style)
        *made = {&style, {style.standardIcon(QStyle::SP_DirIcon), style.standardIcon(QStyle::SP_FileIcon)}};
    return made->second;
}

// An item not yet in any tree: filled while detached, a whole tree costs no
// more than its items, and the view lays out only the rows it shows.
QTreeWidgetItem* makeItem(const QString& text, bool folder, const ItemIcons& icons, bool editable) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kPictureRole, folder ? 0 : 1);
    item->setData(0, kTextRole, text);
    item->setIcon(0, folder ? icons.folder : icons.file);
    if (editable) item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

// The walk's entries as the children of `root`, each under the last folder
// one level up.
void addWalk(QTreeWidgetItem& root, const FolderWalk& walk, const ItemIcons& icons) {
    std::vector<QTreeWidgetItem*> parents{&root};
    for (const FolderWalkEntry& entry : walk.entries) {
        parents.resize(static_cast<std::size_t>(entry.depth));
        QTreeWidgetItem* item = makeItem(entry.name, entry.folder, icons, true);
        parents.back()->addChild(item);
        if (entry.folder) parents.push_back(item);
    }
}

// Says which bound the walk stopped at.
void tellWalkBounds(const FolderWalk& walk, const std::string& folder) {
    if (!walk.tooDeep && !walk.tooMany) return;
    const std::string text =
        walk.tooMany
            ? translateText(8, 82, "MaConMoComLibInfo1", "对象组件太多，只显示前 200000 项。")
            : translateText(8, 82, "MaConMoComLibInfo2", "对象组件的文件夹层次太深，更深的文件夹没有显示。");
    prompts().messageBox(folder + "\n" + text, MsgStyle::Ok + MsgStyle::IconWarning);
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
    tree.setUniformRowHeights(true);
    const ItemIcons& icons = itemIconsOf(*tree.style());
    QTreeWidgetItem* root = makeItem(QString::fromStdString(rootText), true, icons, false);
    const FolderWalk walk = walkFolder(QString::fromStdString(folder), QString::fromStdString(extension));
    addWalk(*root, walk, icons);
    tree.addTopLevelItem(root);
    root->setExpanded(true);
    tellWalkBounds(walk, folder);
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
