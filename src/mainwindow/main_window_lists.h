#pragma once
// The lists of the main window that are filled once at start-up: the date
// and time format lists of the text page, the component trees, and the
// pictures of the left dock's tab buttons.
#include <functional>
#include <string>

class QComboBox;
class QTreeWidget;
class QWidget;

namespace pelvanto {


// Item k shows today's date (the present time) in format k and carries k + 1.
void fillDateFormatCombo(QComboBox& combo);
void fillTimeFormatCombo(QComboBox& combo);

// Lists a component folder under one root item: its sub-folders (the
// categories) with their files of the extension, then the folder's own
// files. clear empties the tree first. Each file item keeps its path in
// Qt::UserRole.
using ComponentTreeFiller = std::function<void(const std::string& rootText, QTreeWidget& tree,
                                               const std::string& folder, const std::string& extension, bool clear)>;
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
