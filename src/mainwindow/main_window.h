#pragma once
// The designer's main window: the controls of its window definition in the
// client area (laid out by layoutMainWindow on every resize), the menus and
// the six toolbar strips bound to the command table, the object list, the
// zoom box, the position bar and the design canvas.
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas/canvas_events.h"
#include "canvas/context_menu.h"
#include "core/program.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/menu_definition.h"
#include "windows/window_definition.h"

class QAction;
class QMenu;
class QToolBar;

namespace pelvanto {

class FloatingToolbarWindow;
class StripGrip;
class ZoomBox;
class DesignArea;
class PositionBar;
class SourceConnection;

// Shows the left dock at the width it had (kLeftDockWidth at first) or hides it.
void showLeftDock(QWidget& dock, bool shown);

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    MainWindow();
    ~MainWindow() override;

    // The client area, parent of every control of the window definition.
    QWidget& client() { return *client_; }
    // A control by name: in the client area, else anywhere in the window
    // (a floating strip's board lives in its floating window).
    template <class T = QWidget>
    T* control(const std::string& name) {
        if (T* found = findControl<T>(*client_, name)) return found;
        return findControl<T>(*this, name);
    }
    // The design canvas widget (标签设计画板).
    QWidget* canvas() const { return canvas_; }
    // The design area (标签设计区域): the canvas with its rulers and scroll bars.
    DesignArea* designArea() const;

    void layoutMainWindow();
    // Fits every page of the property panel to its captions and lists, then
    // lays the window out: the panel grows page by page meanwhile, and the
    // window is not laid out again for each of its new widths.
    void fitPropertyPanel();
    // The routines the layout runs on the window while it places the regions.
    LayoutActions layoutActions();

    // Menu items by path ("标签(&F)/退出(&X)", see menuItemPaths) and the
    // three pop-up menus by caption.
    QAction* menuItem(const std::string& path) const;
    QMenu* popupMenu(const std::string& caption) const;
    // Button `index` (from 0, separators counted) of a strip's toolbar.
    QAction* toolbarButton(const std::string& toolbar, int index) const;
    QToolBar* toolbar(const std::string& toolbar) const;

    // Per-item enabled state (the selection and undo logic's); the item is
    // enabled when this and its command allow it.
    void setItemEnabled(QAction* item, bool enabled);
    // Re-applies the command table to every menu item and button.
    void applyCommandStates();
    // Applies program().commands (undo, paste, clipboard) to the items.
    void applyEditCommandStates();
    // Mirrors program().objectList into the object list combo box; the
    // second only moves its current entry.
    void showObjectList();
    void showObjectListSelection();
    // On every Changed::Selection: the object list's current entry and the
    // property panel's page (with the status bar it writes) are set to what
    // names the selection (core/selection.h), so no road leaves them naming
    // something else; the position bar shows where the selection lies.
    void followSelection();

    ZoomBox& zoomBox() { return *zoomBox_; }
    PositionBar& positionBar() { return *positionBar_; }
    bool hasPositionBar() const { return positionBar_ != nullptr; }
    // Whether a label is open (标签 › 关闭 leaves none): with none, the
    // position bar takes no value and the status bar names no label.
    void setLabelOpen(bool open);
    bool labelOpen() const { return labelOpen_; }

    // The toolbar strips: float strip n (0-5) into its window, dock it,
    // show or hide it, and whether it stands upright.
    // `at`: the floating window's place on the screen (default: beside the
    // window's top-left corner).
    void floatStrip(int n, std::optional<QPoint> at = std::nullopt);
    void dockStrip(int n, bool upright);
    void toggleStrip(int n);
    bool stripFloating(int n) const;
    FloatingToolbarWindow* floatingWindow(int n) const;
    void closeFloatingToolbarWindows();
    bool anyStripDockedVertically();
    // After a grip drag of strip n that ended at (left, top) in its parent.
    void stripDragged(int n, int left, int top);
    // After the floating window of strip n moved.
    void checkFloatingToolbarDocking(int n);
    void floatingWindowClosed(int n);
    int& stripDocksUpright(int n) { return docksUpright_[n]; }

    // Editing use or print-only use.
    void setEditingAllowed(bool granted);

    // The set-up steps of the created handler, from the texts on.
    void onMainWindowCreated();

    // The standard copy command (menu and file toolbar) is usable.
    void setStandardCopyEnabled(bool enabled);
    // The canvas's context menu 右键操作菜单 with the items that apply, at a
    // canvas position (canvas units).
    void showCanvasContextMenu(const ContextMenuState& state, CanvasPointer at);
    void prepareCanvasContextMenu(const ContextMenuState& state);

    // Erases the pointer markers on the rulers.
    void clearRulerMarkers();
    // Centres the label, draws both rulers and repaints the canvas.
    void refreshRulersAndCanvas();
    // The design boards take the page colour of the settings.
    void applyCanvasBackgroundColour();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildControls();
    void buildMenus();
    void buildStrips();
    void buildCanvas();
    void connectFrameHandlers();
    void registerCommands();
    void installHooks();
    void translateMainWindowTexts();
    void applyItemState(QAction* item);
    void showTab(int page, const char* button);
    void toggleLeftDock(bool eraseMarkers);
    void toggleRightDock();

    QWidget* client_ = nullptr;
    QWidget* canvas_ = nullptr;
    QPointer<DesignArea> designArea_;
    std::map<std::string, QAction*> menuItems_;
    std::map<std::string, QMenu*> popups_;
    std::map<std::string, QToolBar*> toolbars_;
    std::array<QPointer<FloatingToolbarWindow>, 6> floating_{};
    std::array<int, 6> docksUpright_{};
    std::unique_ptr<ZoomBox> zoomBox_;
    std::unique_ptr<PositionBar> positionBar_;
    bool closing_ = false;
    bool labelOpen_ = true;
    bool panelFitting_ = false;  // fitPropertyPanel runs: the panel's new widths lay nothing out
    // The controls the layout places, found once (a control that goes is
    // looked up again).
    std::map<std::string, QPointer<QWidget>> laidOut_;
    // The controls the window definition places for the layout's sake that
    // the design area does not build again: no layout looks for them.
    std::set<std::string> notLaidOut_;
    int commandListener_ = 0;
    // While the window is built, the commands registered one after another
    // change no menu item or button: their states are set once, at its end.
    bool buildingCommands_ = false;
    std::unique_ptr<SourceConnection> dataConnection_;
    std::vector<std::string> ownCommands_;
    ChangeSubscription changes_;
    // The page and the object the property panel was last shown for.
    struct PanelShown {
        int32_t typeCode = 0;
        int32_t objectIndex = 0;
        bool operator==(const PanelShown&) const = default;
    };
    PanelShown panelShown_;
};

// The main window of the run (nullptr before it exists).
MainWindow* mainWindow();

}  // namespace pelvanto
