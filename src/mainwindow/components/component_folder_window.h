#pragma once
// The folder picker "对象文件夹" of saving an object as a component: the
// category folders of one library as a tree.
#include <QDialog>
#include <optional>
#include <string>

#include "windows/window_definition.h"

class QTreeWidget;

namespace pelvanto {

const WindowDefinition& componentFolderWindowDefinition();

class ComponentFolderWindow : public QDialog {
  public:
    explicit ComponentFolderWindow(const std::string& libraryFolder, QWidget* parent = nullptr);

    QTreeWidget& tree() { return *tree_; }
    // OK: the chosen folder, or a message while nothing is chosen.
    void acceptFolder();
    const std::string& chosenFolder() const { return chosen_; }

  private:
    QTreeWidget* tree_ = nullptr;
    std::string library_;
    std::string chosen_;
};

// Shows the picker modally on the library folder; the folder chosen, or
// nullopt when the window was closed without a choice (the save is then
// cancelled).
std::optional<std::string> pickComponentFolder(const std::string& libraryFolder);

}  // namespace pelvanto
