#pragma once
// What the file flows change in the main window, as hooks the main window
// fills (registerFileCommands). Unset hooks do nothing, so the flows run
// headless in tests.
#include <functional>
#include <string>

namespace pelvanto {

struct FileFlowView {
    std::function<void(const std::string& caption)> setCaption;
    // The name tab 标签名称 with a text.
    std::function<void(const std::string& text)> paintNameTab;
    std::function<void()> refreshRecentFileMenu;
    // The work area 工作底板 shown or hidden.
    std::function<void(bool visible)> showWorkArea;
    // The menu item "标签常规信息(&I)".
    std::function<void(bool enabled)> enableLabelInfo;
    // The commands that work on the open label and mean nothing without one:
    // print, preview, print settings and the object tools.
    std::function<void(bool labelOpen)> enableLabelCommands;
    // The status bar's pointer position back to its reading without a label.
    std::function<void()> clearPointerPosition;
    // The current-object caption 打印机标签.
    std::function<void(const std::string& text)> setCurrentObjectCaption;
    std::function<void()> clearRulerMarkers;
    // Centre the page, draw both rulers, and with repaint the canvas.
    std::function<void(bool repaint)> refreshView;
    // The canvas's pointer and tool state, the object toolbar's pointer button.
    std::function<void()> resetCanvasInteraction;
    // The new-label wizard, modal; its answer (0 none, 1 new label, 2 open
    // program().wizardFilePath).
    std::function<int()> showNewLabelWizard;
};

FileFlowView& fileFlowView();

}  // namespace pelvanto
