#pragma once
// The thin frames around the labels, edit boxes, combo boxes and colour
// pickers of the property pages, which make each page a grid of boxed
// cells. Each page has a frame template (a shape of the page); a frame is a
// copy of it put behind the control.
#include <QRect>
#include <string>
#include <vector>

class QWidget;

namespace pelvanto {

enum class FramedKind { Label, Edit, Combo, ColourPicker };

struct FramedControl {
    std::string name;
    FramedKind kind;
};

struct FramedPage {
    std::string page;          // what the page shows
    std::string templateName;  // 界面外形框1 ...
    int frames;                // how many controls the page frames
    std::vector<FramedControl> controls;
};

// The thirteen framed pages in their order (the RFID page has none).
const std::vector<FramedPage>& framedPages();

// The frame of a control: one pixel around it; an edit box with a spin
// button is framed 19 pixels wider so the frame takes in the button.
QRect frameRect(FramedKind kind, const QRect& control, bool hasSpinButton);

// Frames every listed control found in `window` (property pages that are
// not built yet are skipped); the number of frames made.
int drawPanelFrames(QWidget& window);

// The height of a framed combo box's selection field.
inline constexpr int kFramedComboFieldHeight = 10;

}  // namespace pelvanto
