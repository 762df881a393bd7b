// The property panel in the left dock: built into the dock's scrolling
// board, given the main window's position bar, swatches, arrange buttons and
// canvas through panelHost(), and refreshed where the window refreshes it.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

#include "canvas/design_area.h"
#include "core/selection.h"
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/position_bar_boxes.h"
#include "properties/field_binding.h"
#include "properties/panel_host.h"
#include "properties/picture_page.h"
#include "properties/property_panel.h"
#include "properties/selection_flags.h"
#include "properties/windows/open_property_window.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

DesignArea* designAreaOf(MainWindow* window) { return window ? window->designArea() : nullptr; }

// Colours are 0x00BBGGRR like every colour of the document.
void paintSwatch(QLabel& swatch, uint32_t colour) {
    QPalette pal = swatch.palette();
    pal.setColor(QPalette::Window, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    swatch.setPalette(pal);
}

void fillPanelHost(MainWindow& window) {
    QPointer<MainWindow> w(&window);
    PanelHost& host = panelHost();
    // The page's panel shows while a guide line or several objects are the
    // selection: the bar shows the selection (the line, none for several),
    // the page's place only while the page is the selection.
    host.showPosition = [w](const std::string& left, const std::string& top) {
        if (!w || !w->hasPositionBar()) return;
        const SelectionKind kind = selectionKind();
        if (kind == SelectionKind::GuideLine || kind == SelectionKind::Objects)
            w->positionBar().showSelection();
        else
            w->positionBar().show(left, top);
    };
    host.showCurrentObject = [w](const std::string& text) {
        if (!w || !w->labelOpen()) return;
        if (auto* label = w->control<QLabel>("打印机标签")) label->setText(QString::fromStdString(text));
    };
    host.setSwatch = [w](int swatch, uint32_t colour) {
        if (!w) return;
        if (auto* label = w->control<QLabel>("排列工具颜色标签" + std::to_string(swatch)))
            paintSwatch(*label, colour);
    };
    host.setArrangeButton = [w](int button, bool pressed) {
        if (!w) return;
        if (QAction* a = w->toolbarButton("排列工具栏", button); a && a->isCheckable())
            a->setChecked(pressed);
    };
    host.showArrangeFont = [w](const std::string& text) {
        if (!w) return;
        // The font box shows face and size as the page's font box has them.
        if (auto* font = w->control<QLineEdit>("排列工具字体编辑框"))
            font->setText(QString::fromStdString(text));
    };
    host.nudgeSelection = [w](int32_t dx, int32_t dy) {
        if (DesignArea* a = designAreaOf(w)) a->controller().nudgeSelection(dx, dy);
    };
    host.labelXToScreen = [w](double x) -> double {
        DesignArea* a = designAreaOf(w);
        return a ? a->controller().frame().labelXToScreen(x) : x * 100;
    };
    host.labelYToScreen = [w](double y) -> double {
        DesignArea* a = designAreaOf(w);
        return a ? a->controller().frame().labelYToScreen(y) : y * 100;
    };
    host.openPropertyWindow = [](int32_t typeCode) { openPropertyWindowForType(typeCode); };
}

// A resize drag on the canvas shows the new size in the page's size pair.
void connectSizeBoxes(MainWindow& window) {
    DesignArea* area = window.designArea();
    if (!area) return;
    area->hooks().showSize = [](const std::string& width, const std::string& height) {
        PropertyPanel* panel = propertyPanel();
        if (!panel) return;
        const auto [first, second] = panel->sizeBoxes();
        if (first) showFieldText(*first, width);
        if (second) showFieldText(*second, height);
    };
}

}  // namespace

std::vector<std::string> registerPanelCommands(MainWindow& window) {
    auto* scrolling = window.control("属性移动衬布");
    auto* viewport = window.control("属性页面衬布");
    auto* bar = window.control<QScrollBar>("属性滑动滚动条");
    if (!scrolling || !viewport || !bar) return {};
    PropertyPanel* panel = &installPropertyPanel(*scrolling, *viewport, *bar);
    // The panel lives as long as the board that carries it.
    QObject::connect(scrolling, &QObject::destroyed, [panel] {
        if (propertyPanel() == panel) uninstallPropertyPanel();
    });
    fillPanelHost(window);
    connectSizeBoxes(window);
    mainWindowHooks().refreshPropertyPanel = [] { refreshPropertyPanel(); };
    commandTable().registerHandler("setSelectionFlag", [](int argument) {
        setSelectionFlag(SelectionFlag::which(argument), SelectionFlag::value(argument));
    });
    commandTable().registerHandler("cmdEditPicture", [](int) { editCurrentPicture(); });
    return {"setSelectionFlag", "cmdEditPicture"};
}

}  // namespace pelvanto
