#pragma once
// Plugs the component library into the main window: the three trees (their
// fill, pop-up menu, in-place rename, double click and the picture
// preview), the commands of the trees' menu and "加入对象组件库".
#include <optional>
#include <string>
#include <vector>

#include "mainwindow/components/component_library.h"

class QTreeWidget;

namespace pelvanto {

class MainWindow;

// The names of the commands registered.
std::vector<std::string> registerComponentCommands(MainWindow& window);

// The kind whose tree page is in front of the left dock, if any.
std::optional<ComponentKind> componentKindInFront(MainWindow& window);
QTreeWidget* componentTree(MainWindow& window, ComponentKind kind);
// Fills the kind's tree again from its library folder.
void refillComponentTree(MainWindow& window, ComponentKind kind);

// How long a picture component is shown when it is selected.
inline constexpr int kPicturePreviewMs = 200;

}  // namespace pelvanto
