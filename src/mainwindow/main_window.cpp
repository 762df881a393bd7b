/*
 * Builds and runs the designer's main window. It creates the client area and its named controls
 * from a window definition, then the menus, toolbar strips, canvas and command handlers, and
 * records which commands it registered so the destructor can clear them. Layout is done by the
 * shared layoutMainWindow routine, fed through WidgetLayoutControls, which finds widgets by name
 * and caches them; each resize of the client area triggers it. Menu and toolbar items combine
 * their own enabled flag with the command table's availability. An event filter turns splitter
 * clicks and dock resizes into dock toggles and fresh layouts.
 */
#include "mainwindow/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/program.h"
#include "data/source_connection.h"
#include "mainwindow/command_table.h"
#include "mainwindow/files/file_commands.h"
#include "mainwindow/login/auxiliary_commands.h"
#include "mainwindow/main_window_definition.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/object_list_model.h"
#include "mainwindow/position_bar_boxes.h"
#include "mainwindow/program_commands.h"
#include "mainwindow/still_layout_style.h"
#include "mainwindow/toolbar_icons.h"
#include "mainwindow/toolbar_strip_widgets.h"
#include "mainwindow/toolbar_strips.h"
#include "mainwindow/zoom_box.h"
#include "platform/process_info.h"
#include "properties/property_panel.h"
#include "windows/make_room.h"

namespace pelvanto {

namespace {

// Set by the constructor and cleared by the destructor only if it still points at that window;
// mainWindow returns it, so it is null before construction and after destruction.
MainWindow* theMainWindow = nullptr;

// The client area: its resize is the window's resized event.
class ClientArea : public QWidget {
  public:
    explicit ClientArea(MainWindow& window) : QWidget(&window), window_(window) {}

  protected:
    // The event itself is unused; the layout reads all sizes from the widgets.
    void resizeEvent(QResizeEvent*) override { window_.layoutMainWindow(); }

  private:
    MainWindow& window_;
};

// layoutMainWindow over the real widgets.
class WidgetLayoutControls : public LayoutControls {
  public:
    // Keeps references to the window's widget cache and to its set of names that are never laid
    // out, so both must outlive this object.
    WidgetLayoutControls(QWidget& client, std::map<std::string, QPointer<QWidget>>& cache,
                         const std::set<std::string>& absent)
        : client_(client), cache_(cache), absent_(absent) {}
    QRect rect(const std::string& name) const override {
        QWidget* w = widget(name);
        // A name with no widget gives an empty rectangle, and setRect on such a name does nothing.
        return w ? w->geometry() : QRect();
    }
    void setRect(const std::string& name, const QRect& r) override {
        if (QWidget* w = widget(name)) w->setGeometry(r);
    }
    QSize clientSize() const override { return client_.size(); }

  private:
    QWidget* widget(const std::string& name) const {
        // Names in absent_ are never searched for and always report no widget.
        if (absent_.count(name)) return nullptr;
        auto& cache = cache_[name];
        if (!cache) {
            // The first layout finds its few dozen controls in one walk.
            if (!index_) index_.emplace(client_);
            cache = index_->find(name);
        }
        // A name the index lacks falls back to a direct search; the QPointer becomes null if its
        // widget is destroyed, which forces a new lookup on the next call.
        if (!cache) cache = findControl(client_, name);
        return cache;
    }
    QWidget& client_;
    // Created on first need and reused for the rest of this object's life, which is a single
    // layout call.
    mutable std::optional<ControlIndex> index_;
    std::map<std::string, QPointer<QWidget>>& cache_;
    const std::set<std::string>& absent_;
};

}  // namespace

MainWindow* mainWindow() { return theMainWindow; }

MainWindow::MainWindow() {
    theMainWindow = this;
    setObjectName("MainWindow");
    setWindowTitle("Pelvanto");
    // Docks and bars move at once, as the designer lays them out itself.
    useStillLayoutStyle();
    setAnimated(false);
    dataConnection_ = std::make_unique<SourceConnection>();
    client_ = new ClientArea(*this);
    client_->setObjectName("主窗口工作区");
    // The design area gives room to a dock a translated caption widens; the
    // window is laid out again at the dock's new width.
    if (QWidget* area = control("工作设计区选择夹")) area->setProperty(kGivesRoomProperty, true);
    if (QWidget* dock = control("属性底板")) dock->installEventFilter(this);
    setCentralWidget(client_);
    buildControls();
    buildMenus();
    buildStrips();
    buildCanvas();
    connectFrameHandlers();
    buildingCommands_ = true;
    registerCommands();
    registerAuxiliaryWindowCommands();
    installHooks();
    // The names that registerFileCommands registers are kept in ownCommands_, so the destructor
    // can clear exactly those handlers.
    for (std::string& name : registerFileCommands(*this)) ownCommands_.push_back(std::move(name));
    buildingCommands_ = false;
    // Runs once after all registration, so every item is judged against the complete command
    // table.
    applyCommandStates();
    // The window definition's outer size.
    resize(791, 560);
    move(50, 50);
}

MainWindow::~MainWindow() {
    // Setting closing_ first makes layoutMainWindow and closeEvent return early during teardown.
    closing_ = true;
    for (auto& w : floating_)
        if (w) delete w.data();
    // Nothing of the program may call into this window any more.
    commandTable().removeListener(commandListener_);
    // Each command this window registered is given an empty handler.
    for (const std::string& name : ownCommands_) commandTable().registerHandler(name, {});
    changes_.reset();
    program().hooks.letPendingEventsRun = {};
    if (theMainWindow == this) theMainWindow = nullptr;
}

void MainWindow::buildControls() {
    // The property and event filter set in the constructor are applied again here, after
    // buildWindow has created the named controls.
    buildWindow(mainWindowDefinition(), *client_);
    client_->setObjectName("主窗口工作区");
    // The design area gives room to a dock a translated caption widens; the
    // window is laid out again at the dock's new width.
    if (QWidget* area = control("工作设计区选择夹")) area->setProperty(kGivesRoomProperty, true);
    if (QWidget* dock = control("属性底板")) dock->installEventFilter(this);
    for (const char* band : {"背景辅助工具条1", "背景辅助工具条2", "背景辅助工具条3"})
        if (QWidget* w = control(band)) w->setAutoFillBackground(true);
    // 工作底板 and 状态背景 are raised above the siblings built before them.
    control("工作底板")->raise();
    control("状态背景")->raise();
}

LayoutActions MainWindow::layoutActions() {
    LayoutActions actions;
    actions.clearRulerMarkers = [this] { clearRulerMarkers(); };
    actions.letPendingEventsRun = [] { letPendingEventsRun(); };
    actions.drawStripEdges = [this] {
        for (const char* board : {"颜色工具条", "排列工具条"})
            if (QWidget* w = control(board)) w->update();
    };
    // Takes the scroll maximum from the layout routine; for example, 120 shows the bar with a
    // range ending at 120, while -1 hides it and leaves the old maximum in place.
    actions.showPanelScrollBar = [this](int maximum) {
        auto* bar = control<QScrollBar>("属性滑动滚动条");
        if (!bar) return;
        // A page that fits the panel needs no scroll bar.
        bar->setVisible(maximum >= 0);
        if (maximum >= 0) bar->setMaximum(maximum);
    };
    actions.refreshRulersAndCanvas = [this] { refreshRulersAndCanvas(); };
    actions.fillScrollCorner = [this] {
        if (DesignArea* area = designArea()) area->fillScrollCorner();
    };
    return actions;
}

void MainWindow::layoutMainWindow() {
    if (closing_) return;
    // The canvas changes size more than once here; it is drawn once after.
    const CanvasPaintHold hold(qobject_cast<DesignCanvas*>(canvas_));
    // laidOut_ keeps the widget cache across calls; only the name index inside this controls
    // object is built anew each time.
    WidgetLayoutControls controls(*client_, laidOut_, notLaidOut_);
    pelvanto::layoutMainWindow(controls, program().panelPageHeight, layoutActions());
    // The design area lays out its rulers, scroll bars and canvas itself,
    // over the whole design board.
    if (QWidget* area = designArea())
        if (QWidget* board = control("标签设计区")) area->setGeometry(0, 0, board->width(), board->height());
}

// panelFitting_ marks the fit, so the dock resizes it causes do not each trigger a layout through
// eventFilter.
void MainWindow::fitPropertyPanel() {
    if (PropertyPanel* panel = propertyPanel()) {
        panelFitting_ = true;
        panel->fitEveryPage();
        panelFitting_ = false;
    }
    // Twice, as the panel's last new width and the start's own layout did:
    // the design area places its canvas for its scroll bars in the second.
    layoutMainWindow();
    layoutMainWindow();
}

void MainWindow::setItemEnabled(QAction* item, bool enabled) {
    if (!item) return;
    // The item's own flag is stored as a property, so applyItemState can combine it again with
    // command availability later.
    item->setProperty("itemEnabled", enabled);
    applyItemState(item);
}

void MainWindow::applyItemState(QAction* item) {
    const std::string command = item->property("command").toString().toStdString();
    const bool itemEnabled = item->property("itemEnabled").toBool();
    // An item is enabled only when its own flag is set and it either has no command or the command
    // table reports its command available; a set flag with an unavailable command still gives a
    // disabled item.
    item->setEnabled(itemEnabled && (command.empty() || commandTable().isAvailable(command)));
}

void MainWindow::applyCommandStates() {
    for (auto& [path, item] : menuItems_) applyItemState(item);
    // Toolbar separators are left alone; every other toolbar action is refreshed like a menu item.
    for (auto& [name, bar] : toolbars_)
        for (QAction* a : bar->actions())
            if (!a->isSeparator()) applyItemState(a);
}

void MainWindow::applyEditCommandStates() {
    const EditCommandStates& c = program().commands;
    setItemEnabled(menuItem("编辑(&E)/撤消(&U)"), c.undoMenu);
    setItemEnabled(menuItem("编辑(&E)/重复(&R)"), c.redoMenu);
    // Toolbar buttons are addressed by their action index in the bar, separators included, so
    // reordering a bar's actions changes which button each flag reaches.
    setItemEnabled(toolbarButton("文件工具栏", 10), c.undoButton);
    setItemEnabled(toolbarButton("文件工具栏", 9), c.redoButton);
    setItemEnabled(menuItem("编辑(&E)/粘贴(&V)"), c.pasteMenu);
    setItemEnabled(menuItem("右键操作菜单/粘贴(&V)"), c.pasteContextMenu);
    setItemEnabled(toolbarButton("文件工具栏", 6), c.pasteButton);
    setItemEnabled(toolbarButton("文件工具栏", 4), c.cutButton);
    setItemEnabled(toolbarButton("文件工具栏", 5), c.copyButton);
    setItemEnabled(menuItem("编辑(&E)/复制(&C)"), c.copyMenu);
    setItemEnabled(menuItem("编辑(&E)/剪切(&T)"), c.cutMenu);
    setItemEnabled(menuItem("编辑(&E)/删除(&D)"), c.deleteMenu);
}

void MainWindow::showObjectList() {
    auto* combo = control<QComboBox>("对象组件组合框");
    if (!combo) return;
    const ObjectListModel& model = program().objectList;
    // Signals are blocked, so the rebuild and the index change emit no combo signals.
    const QSignalBlocker block(combo);
    auto* rows = qobject_cast<ObjectListComboModel*>(combo->model());
    // The custom model is created once, owned by the combo, and reused on later calls.
    if (rows == nullptr) {
        rows = new ObjectListComboModel(combo);
        combo->setModel(rows);
        // A label of many objects opens its list at once.
        if (auto* view = qobject_cast<QListView*>(combo->view())) view->setUniformItemSizes(true);
    }
    rows->follow(model.items, objectListRemovalBeingTold());
    combo->setCurrentIndex(model.currentIndex);
}

void MainWindow::showObjectListSelection() {
    auto* combo = control<QComboBox>("对象组件组合框");
    if (!combo) return;
    const ObjectListModel& model = program().objectList;
    // The entries are those of the last rebuild; a list of another length
    // was changed without telling, so it is mirrored whole.
    if (combo->count() != model.count()) return showObjectList();
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(model.currentIndex);
}

QAction* MainWindow::menuItem(const std::string& path) const {
    const auto it = menuItems_.find(path);
    return it == menuItems_.end() ? nullptr : it->second;
}

QMenu* MainWindow::popupMenu(const std::string& caption) const {
    const auto it = popups_.find(caption);
    return it == popups_.end() ? nullptr : it->second;
}

QToolBar* MainWindow::toolbar(const std::string& name) const {
    const auto it = toolbars_.find(name);
    return it == toolbars_.end() ? nullptr : it->second;
}

QAction* MainWindow::toolbarButton(const std::string& name, int index) const {
    QToolBar* bar = toolbar(name);
    // Unknown bars and out-of-range indices, including negative ones, give null, which
    // setItemEnabled ignores.
    if (!bar || index < 0 || index >= bar->actions().size()) return nullptr;
    return bar->actions().at(index);
}

// If the named button is missing or does not stay checked, the other three buttons keep their
// states.
void MainWindow::showTab(int page, const char* button) {
    letPendingEventsRun();
    if (auto* tabs = control<QTabWidget>("属性对象选择夹1")) tabs->setCurrentIndex(page);
    auto* pressed = control<QAbstractButton>(button);
    if (pressed) pressed->setChecked(true);
    if (!pressed || !pressed->isChecked()) return;
    for (const char* other : {"属性_按钮", "条形码_按钮", "数据源_按钮", "组件_按钮"})
        if (std::string(other) != button)
            if (auto* b = control<QAbstractButton>(other)) b->setChecked(false);
}

void showLeftDock(QWidget& dock, bool shown) {
    // The width it had, wider than kLeftDockWidth where its texts need it.
    if (!shown && dock.width() > 0) dock.setProperty("pvShownWidth", dock.width());
    const int width =
        dock.property("pvShownWidth").isValid() ? dock.property("pvShownWidth").toInt() : kLeftDockWidth;
    dock.resize(shown ? width : 0, dock.height());
}

void MainWindow::toggleLeftDock(bool eraseMarkers) {
    if (eraseMarkers) clearRulerMarkers();
    QWidget* dock = control("属性底板");
    // A width of 0 counts as hidden; the toggle shows the dock in that case and hides it
    // otherwise, and the menu item's check mark follows.
    const bool wasHidden = dock->width() == 0;
    showLeftDock(*dock, wasHidden);
    if (QAction* item = menuItem("查看(&V)/组件工具箱(&O)")) item->setChecked(wasHidden);
    layoutMainWindow();
}

void MainWindow::toggleRightDock() {
    QWidget* dock = control("对象组件区");
    dock->resize(dock->width() == 0 ? kRightDockWidth : 0, dock->height());
    layoutMainWindow();
}

bool MainWindow::anyStripDockedVertically() {
    for (const StripDefinition& s : toolbarStrips())
        if (QWidget* board = control(s.board); board && board->width() == 25) return true;
    return false;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const std::string name = watched->objectName().toStdString();
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Left-button releases on the two splitters toggle the docks; the right dock toggles only
        // while some strip is docked vertically.
        if (name == "分隔条1") toggleLeftDock(true);
        if (name == "分隔条") {
            clearRulerMarkers();
            if (anyStripDockedVertically()) toggleRightDock();
        }
    }
    if (event->type() == QEvent::Resize && name == "属性底板" && !panelFitting_) {
        auto* resized = static_cast<QResizeEvent*>(event);
        // Only a width change between two nonzero widths triggers a layout; showing or hiding the
        // dock (width 0) and resizes during fitPropertyPanel are left to their callers.
        if (resized->size().width() > 0 && resized->oldSize().width() > 0 &&
            resized->size().width() != resized->oldSize().width())
            layoutMainWindow();
    }
    if (event->type() == QEvent::MouseMove && (name == "排列工具栏" || name == "打印机标签"))
        clearRulerMarkers();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::connectFrameHandlers() {
    for (const char* name : {"分隔条1", "分隔条", "打印机标签"})
        if (QWidget* w = control(name)) w->installEventFilter(this);
    if (QToolBar* bar = toolbar("排列工具栏")) {
        // Mouse tracking makes the toolbar deliver moves without a pressed button, which the
        // filter uses to clear the ruler markers.
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
    }
    const auto onClick = [this](const char* name, std::function<void()> f) {
        if (auto* b = control<QAbstractButton>(name))
            connect(b, &QAbstractButton::clicked, this, std::move(f));
    };
    onClick("关闭属性", [this] { toggleLeftDock(true); });
    onClick("关闭对象", [this] {
        clearRulerMarkers();
        toggleRightDock();
    });
    onClick("属性_按钮", [this] { showTab(0, "属性_按钮"); });
    onClick("条形码_按钮", [this] { showTab(1, "条形码_按钮"); });
    onClick("数据源_按钮", [this] { showTab(2, "数据源_按钮"); });
    onClick("组件_按钮", [this] { showTab(3, "组件_按钮"); });
    onClick("工作区头关闭", [] { commandTable().run("closeLabel"); });
    onClick("工具栏焦点按钮", [this] { layoutMainWindow(); });
    if (auto* combo = control<QComboBox>("对象组件组合框"))
        connect(combo, &QComboBox::activated, this,
                [](int index) { commandTable().run("onObjectListSelect", index); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing by the frame asks as the quit command does; Cancel (or a save
    // that did not go through) refuses the close.
    if (!closing_ && !confirmQuit()) {
        event->ignore();
        return;
    }
    // closing_ is set before the floating windows close, so layout calls they trigger return at
    // once and a second close event skips the question.
    closing_ = true;
    closeFloatingToolbarWindows();
    event->accept();
}

}  // namespace pelvanto
