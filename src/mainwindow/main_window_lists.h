#pragma once
// The lists of the main window that are filled once at start-up: the date
// and time format lists of the text page (properties/date_time_lists.h), the
// component trees, and the pictures of the left dock's tab buttons.
#include <functional>
#include <string>

class QTreeWidget;
class QWidget;

namespace pelvanto {

// Lists a component folder under one root item: its sub-folders (the
// categories) with their files of the extension, then the folder's own
// files. clear empties the tree first. Each file item keeps its path in
// Qt::UserRole.
using ComponentTreeFiller =
    std::function<void(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                       const std::string& extension, bool clear)>;
void fillComponentTree(const std::string& rootText, QTreeWidget& tree, const std::string& folder,
                       const std::string& extension, bool clear);
// The component library replaces the filler with its own.
ComponentTreeFiller& componentTreeFiller();

// The four state pictures of the left dock's tab buttons, captions
// translated; the caption of each is centred on its skin.
void paintDockTabButtons(QWidget& window);

// The steps of initMainWindowLists on the main window.
void initMainWindowLists(QWidget& window);

}  // namespace pelvanto
