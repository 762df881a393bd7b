// What the canvas asks of the windows above it. The main window fills these;
// each unset hook does nothing, so the canvas runs alone in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/canvas_events.h"

namespace pelvanto {

struct ContextMenuState;

struct CanvasHooks {
    // A double click on an object or the page: open its property window.
    std::function<void(int32_t typeCode)> openPropertyWindow;
    // The right button released over the canvas: show the context menu with
    // these entries at the pointer (canvas units).
    std::function<void(const ContextMenuState& menu, CanvasPointer at)> showContextMenu;
    // The pointer's label position for the status bar's two captions
    // ("X:12.50" and "Y:30.00", or the outside text).
    std::function<void(const std::string& x, const std::string& y)> showPointerPosition;
    // The chosen drawing tool changed (10000000 = the pointer): the tool
    // buttons follow.
    std::function<void(int32_t tool)> toolChanged;
    // The property page's width and height boxes during a resize.
    std::function<void(const std::string& width, const std::string& height)> showSize;
    // The standard copy command (menu and file toolbar) follows the tool.
    std::function<void(bool enabled)> setStandardCopyEnabled;
    // A file dropped on the canvas: open it as a label (the first file only).
    std::function<void(const std::string& path)> openDroppedFile;
    // The zoom box's tag and visible text. Unset: the canvas keeps its own.
    std::function<std::string()> zoomTag;
    std::function<std::string()> zoomText;
    std::function<void(const std::string& text, const std::string& tag)> setZoom;
};

}  // namespace pelvanto
