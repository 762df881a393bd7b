#pragma once
// Window definitions as data: one table per window lists its controls (kind,
// name, parent, geometry in pixels, caption key and default caption). One
// builder turns a table into Qt widgets whose objectName is the control's
// name, and code finds a control by name within its own window (the same
// name means different controls in different windows).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelvanto {

enum class ControlKind {
    Label,          // static text (QLabel)
    Edit,           // one-line input box (EditBox, a QLineEdit)
    CheckBox,       // QCheckBox
    GroupBox,       // QGroupBox
    PictureButton,  // command button painted with the window's skin (PictureButton, a QPushButton)
    Shape,          // frame, also the one-pixel splitters (QFrame)
    Board,          // drawing board: an off-screen picture holder (QLabel)
    RadioButton,    // option button (QRadioButton)
    Button,         // plain command button (QPushButton)
    PictureBox,     // picture holder that also carries child controls (QLabel)
    ComboBox,       // ComboBox, a QComboBox whose handler runs on the user's choice only
    ListBox,        // QListWidget; "checkable" makes a checked list box
    ListView,       // report-style list with column titles (QTreeWidget)
    TreeView,       // QTreeWidget
    TabPages,       // tab strip with stacked pages (QTabWidget); its children of kind Page are the pages
    Page,           // plain container; as a child of TabPages, one tab page
    HScrollBar,     // QScrollBar
    VScrollBar,     // QScrollBar
    SpinArrows,     // a pair of up/down arrows (SpinArrows)
    Grid,           // table of cells (QTableWidget)
    ProgressBar,    // QProgressBar
    StatusBar,      // QStatusBar with parts
    ColourPicker,   // colour drop-down with a "no colour" entry (ColourPicker, a QComboBox)
    FontBox,        // holds a font and its colour, chosen through the font dialog (FontBox, a QPushButton)
    Memo,           // multi-line input box (QPlainTextEdit)
    ToolBar,        // row of icon buttons and separators with tips (ToolBar)
};

// Per-kind options of a control, as (key, value) pairs; a key may repeat
// where it lists several values ("item", "tab", "column", "part"). The keys
// each kind reads are listed in windows/README.md.
using ControlProperties = std::vector<std::pair<std::string, std::string>>;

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
    ControlProperties properties = {};  // the initializer lets tables leave it out
};

// The last value of `key` in the control's options, or `fallback`.
std::string controlProperty(const ControlDefinition& control, const std::string& key,
                            const std::string& fallback = {});
// Every value of `key`, in order.
std::vector<std::string> controlProperties(const ControlDefinition& control, const std::string& key);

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

// A control whose texts keep their own script in every language pack (the
// user's data: object, field, file and face names, samples of label content;
// the language names, each written in its language) carries this property
// set to true. The option "ownScript" "1" of a definition sets it.
inline constexpr const char* kOwnScriptProperty = "pvOwnScript";

// Builds the controls of `definition` into `host` (which gets the window's
// size, name and translated caption). Every caption is looked up through
// translateText with its key and the design caption as the default.
void buildWindow(const WindowDefinition& definition, QWidget& host);

// The control of that name in the window, or nullptr.
template <class T = QWidget>
T* findControl(QWidget& window, const std::string& name) {
    return window.findChild<T*>(QString::fromStdString(name));
}

// The named controls of a window, looked up by name in one walk over the
// window, for code that looks up hundreds of them at once (findControl walks
// the whole window on every call). Controls made later are not in it; one
// deleted or renamed since is not found.
class ControlIndex {
  public:
    explicit ControlIndex(QWidget& window);
    QWidget* find(const std::string& name) const;

  private:
    std::unordered_map<QString, QPointer<QWidget>> controls_;
};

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
