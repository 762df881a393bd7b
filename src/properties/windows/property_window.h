#pragma once
// The frame every object property window shares: a captionless modal window
// with a title label that drags it, a close button, the page area with the
// hide and lock check boxes and the tab control, and the small drawing board
// that takes the focus. A window edits records only; its opener brings the
// main window up to date after it has closed.
#include <QDialog>
#include <string>
#include <vector>

#include "properties/field_binding.h"
#include "windows/window_definition.h"

namespace pelvanto {

struct PropertyWindowLayout {
    std::string name;      // "LinePropertiesWindow"
    std::string caption;   // "直线属性"
    std::string titleKey;  // "LabTriZixiaTrWinTitle1"
    int window = 0;        // translation window in module 7
    std::string prefix;    // control name prefix ("直线属性")
    int width = 416, height = 243;
    std::vector<std::string> pages = {"常规", "外形"};
    // The numbers of the hide and lock boxes `<prefix>选择框<n>`, and the key
    // prefix and window of the tab captions.
    int hideBox = 1, lockBox = 2;
    std::string pageKey = "LabTriLabPagWinSelFoldName";
    int pageKeyWindow = 711;
    // The label page window has no hide and lock boxes and shows a preview
    // above its tabs.
    bool flagBoxes = true;
    int tabTop = 12;
    // How many leading pages count their controls from the tab control's
    // top (the tables of the general page and of the small windows' shape
    // page); the other pages count from below the tab strip.
    int pagesFromTabTop = 1;
};

// The frame, the hide and lock check boxes `<prefix>选择框<n>` (unless left out) and the tab control
// `<prefix>选择夹1` with one Page `<prefix>页<n>` per page caption.
std::vector<ControlDefinition> frameControls(const PropertyWindowLayout& layout);

// Control helpers for the window tables. A label whose caption is shown with
// a colon carries the option "colon".
ControlDefinition windowLabel(std::string name, std::string parent, int x, int y, int w, std::string key,
                              int window, std::string caption, bool colon = true);
ControlDefinition windowControl(ControlKind kind, std::string name, std::string parent, int x, int y, int w,
                                ControlProperties properties = {});
ControlDefinition windowGroup(std::string name, std::string parent, int x, int y, int w, int h,
                              std::string key, int window, std::string caption);

class PropertyWindow : public QDialog {
  public:
    PropertyWindow(const PropertyWindowLayout& layout, std::vector<ControlDefinition> controls);

    template <class T = QWidget>
    T* control(const std::string& name) {
        return findControl<T>(*this, name);
    }
    const PropertyWindowLayout& layout() const { return layout_; }
    std::string controlName(const std::string& suffix) const { return layout_.prefix + suffix; }

    // Gate up while a fill routine puts values into the controls.
    bool filling() const { return filling_; }
    BindingContext bindingContext();
    // Gives the input focus to the window's drawing board.
    void focusBoard();
    // Runs `fill` with the gate raised, on every path out.
    template <class F>
    void fillWith(F&& fill) {
        filling_ = true;
        struct Lower {
            bool& flag;
            ~Lower() { flag = false; }
        } lower{filling_};
        fill();
    }

  private:
    PropertyWindowLayout layout_;
    bool filling_ = false;
};

// Shows the window modally (the test driver runs once its loop runs).
void runPropertyWindow(PropertyWindow& window);

}  // namespace pelvanto
