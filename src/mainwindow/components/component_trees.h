#pragma once
// The component trees: a library folder shown under one root item, the
// component files of a folder first, then its category folders, each
// followed at once by its own contents (any depth). Every path is made from
// the item texts when it is needed, so a renamed category keeps working
// without a refill.
#include <string>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelvanto {

// Fills (clear: after emptying) the tree; the root is expanded, the
// categories stay collapsed. A missing folder gives the root alone.
void fillComponentLibraryTree(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                              const std::string& extension, bool clear);

// A folder item: the root, a category (children or not). Else a component.
bool isFolderItem(const QTreeWidgetItem& item);
bool isRootItem(const QTreeWidgetItem& item);

// The text the item had when the tree was filled or last renamed.
std::string committedItemText(const QTreeWidgetItem& item);
void setCommittedItemText(QTreeWidgetItem& item, const std::string& text);

// folder/<categories>/<text>[.extension]: `text` stands for the item's own
// text; a folder item gets no extension. The root gives `folder` itself.
std::string componentItemPath(const QTreeWidgetItem& item, const std::string& folder,
                              const std::string& extension, const std::string& text);
std::string componentItemPath(const QTreeWidgetItem& item, const std::string& folder,
                              const std::string& extension);

// Where a new category goes: into a category that has children (or the
// library folder for the root), beside anything else, so that a category
// made while an empty one is selected lands next to it.
std::string newCategoryParentFolder(const QTreeWidgetItem* current, const std::string& folder);

// The number of items of the tree, the root included.
int componentTreeItemCount(const QTreeWidget& tree);

}  // namespace pelvanto
