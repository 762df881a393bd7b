// The property windows in the main window: the object-properties command
// (F10, the edit and context menus), the canvas's double click, the new
// object in the middle of the canvas, and what the windows ask of the main
// window through propertyWindowHooks().
#include <QAbstractButton>
#include <QScrollBar>

#include "canvas/design_area.h"
#include "canvas/design_canvas.h"
#include "core/program.h"
#include "mainwindow/command_table.h"
#include "mainwindow/command_wiring.h"
#include "mainwindow/main_window.h"
#include "mainwindow/zoom_box.h"
#include "properties/panel_host.h"
#include "properties/windows/input_aid_window.h"
#include "properties/windows/open_property_window.h"

namespace pelvanto {

namespace {

int32_t scrollValue(MainWindow& w, const char* name) {
    auto* bar = w.client().findChild<QScrollBar*>(name);
    return bar ? bar->value() : 0;
}

// The one object of the kind at `index` is selected, every other one is not;
// the new object's entry (the top one) becomes the list's current entry.
void selectOnly(int32_t typeCode, int32_t index) {
    Program& p = program();
    p.objectSelected = 0;
    forEachObjectList(p.currentDocument, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        bool found = false;
        for (size_t i = 0; i < list.size(); ++i) {
            list[i].selected = T::kTypeCode == typeCode && static_cast<int32_t>(i) + 1 == index;
            found = found || list[i].selected;
        }
        p.defaultsFor<T>().selected = found;
        if (found) p.objectSelected = 1;
    });
    if (p.objectList.count() > 0) p.objectList.currentIndex = 0;
    notifyObjectList();
}

void fillHooks(MainWindow& w) {
    PropertyWindowHooks& h = propertyWindowHooks();
    h.canvasSizeUnits = [&w] {
        const QWidget* canvas = w.canvas();
        if (!canvas) return std::pair{0.0, 0.0};
        return std::pair{static_cast<double>(DesignCanvas::pixelsToUnitsX(canvas->width())),
                         static_cast<double>(DesignCanvas::pixelsToUnitsY(canvas->height()))};
    };
    h.zoomTag = [&w] { return w.zoomBox().tag(); };
    h.scrollPositions = [&w] {
        return std::pair{scrollValue(w, "横向滚动条1"), scrollValue(w, "纵向滚动条1")};
    };
    h.selectOnly = selectOnly;
    h.showPropertiesTab = [&w] {
        if (auto* button = w.control<QAbstractButton>("属性_按钮")) button->click();
    };
    panelHost().openBarcodeInputHelper = runBarcodeInputAid;
}

}  // namespace

std::vector<std::string> registerPropertyWindowCommands(MainWindow& window) {
    fillHooks(window);
    CommandTable& t = commandTable();
    std::vector<std::string> names;
    const auto reg = [&](const char* name, CommandHandler handler) {
        names.push_back(name);
        t.registerHandler(name, std::move(handler));
        t.markEditing(name);
    };
    reg("cmdObjectProperties",
        [](int) { openPropertyWindowForType(program().objectList.currentTypeCode()); });
    reg("createObjectAtCanvasCentre", [](int typeCode) { createObjectAtCanvasCentre(typeCode); });
    reg("cmdNewBarcodeObject", [](int) { createObjectAtCanvasCentre(ObjectType::Barcode); });
    reg("cmdNewDataSourceObject", [](int) { createObjectAtCanvasCentre(ObjectType::DataSource); });
    if (DesignArea* area = window.designArea())
        area->hooks().openPropertyWindow = [](int32_t typeCode) { openPropertyWindowForType(typeCode); };
    QObject::connect(&window, &QObject::destroyed, [] { propertyWindowHooks() = {}; });
    return names;
}

}  // namespace pelvanto
