#pragma once
// Routines of other parts of the designer that the main window calls and
// that are not menu commands (those are in the command table). The folders
// that own them fill these in; each has a plain default, so the main window
// works before they land.
#include <cstdint>
#include <functional>
#include <string>

namespace pelvanto {

struct MainWindowHooks {
    // Property panel: show the open page's record.
    std::function<void()> refreshPropertyPanel;
    // The alias dialog for object number n of a kind; true when it changed.
    std::function<bool(int32_t typeCode, int32_t number)> editObjectAlias;

    // Label files: save in Save (1) or Save As (0) mode; true when saved.
    std::function<bool(int mode)> saveCurrentLabel;
    // Reads a label file into the current document as the designer opens it.
    std::function<bool(const std::string& path)> openLabelFile;
};

MainWindowHooks& mainWindowHooks();

}  // namespace pelvanto
