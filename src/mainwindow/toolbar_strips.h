#pragma once
// The six toolbar strips of the main window as data, and the rules of
// floating and docking them (headless: the widgets apply what these say).
#include <QRect>
#include <array>
#include <string>
#include <vector>

namespace pelvanto {

struct ToolbarButtonDefinition {
    std::string tip;      // design tip; empty for a separator
    std::string command;  // empty for a separator
    int argument = 0;
    bool separator() const { return tip.empty(); }
};

struct StripDefinition {
    int number;              // 1 ... 6
    std::string container;   // 文件工具栏图片框 ...
    std::string board;       // 文件工具条 ...
    std::string grip;        // 文件移动 ...
    std::string toolbar;     // 文件工具栏 ...
    std::string dropButton;  // 文件按下 ...
    int length;              // L
    int toolbarLeft;
    int toolbarLength;
    int uprightButtonTop;
    int row;                  // 1 ... 3
    std::string menuCaption;  // item of 查看(&V)
    std::string toggleCommand;
    std::string floatingTitle;
    std::string tipKeyPrefix;
    std::vector<ToolbarButtonDefinition> buttons;
    int acrossExtra = 0;  // lying across, the fixed boxes before the toolbar are this much wider
};

// The font combo of the settings strip, before its colour buttons: wide
// enough for the face names of the labels ("Noto Serif CJK SC"); lying
// across, the strip is longer by what it adds to the 72 pixels of Windows.
inline constexpr int kFontComboWidth = 132;
inline constexpr int kSettingsStripExtra = kFontComboWidth - 72;

// The six strips in their order: edit, object, zoom, alignment, view, settings.
const std::array<StripDefinition, 6>& toolbarStrips();
const StripDefinition* stripByToolbar(const std::string& toolbarName);

// Geometry of a strip's parts in its board, across or upright.
struct StripGeometry {
    QRect board, grip, toolbar, dropButton;
};
StripGeometry stripGeometry(const StripDefinition& strip, bool upright);

// The grip-drag test: the board was moved to (left, top) inside its parent.
// Leaves its place when it went more than 5 pixels up, down or to the left;
// a move to the right alone never floats it.
bool stripLeavesDock(int left, int top);

// The docking rule for a floating window after a move.
struct DockingInput {
    int mainLeft, mainTop, mainWidth, mainHeight;  // outer rectangle of the main window
    int clientHeight;
    int bodyTop;  // top of 主底板 in the client area
    int rightDockWidth;
    int floatLeft, floatTop, floatWidth;
};
enum class DockingDecision { Stay, DockAcross, DockUpright };
DockingDecision checkDocking(const DockingInput& in);

}  // namespace pelvanto
