#pragma once
// Window definitions as data: one table per window lists its controls (kind,
// name, parent, geometry in pixels, caption key and default caption). One
// builder turns a table into Qt widgets whose objectName is the control's
// name, and code finds a control by name within its own window (the same
// name means different controls in different windows).
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

enum class ControlKind {
    Label,  // static text
    Edit,   // one-line input box
    CheckBox,
    GroupBox,
    PictureButton,  // command button painted with the window's skin
    Shape,          // frame
    Board,          // drawing board (an off-screen picture holder)
};

struct ControlDefinition {
    ControlKind kind = ControlKind::Label;
    std::string name;
    std::string parent;  // empty: the window itself
    int x = 0, y = 0, width = 0, height = 0;
    std::string captionKey;  // key of translateText; empty: not translated
    std::string caption;     // the design caption, also the default text
    int captionModule = 0;   // module and window of the lookup; 0: the window's own
    int captionWindow = 0;
    bool visible = true;
};

struct WindowDefinition {
    std::string name;  // the window's name ("PrintStatusWindow")
    std::string captionKey;
    std::string caption;
    int module = 0;  // translation module and window numbers
    int window = 0;
    int width = 0, height = 0;
    bool frameless = false;  // the small windows draw their own caption strip
    std::vector<ControlDefinition> controls;
};

// Builds the controls of `definition` into `host` (which gets the window's
// size, name and translated caption). Every caption is looked up through
// translateText with its key and the design caption as the default.
void buildWindow(const WindowDefinition& definition, QWidget& host);

// The control of that name in the window, or nullptr.
template <class T = QWidget>
T* findControl(QWidget& window, const std::string& name) {
    return window.findChild<T*>(QString::fromStdString(name));
}

// The design caption of a control in a definition (empty when absent).
const ControlDefinition* findDefinition(const WindowDefinition& definition, const std::string& name);

}  // namespace pelvanto

namespace pelvanto {

// Tests drive modal windows through this: when set, it is called with each
// modal window just after the window has opened (from its event loop), and
// may fill in controls and click buttons. Returns the previous driver.
using ModalWindowDriver = std::function<void(QWidget& window)>;
ModalWindowDriver setModalWindowDriver(ModalWindowDriver driver);
// Runs the driver (if any) for `window` once its modal loop runs.
void scheduleModalWindowDriver(QWidget& window);

}  // namespace pelvanto
