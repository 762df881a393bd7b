// The running designer leaves no hook empty: every routine that a lower
// layer asks of a higher one is there once the main window has started as the
// program starts it, and every menu item and toolbar button runs a command.
// A hook added to one of these records must be added here too (the sizes
// below count them).
#include <QAction>
#include <QToolBar>
#include <functional>
#include <set>

#include "barcode/dispatch.h"
#include "canvas/design_area.h"
#include "designer_fixture.h"
#include "mainwindow/files/file_flow_view.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/position_bar_boxes.h"
#include "mainwindow/program_commands.h"
#include "mainwindow/toolbar_strips.h"
#include "mainwindow/zoom_box.h"
#include "properties/barcode_fields.h"
#include "properties/barcode_page.h"
#include "properties/panel_host.h"
#include "properties/panel_rules.h"
#include "properties/property_panel.h"
#include "properties/windows/barcode_window.h"
#include "properties/windows/open_property_window.h"

namespace pelvanto {
namespace {

constexpr size_t kHook = sizeof(std::function<void()>);
static_assert(sizeof(ProgramHooks) == 4 * kHook);
static_assert(sizeof(MainWindowHooks) == 4 * kHook);
static_assert(sizeof(CanvasHooks) == 10 * kHook);
static_assert(sizeof(PropertyWindowHooks) == 8 * kHook);
static_assert(sizeof(PanelHost) == 10 * kHook);
static_assert(sizeof(FileFlowView) == 12 * kHook);
static_assert(sizeof(BarcodeFieldHooks) == 8 * kHook);
static_assert(sizeof(LayoutActions) == 6 * kHook);

class HooksFilled : public test::DesignerTest {
  protected:
    std::vector<std::string> empty;
    template <class F>
    void need(const char* name, const F& hook) {
        if (!hook) empty.push_back(name);
    }
};

TEST_F(HooksFilled, RunningDesignerLeavesNoHookEmpty) {
    const ProgramHooks& p = program().hooks;
    need("program.focusDesignCanvas", p.focusDesignCanvas);
    need("program.letPendingEventsRun", p.letPendingEventsRun);
    // p.clock: unset is the computer's clock, which the designer shows.
    using ModuleWidth =
        float (*)(int32_t, const std::string&, bool, int32_t, const std::string&, float, float);
    const ModuleWidth* engine = p.computeBarcodeModuleWidth.target<ModuleWidth>();
    if (!engine || *engine == &ean13ModuleWidth) empty.push_back("program.computeBarcodeModuleWidth");

    const MainWindowHooks& m = mainWindowHooks();
    need("main.refreshPropertyPanel", m.refreshPropertyPanel);
    need("main.saveCurrentLabel", m.saveCurrentLabel);
    need("main.openLabelFile", m.openLabelFile);
    // The alias dialog comes with its library; without it the command is off.
    if (static_cast<bool>(m.editObjectAlias) != aliasDialogAvailable())
        empty.push_back("main.editObjectAlias");

    const CanvasHooks& c = canvas_->controller().hooks();
    need("canvas.openPropertyWindow", c.openPropertyWindow);
    need("canvas.showContextMenu", c.showContextMenu);
    need("canvas.showPointerPosition", c.showPointerPosition);
    need("canvas.toolChanged", c.toolChanged);
    need("canvas.showSize", c.showSize);
    need("canvas.setStandardCopyEnabled", c.setStandardCopyEnabled);
    need("canvas.openDroppedFile", c.openDroppedFile);
    need("canvas.zoomTag", c.zoomTag);
    need("canvas.zoomText", c.zoomText);
    need("canvas.setZoom", c.setZoom);
    need("canvas.readScrollX", canvas_->readScrollX);
    need("canvas.readScrollY", canvas_->readScrollY);
    need("canvas.writeScroll", canvas_->writeScroll);
    need("canvas.readScrollMaximumX", canvas_->readScrollMaximumX);
    need("canvas.readScrollMaximumY", canvas_->readScrollMaximumY);
    need("canvas.writeScrollMaximum", canvas_->writeScrollMaximum);
    need("canvas.rulersChanged", canvas_->rulersChanged);

    const DesignView& v = designView();
    if (v.canvas != &canvas_->canvasBoard()) empty.push_back("designView.canvas");
    if (v.backBuffer != &canvas_->backBuffer()) empty.push_back("designView.backBuffer");
    need("designView.scrollX", v.scrollX);
    need("designView.scrollY", v.scrollY);
    need("designView.zoom", v.zoom);

    const PropertyWindowHooks& pw = propertyWindowHooks();
    need("propertyWindow.openLabelPageWindow", pw.openLabelPageWindow);
    need("propertyWindow.editCurrentDataSource", pw.editCurrentDataSource);
    // pw.showRfidPanelValues: an RFID object has no window to open.
    need("propertyWindow.canvasSizeUnits", pw.canvasSizeUnits);
    need("propertyWindow.zoomTag", pw.zoomTag);
    need("propertyWindow.scrollPositions", pw.scrollPositions);
    need("propertyWindow.selectOnly", pw.selectOnly);
    need("propertyWindow.showPropertiesTab", pw.showPropertiesTab);

    const PanelHost& h = panelHost();
    need("panel.showPosition", h.showPosition);
    need("panel.showCurrentObject", h.showCurrentObject);
    need("panel.setSwatch", h.setSwatch);
    need("panel.setArrangeButton", h.setArrangeButton);
    need("panel.showArrangeFont", h.showArrangeFont);
    need("panel.nudgeSelection", h.nudgeSelection);
    need("panel.labelXToScreen", h.labelXToScreen);
    need("panel.labelYToScreen", h.labelYToScreen);
    need("panel.openPropertyWindow", h.openPropertyWindow);
    need("panel.openBarcodeInputHelper", h.openBarcodeInputHelper);

    const FileFlowView& f = fileFlowView();
    need("fileFlow.setCaption", f.setCaption);
    need("fileFlow.paintNameTab", f.paintNameTab);
    need("fileFlow.refreshRecentFileMenu", f.refreshRecentFileMenu);
    need("fileFlow.showWorkArea", f.showWorkArea);
    need("fileFlow.enableLabelInfo", f.enableLabelInfo);
    need("fileFlow.enableLabelCommands", f.enableLabelCommands);
    need("fileFlow.clearPointerPosition", f.clearPointerPosition);
    need("fileFlow.setCurrentObjectCaption", f.setCurrentObjectCaption);
    need("fileFlow.clearRulerMarkers", f.clearRulerMarkers);
    need("fileFlow.refreshView", f.refreshView);
    need("fileFlow.resetCanvasInteraction", f.resetCanvasInteraction);
    need("fileFlow.showNewLabelWizard", f.showNewLabelWizard);

    const LayoutActions l = w().layoutActions();
    need("layout.clearRulerMarkers", l.clearRulerMarkers);
    need("layout.drawStripEdges", l.drawStripEdges);
    need("layout.letPendingEventsRun", l.letPendingEventsRun);
    need("layout.fillScrollCorner", l.fillScrollCorner);
    need("layout.showPanelScrollBar", l.showPanelScrollBar);
    need("layout.refreshRulersAndCanvas", l.refreshRulersAndCanvas);

    // The barcode fields serve the panel page and the property window; each
    // owner fills the hooks of what it shows.
    const PanelPage* page =
        propertyPanel() ? propertyPanel()->page(panelPageOfType(ObjectType::Barcode).value_or(-1)) : nullptr;
    const BarcodeFieldHooks* panel = page ? barcodeFieldHooksOf(*page) : nullptr;
    if (!panel) {
        empty.push_back("barcodePanel");
    } else {
        need("barcodePanel.gated", panel->gated);
        // panel->afterSymbology, afterDataType: the panel has no hint and no data tabs.
        need("barcodePanel.afterDataTypeRecorded", panel->afterDataTypeRecorded);
        need("barcodePanel.afterFont", panel->afterFont);
        need("barcodePanel.afterAlignment", panel->afterAlignment);
        need("barcodePanel.afterColour", panel->afterColour);
        need("barcodePanel.afterTurn", panel->afterTurn);
    }
    const std::unique_ptr<PropertyWindow> window = makeBarcodePropertiesWindow();
    const BarcodeFieldHooks* inWindow = barcodeFieldHooksOf(*window);
    if (!inWindow) {
        empty.push_back("barcodeWindow");
    } else {
        need("barcodeWindow.gated", inWindow->gated);
        need("barcodeWindow.afterSymbology", inWindow->afterSymbology);
        need("barcodeWindow.afterDataType", inWindow->afterDataType);
        need("barcodeWindow.afterTurn", inWindow->afterTurn);
        // inWindow->afterDataTypeRecorded, afterFont, afterAlignment, afterColour: the window
        // shows these in its own controls and sets the formula itself; the panel and the strips
        // are refreshed when it closes.
    }

    need("zoomBox.refreshView", w().zoomBox().refreshView);
    need("zoomBox.clearRulerMarkers", w().zoomBox().clearRulerMarkers);
    need("positionBar.zoomPercent", w().positionBar().zoomPercent);
    need("positionBar.scrollX", w().positionBar().scrollX);
    need("positionBar.scrollY", w().positionBar().scrollY);

    EXPECT_TRUE(empty.empty()) << ::testing::PrintToString(empty);
}

// The canvas, the main window (object list and edit commands) and the
// property panel each follow the change notification with a listener.
TEST_F(HooksFilled, EveryViewFollowsTheChangeNotification) {
    EXPECT_GE(program().changeListeners.count(), 3);
}

// Every menu item and toolbar button that names a command finds a handler.
TEST_F(HooksFilled, EveryMenuItemAndButtonRunsACommand) {
    std::set<std::string> missing;
    const auto check = [&](QAction* a) {
        const std::string command = a->property("command").toString().toStdString();
        if (!command.empty() && !commandTable().hasHandler(command)) missing.insert(command);
    };
    for (const std::string& path : menuItemPaths(mainWindowMenus()))
        if (QAction* a = w().menuItem(path)) check(a);
    for (const StripDefinition& s : toolbarStrips())
        if (QToolBar* bar = w().toolbar(s.toolbar))
            for (QAction* a : bar->actions()) check(a);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace pelvanto
