// The main window's own commands in the command table, the hooks it fills
// for the layers below, the canvas it embeds and the two uses.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "barcode/validation.h"
#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/clipboard.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/selection.h"
#include "core/undo_history.h"
#include "data/reconnect.h"
#include "data/source_connection.h"
#include "datawindows/batch/batch_data_window.h"
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/main_window_lists.h"
#include "mainwindow/panel_frames.h"
#include "mainwindow/position_bar_boxes.h"
#include "mainwindow/program_commands.h"
#include "mainwindow/selection_commands.h"
#include "mainwindow/toolbar_strips.h"
#include "mainwindow/zoom_box.h"
#include "platform/numbers.h"
#include "platform/process_info.h"
#include "print/print_run.h"
#include "properties/property_panel.h"
#include "render/label_view.h"

namespace pelvanto {

namespace {

// The design area's own controls: the window definition places them for the
// layout's sake, the design area builds and lays out the real ones.
constexpr const char* kDesignAreaControls[] = {"标签设计左上角", "设计横尺底板", "设计纵尺底板",
                                               "纵向滚动条1",    "横向滚动条1",  "标签设计移动板"};

// Maps a drawing-tool button index to its object type code: 1 to 12 give 10000000 plus 10000 per
// step (3 gives 10030000), and anything else, including 0 for the pointer, gives the bare
// 10000000. The toolChanged hook below inverts this.
int32_t typeCodeOfTool(int n) { return n >= 1 && n <= 12 ? 10000000 + 10000 * n : 10000000; }

}  // namespace

// Null once the design area is destroyed, because designArea_ is a QPointer, so every caller below
// checks the result.
DesignArea* MainWindow::designArea() const { return designArea_.data(); }

void MainWindow::buildCanvas() {
    // The board the window definition places; the design area is sized to it and lives inside it.
    QWidget* board = control("标签设计区");
    // The definition's own copies go first. Otherwise control() could find them under the same
    // names before the design area's real ones.
    for (const char* name : kDesignAreaControls) delete control(name);
    auto* area = new DesignArea(board);
    area->setObjectName("标签设计区域");
    designArea_ = area;
    // Covers the whole board from its top-left corner; later sizes come from the layout.
    area->setGeometry(0, 0, board->width(), board->height());
    canvas_ = area->canvas();
    canvas_->setObjectName("标签设计画板");
    // Any of the six names the design area did not build again goes into notLaidOut_, so the
    // layout never looks for a control that no longer exists.
    for (const char* name : kDesignAreaControls)
        if (!area->findChild<QWidget*>(QString::fromUtf8(name))) notLaidOut_.insert(name);
    CanvasHooks& hooks = area->hooks();
    // The canvas reads and writes the zoom through the zoom box's edit field. setZoom stores the
    // tag as a property and the shown percentage as the text.
    hooks.zoomTag = [this] { return zoomBox_->tag(); };
    hooks.zoomText = [this] { return zoomBox_->edit().text().toStdString(); };
    hooks.setZoom = [this](const std::string& text, const std::string& tag) {
        zoomBox_->edit().setProperty("tag", QString::fromStdString(tag));
        zoomBox_->edit().setText(QString::fromStdString(text));
    };
    // Each coordinate label is written only if it exists.
    hooks.showPointerPosition = [this](const std::string& x, const std::string& y) {
        if (auto* label = control<QLabel>("鼠标坐标X")) label->setText(QString::fromStdString(x));
        if (auto* label = control<QLabel>("鼠标坐标Y")) label->setText(QString::fromStdString(y));
    };
    hooks.toolChanged = [this](int32_t tool) {
        // Turns a tool type code back into a button index, for example 10050000 gives 5 and the
        // plain 10000000 gives 0. The matching object toolbar button is then checked, and standard
        // copy is enabled only while a drawing tool is chosen.
        const int index = tool == 10000000 ? 0 : (tool - 10000000) / 10000;
        if (QAction* a = toolbarButton("对象工具栏", index)) a->setChecked(true);
        setStandardCopyEnabled(tool != 10000000);
    };
    hooks.setStandardCopyEnabled = [this](bool enabled) { setStandardCopyEnabled(enabled); };
    hooks.showContextMenu = [this](const ContextMenuState& menu, CanvasPointer at) {
        showCanvasContextMenu(menu, at);
    };
    // The zoom box calls back into the design area's controller. The area pointer is captured
    // directly, so these callbacks assume the area outlives the zoom box's use of them.
    zoomBox_->clearRulerMarkers = [area] { area->controller().clearRulerMarkers(); };
    // Order matters: the label is re-centred before the rulers are drawn against it, then the
    // canvas image is redrawn and all three widgets are asked to repaint.
    zoomBox_->refreshView = [this, area] {
        CanvasController& c = area->controller();
        c.centreLabelInView(false);
        c.drawHorizontalRuler();
        c.drawVerticalRuler();
        redrawDesignCanvas();
        area->canvas()->update();
        area->horizontalRuler()->update();
        area->verticalRuler()->update();
    };
}

void MainWindow::setStandardCopyEnabled(bool enabled) {
    setItemEnabled(menuItem("编辑(&E)/标准复制(&G)"), enabled);
    // Button 7 of the file toolbar, counting separators, is the toolbar twin of the menu item, so
    // both always share one state.
    setItemEnabled(toolbarButton("文件工具栏", 7), enabled);
}

// Does nothing when the pop-up menu or the canvas is missing. The menu opens without blocking.
void MainWindow::showCanvasContextMenu(const ContextMenuState& state, CanvasPointer at) {
    QMenu* menu = popupMenu("右键操作菜单");
    if (!menu || !canvas_) return;
    prepareCanvasContextMenu(state);
    // The pointer comes in canvas units; it is converted to canvas pixels, then to screen
    // coordinates for the pop-up.
    const QPoint pixel(DesignCanvas::unitsToPixelsX(at.x), DesignCanvas::unitsToPixelsY(at.y));
    menu->popup(canvas_->mapToGlobal(pixel));
}

void MainWindow::prepareCanvasContextMenu(const ContextMenuState& state) {
    QMenu* menu = popupMenu("右键操作菜单");
    if (!menu) return;
    // Items by menu order, separators counted, numbered from 1.
    const QList<QAction*> items = menu->actions();
    // Entry 0 of state.shown is never read, and the loop stops at whichever runs out first, the
    // flags or the menu items. Only flags that hold a value change an item's visibility, so an
    // empty one leaves the item as it was.
    for (int n = 1; n < static_cast<int>(state.shown.size()) && n <= items.size(); ++n)
        if (state.shown[n]) items[n - 1]->setVisible(*state.shown[n]);
    const auto tick = [&](int n, bool on) {
        if (n >= 1 && n <= items.size()) items[n - 1]->setChecked(on);
    };
    // Items 12 to 14 carry the bold, italic and underline ticks.
    tick(12, state.bold);
    tick(13, state.italic);
    tick(14, state.underline);
    // Items 16 to 18 are the three alignments, and exactly one is ticked when alignment is 0 to 2.
    // For example, alignment 1 ticks item 17 and clears 16 and 18.
    for (int a = 0; a < 3; ++a) tick(16 + a, state.alignment == a);
}

void MainWindow::refreshRulersAndCanvas() {
    if (DesignArea* a = designArea()) {
        a->controller().refreshRulersAndCanvas();
        a->canvas()->update();
    }
}

// Reads the page colour from the system settings.
void MainWindow::applyCanvasBackgroundColour() {
    DesignArea* a = designArea();
    if (!a) return;
    const int32_t colour = program().systemSettings.pagecolor;
    // All three drawing surfaces take the same colour, so the back buffer and the transfer board
    // cannot show a different background from the visible board. The rulers and canvas are then
    // redrawn with it.
    for (DrawingSurface* board :
         {&a->canvas()->canvasBoard(), &a->canvas()->backBuffer(), &a->canvas()->transferBoard()})
        board->setBackgroundColour(colour);
    refreshRulersAndCanvas();
}

void MainWindow::clearRulerMarkers() {
    if (DesignArea* a = designArea()) a->controller().clearRulerMarkers();
}

// Every name registered here, or returned by the register* helpers, is recorded in ownCommands_ as
// well as entered in the command table.
void MainWindow::registerCommands() {
    CommandTable& t = commandTable();
    const auto reg = [&](const char* name, CommandHandler h) {
        ownCommands_.push_back(name);
        t.registerHandler(name, std::move(h));
    };
    // Wraps an argument-free action as a handler that ignores its int argument.
    const auto plain = [&](const char* name, std::function<void()> f) {
        reg(name, [f = std::move(f)](int) { f(); });
    };
    for (std::string& name : registerArrangeCommands(*this)) ownCommands_.push_back(std::move(name));
    for (std::string& name : registerPanelCommands(*this)) ownCommands_.push_back(std::move(name));
    for (std::string& name : registerPropertyWindowCommands(*this)) ownCommands_.push_back(std::move(name));
    for (std::string& name : registerSetupCommands(*this)) ownCommands_.push_back(std::move(name));
    for (std::string& name : registerDataWindowCommands()) ownCommands_.push_back(std::move(name));
    plain("cmdExit", [] { cmdExit(); });
    // Sets closing_ before leaving the event loop, so the close handling can tell that the program
    // itself is ending.
    plain("endProgram", [this] {
        closing_ = true;
        QApplication::exit(0);
    });
    plain("closeFloatingToolbarWindows", [this] { closeFloatingToolbarWindows(); });
    // One toggle command per strip, named by the strip table; each toggles strip n.
    for (int n = 0; n < 6; ++n)
        plain(toolbarStrips()[n].toggleCommand.c_str(), [this, n] { toggleStrip(n); });
    // Reads the tick before flipping it and shows the dock to match the new tick. The layout then
    // runs again because the client area's width changed.
    plain("cmdToggleComponentDock", [this] {
        QAction* item = menuItem("查看(&V)/组件工具箱(&O)");
        const bool wasChecked = item->isChecked();
        item->setChecked(!wasChecked);
        QWidget* dock = control("属性底板");
        showLeftDock(*dock, !wasChecked);
        layoutMainWindow();
    });
    plain("cmdToggleStatusBar", [this] {
        QAction* item = menuItem("查看(&V)/状态栏(&Z)");
        QWidget* bar = control("状态背景");
        const bool wasChecked = item->isChecked();
        item->setChecked(!wasChecked);
        // A height of 0 hides the bar and kStatusBarHeight restores it. layoutMainWindow then
        // places the regions around the new height.
        bar->resize(bar->width(), wasChecked ? 0 : kStatusBarHeight);
        layoutMainWindow();
    });
    plain("cmdZoomIn", [this] { zoomBox_->zoomInStep(); });
    plain("zoomOutStep", [this] {
        if (DesignArea* a = designArea()) a->controller().zoomOutStep();
        if (canvas_) canvas_->update();
    });
    plain("resetZoomTo100", [this] {
        if (DesignArea* a = designArea()) a->controller().resetZoomTo100();
        if (canvas_) canvas_->update();
    });
    plain("cmdZoomFit", [this] {
        const LabelPage& page = program().currentDocument.page;
        zoomBox_->zoomToFit(DesignCanvas::pixelsToUnitsX(canvas_->width()),
                            DesignCanvas::pixelsToUnitsY(canvas_->height()), textToNumber(page.labelWidth),
                            textToNumber(page.labelHeight));
    });
    // The canvas carries out what its controller offers.
    reg("onObjectListSelect", [this](int index) {
        // Without a design area, selection goes through selectObjectAtListIndex instead.
        DesignArea* a = designArea();
        if (!a) return selectObjectAtListIndex(index);
        // An index outside the object list is ignored.
        if (index < 0 || index >= program().objectList.count()) return;
        // The controller sees the press, with the current keyboard modifiers, before currentIndex
        // moves. It then hears of the change, the same order a press and release on the canvas
        // would give.
        a->controller().onObjectListPress(canvasKeys(QApplication::keyboardModifiers()));
        program().objectList.currentIndex = index;
        a->controller().onObjectListChanged();
    });
    reg("selectAllOfType", [this](int code) {
        if (DesignArea* a = designArea()) a->controller().selectAllOfType(code);
    });
    plain("cmdDelete", [this] {
        if (DesignArea* a = designArea()) a->controller().deleteSelection();
    });
    plain("duplicateLastObjectOfCurrentType", [this] {
        if (DesignArea* a = designArea()) a->controller().duplicateLastObjectOfCurrentType();
    });
    plain("cmdDeleteAllGuides", [this] {
        if (DesignArea* a = designArea()) a->controller().deleteAllGuideLines();
    });
    plain("cmdCheckBarcodeData", [] { cmdCheckBarcodeData(); });
    plain("cmdRefreshDataSources", [this] { cmdRefreshDataSources(*dataConnection_); });
    plain("cmdSelectAll", [] { cmdSelectAll(); });
    plain("cmdInvertSelection", [] { cmdInvertSelection(); });
    plain("cmdSelectHidden", [] { cmdSelectHidden(); });
    plain("cmdSelectLocked", [] { cmdSelectLocked(); });
    reg("objectToolbarClicked", [this](int index) {
        if (index < 0 || index > 12) return;
        // Pending events run before the tool state changes and again before the controller is
        // told. Index 0 is the pointer: it clears toolActive and sets the bare type code.
        letPendingEventsRun();
        Program& p = program();
        const bool drawing = index != 0;
        setStandardCopyEnabled(drawing);
        p.toolActive = drawing ? 1 : 0;
        p.currentTool = typeCodeOfTool(index);
        letPendingEventsRun();
        if (DesignArea* a = designArea()) a->controller().selectTool(index);
    });
    // Only drawing tools 1 to 12 are accepted. The click handler is run through the command table,
    // so it keeps its own checks, and then the button is checked to match.
    reg("selectTool", [this](int n) {
        if (n < 1 || n > 12) return;
        commandTable().run("objectToolbarClicked", n);
        if (QAction* a = toolbarButton("对象工具栏", n)) a->setChecked(true);
    });
    reg("stepUndoHistory", [](int step) { stepUndoHistory(step); });
    plain("copySelection", [] { copySelection(); });
    plain("cutSelection", [] { cutSelection(); });
    plain("pasteClipboard", [] { pasteClipboard(); });
    plain("cmdClearClipboard", [] { emptyClipboardCommand(); });
    plain("cmdPrint", [] { showPrintOutcome(startPrintRun()); });
    plain("cmdFeedPaper", [] { cmdFeedPaper(); });
    plain("cmdCalculator", [] { cmdCalculator(); });
    plain("cmdHelpContents", [] { cmdHelpContents(); });
    plain("cmdCheckForUpdate", [] { cmdCheckForUpdate(); });
    plain("cmdSetObjectAlias", [] { cmdSetObjectAlias(); });
    // The alias hook is set only once and only when the dialog is available. A QPointer guards it,
    // so after this window is gone it returns false instead of using a dead window.
    if (!mainWindowHooks().editObjectAlias && aliasDialogAvailable())
        // Kept past this window (a later one finds it set): it asks for a
        // window that is still there.
        mainWindowHooks().editObjectAlias = [self = QPointer<MainWindow>(this)](int32_t type,
                                                                                int32_t number) {
            if (!self) return false;
            DesignArea* a = self->designArea();
            const std::optional<std::string> alias = askAliasWithLibrary(type, number);
            // True only when a design area exists, the user gave an alias, and the controller
            // accepted it.
            return a && alias && a->controller().setObjectAlias(*alias);
        };
    // The alias command is enabled exactly while the hook above is set.
    t.setEnabledRule("cmdSetObjectAlias",
                     [] { return static_cast<bool>(mainWindowHooks().editObjectAlias); });
    plain("showBatchDataWindow", [this] { showBatchDataWindow(this); });
    plain("cmdBatchData", [] { openBatchDataWindow({}, false); });
    // Checked each time the rule runs: batch data is enabled only while a showBatchDataWindow
    // handler is registered.
    t.setEnabledRule("cmdBatchData", [] { return commandTable().hasHandler("showBatchDataWindow"); });

    // The commands that change the label: off in print-only use, shortcuts
    // included.
    for (const char* name : {"createNewLabel",
                             "saveCurrentLabel",
                             "cmdLabelInfo",
                             "stepUndoHistory",
                             "copySelection",
                             "cutSelection",
                             "pasteClipboard",
                             "duplicateLastObjectOfCurrentType",
                             "cmdDelete",
                             "cmdObjectProperties",
                             "cmdSelectAll",
                             "cmdInvertSelection",
                             "selectAllOfType",
                             "cmdSelectHidden",
                             "cmdSelectLocked",
                             "cmdClearClipboard",
                             "cmdDeleteAllGuides",
                             "selectTool",
                             "cmdSetObjectAlias",
                             "cmdExportObjectImage",
                             "changeZOrder",
                             "setSelectionFlag",
                             "cmdBatchData",
                             "cmdSetLoginPassword",
                             "objectToolbarClicked",
                             "onFormatToolbarClick",
                             "onSettingsToolbarClick",
                             "cmdAddToComponentLibrary",
                             "cmdEditPicture",
                             "cmdToggleBold",
                             "cmdToggleItalic",
                             "cmdToggleUnderline",
                             "setParagraphAlignment",
                             "createObjectAtCanvasCentre",
                             "cmdComponentNewCategory",
                             "cmdComponentInsert",
                             "cmdComponentRename",
                             "cmdComponentDelete"})
        t.markEditing(name);
    // Any change to the command table re-applies the item states, except while buildingCommands_
    // is set. The listener id is kept in commandListener_.
    commandListener_ = t.addListener([this](const std::string&) {
        if (!buildingCommands_) applyCommandStates();
    });
}

void MainWindow::installHooks() {
    program().hooks.letPendingEventsRun = [] { letPendingEventsRun(); };
    // The object list and the edit commands follow every change; the canvas
    // and the property panel have listeners of their own.
    changes_ = ChangeSubscription([this](const DocumentChange& change) {
        // Records which page the panel now shows, so followSelection does not show the same page
        // again. The label page is keyed with object index 0.
        if (change.touches(Changed::PropertyPage))
            panelShown_ = {change.pageType,
                           change.pageType == ObjectType::LabelPage ? 0 : program().currentObjectIndex};
        // Only one of the two runs for a change: the full mirror when the list itself changed,
        // otherwise just the move of the current entry.
        if (change.touches(Changed::ObjectList))
            showObjectList();
        else if (change.touches(Changed::ListSelection))
            showObjectListSelection();
        if (change.touches(Changed::CommandStates)) applyEditCommandStates();
        if (change.touches(Changed::Selection)) followSelection();
    });
    // The tab bar is hidden, and the four checkable buttons below stand in for it, with the
    // property button checked first.
    if (auto* tabs = control<QTabWidget>("属性对象选择夹1")) tabs->tabBar()->hide();
    for (const char* button : {"属性_按钮", "条形码_按钮", "数据源_按钮", "组件_按钮"})
        if (auto* b = control<QPushButton>(button)) b->setCheckable(true);
    if (auto* b = control<QPushButton>("属性_按钮")) b->setChecked(true);
    auto* left = control<QLineEdit>("左边编辑框");
    auto* top = control<QLineEdit>("顶边编辑框");
    // Both edit boxes must exist, because they are dereferenced unchecked.
    positionBar_ = std::make_unique<PositionBar>(*left, *top);
    positionBar_->zoomPercent = [this] { return zoomBox_->factor() * 100.0f; };
    // The scroll bars are looked up on each call, and 0 is returned while one is missing.
    positionBar_->scrollX = [this] {
        auto* bar = client_->findChild<QScrollBar*>("横向滚动条1");
        return bar ? static_cast<float>(bar->value()) : 0.0f;
    };
    positionBar_->scrollY = [this] {
        auto* bar = client_->findChild<QScrollBar*>("纵向滚动条1");
        return bar ? static_cast<float>(bar->value()) : 0.0f;
    };
    positionBar_->nudge = [this](int32_t dx, int32_t dy) {
        if (DesignArea* a = designArea()) a->controller().nudgeSelection(dx, dy);
    };
    // Runs after the subscription exists, so the items show the current state from the start.
    applyEditCommandStates();
    applyCommandStates();
}

void MainWindow::followSelection() {
    Program& p = program();
    // A press tells of the selection it began with, a chosen drawing tool
    // has the panel show that kind's page for the next object; the end of
    // the gesture tells of the selection it made.
    DesignArea* area = designArea();
    // During a canvas gesture or while a drawing tool is active, only the position bar follows.
    // The list entry and the panel page wait for the gesture's end.
    if ((area && area->controller().gestureOpen()) || p.toolActive != 0) {
        if (positionBar_) positionBar_->showSelection();
        return;
    }
    const SelectionName name = selectionName();
    // The list's current entry is moved only when it differs from what the selection names.
    if (name.listEntry != p.objectList.currentIndex) {
        p.objectList.currentIndex = name.listEntry;
        showObjectListSelection();
    }
    p.currentObjectType = name.typeCode;
    // For example, going from object 2 to object 5 of the same type gives a new key and shows the
    // panel again, while reselecting the label page from any object gives {LabelPage, 0}.
    const PanelShown wanted{name.typeCode, name.typeCode == ObjectType::LabelPage ? 0 : p.currentObjectIndex};
    if (wanted != panelShown_) {
        panelShown_ = wanted;
        showPropertyPanelForType(name.typeCode);
    }
    if (positionBar_) positionBar_->showSelection();
}

void MainWindow::setLabelOpen(bool open) {
    labelOpen_ = open;
    if (positionBar_) positionBar_->setLabelOpen(open);
}

// The same flag drives enabling, menu visibility and the command table's print-only mode.
void MainWindow::setEditingAllowed(bool granted) {
    const auto enable = [this](const char* name, bool on) {
        if (QWidget* w = control(name)) w->setEnabled(on);
    };
    const auto show = [this](const char* path, bool on) {
        if (QAction* a = menuItem(path)) a->setVisible(on);
    };
    enable("标签设计画板", granted);
    // The canvas is set directly as well as by name, because control() may not reach it under that
    // name.
    if (canvas_) canvas_->setEnabled(granted);
    enable("属性对象选择夹1", granted);
    enable("对象工具栏", granted);
    enable("格式工具栏", granted);
    enable("查看工具栏", granted);
    setItemEnabled(menuItem("对象(&O)/导出选中对象图片"), granted);
    if (positionBar_) positionBar_->setEditingAllowed(granted);
    // Login is offered only when editing is not granted, the opposite of the other items.
    setItemEnabled(menuItem("工具(&T)/登录(&I)"), !granted);
    // Hidden items also hide their separators and whole top-level menus, so print-only use shows
    // no editing entry.
    show("工具(&T)/口令设置(&P)", granted);
    show("标签(&F)/新建(&N)", granted);
    show("标签(&F)/标签常规信息分隔线", granted);
    show("标签(&F)/标签常规信息(&I)", granted);
    show("标签(&F)/保存(&S)", granted);
    show("标签(&F)/另存为(&A)", granted);
    show("编辑(&E)", granted);
    show("创建(&C)", granted);
    show("对象(&O)", granted);
    show("工具(&T)/标签批量数据", granted);
    // The file toolbar's new and save buttons and the settings toolbar's
    // editing buttons follow their commands (off in print-only use).
    commandTable().setPrintOnly(!granted);
}

void MainWindow::onMainWindowCreated() {
    pinToFirstProcessor();
    QWidget* dock = control("对象组件区");
    // The component area starts collapsed to zero width before the window is maximized.
    dock->resize(0, dock->height());
    showMaximized();
    // Both ruler marks start at -10, and no drawing tool is active.
    program().rulerMarkX = program().rulerMarkY = -10;
    program().toolActive = 0;
    // Pending events run between the steps, so the maximized size is in place before the texts,
    // panel frames and lists are set up against it.
    letPendingEventsRun();
    if (auto* year = control<QLabel>("最新年份标签"))
        year->setText(QString::number(QDate::currentDate().year()));
    if (auto* label = control<QLabel>("打印机标签")) label->setText("Pelvanto");
    setProperty("helpFile", QString::fromStdString(helpFileName()));
    setProperty("helpTopic", 1);
    letPendingEventsRun();
    // Texts are translated before the panel frames are drawn and the lists filled on the client
    // area.
    translateMainWindowTexts();
    drawPanelFrames(*client_);
    initMainWindowLists(*client_);
    letPendingEventsRun();
}

}  // namespace pelvanto
