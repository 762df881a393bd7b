/*
 * Opens the property window of an object type and does the bookkeeping around it. openWindowOf
 * scans a table of type codes and openers; three of the openers call hooks from the single
 * PropertyWindowHooks instance. openPropertyWindowForType then refreshes the object list, canvas
 * and panel and records an undo step. createObjectAtCanvasCentre first creates and selects a new
 * object in the middle of the canvas, using the size, scroll and zoom that the hooks supply.
 */
#include "properties/windows/open_property_window.h"

#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/object_types.h"
#include "core/program.h"
#include "core/undo_history.h"
#include "properties/property_panel.h"
#include "properties/windows/barcode_window.h"
#include "properties/windows/box_windows.h"
#include "properties/windows/curve_window.h"
#include "properties/windows/filled_rectangle_window.h"
#include "properties/windows/line_window.h"
#include "properties/windows/paragraph_window.h"
#include "properties/windows/picture_window.h"
#include "properties/windows/text_window.h"
#include "properties/windows/window_rules.h"

namespace pelvanto {

namespace {

// An unset hook is simply skipped.
void run(const std::function<void()>& f) {
    if (f) f();
}

// The window of a code; false for a code that has none.
bool openWindowOf(int32_t typeCode) {
    PropertyWindowHooks& h = propertyWindowHooks();
    // A code whose hook is unset still counts as opened, so the refresh and undo step that follow
    // it still run.
    const std::pair<int32_t, std::function<void()>> openers[] = {
        {ObjectType::LabelPage, [&h] { run(h.openLabelPageWindow); }},
        {ObjectType::Barcode, openBarcodePropertiesWindow},
        {ObjectType::Line, openLinePropertiesWindow},
        {ObjectType::Curve, openCurvePropertiesWindow},
        {ObjectType::Circle, openCirclePropertiesWindow},
        {ObjectType::Rectangle, openRectanglePropertiesWindow},
        {ObjectType::Diamond, openDiamondPropertiesWindow},
        {ObjectType::Polygon, openPolygonPropertiesWindow},
        {ObjectType::FilledRectangle, openFilledRectanglePropertiesWindow},
        {ObjectType::Paragraph, openParagraphPropertiesWindow},
        {ObjectType::Text, openTextPropertiesWindow},
        {ObjectType::Picture, openPicturePropertiesWindow},
        {ObjectType::DataSource, [&h] { run(h.editCurrentDataSource); }},
        {ObjectType::Rfid, [&h] { run(h.showRfidPanelValues); }},
    };
    for (const auto& [code, open] : openers)
        if (code == typeCode) {
            open();
            return true;
        }
    return false;
}

float currentZoom() {
    const PropertyWindowHooks& h = propertyWindowHooks();
    // Without a zoom hook the tag "100" is used.
    return zoomOfTag(h.zoomTag ? h.zoomTag() : std::string("100"));
}

}  // namespace

PropertyWindowHooks& propertyWindowHooks() {
    static PropertyWindowHooks hooks;
    return hooks;
}

void openPropertyWindowForType(int32_t typeCode) {
    Program& p = program();
    // Taken before the window opens; if the window pushed its own undo step, the position differs
    // afterwards and no second snapshot is pushed.
    const int32_t position = p.undoPosition;
    if (!openWindowOf(typeCode)) return;
    refreshObjectList(1, p.currentDocument.page.layerCount, false);
    notifyRedraw();
    refreshPropertyPanel();
    // The data-source window records its own step after OK; the visit stays
    // one step.
    if (p.undoPosition == position) pushUndoSnapshot();
}

void createObjectAtCanvasCentre(int32_t typeCode) {
    PropertyWindowHooks& h = propertyWindowHooks();
    // Missing hooks give a zero canvas size and zero scroll positions.
    const auto [width, height] = h.canvasSizeUnits ? h.canvasSizeUnits() : std::pair{0.0, 0.0};
    CanvasBox box = canvasCentreBox(width, height);
    const auto [hScroll, vScroll] =
        h.scrollPositions ? h.scrollPositions() : std::pair<int32_t, int32_t>{0, 0};
    createNewObject(typeCode, box.x1, box.y1, box.x2, box.y2, hScroll, vScroll, currentZoom());
    Program& p = program();
    // The document and the program both record the new type as current.
    p.currentDocument.currentType = typeCode;
    if (h.selectOnly) h.selectOnly(typeCode, p.currentObjectIndex);
    notifyRedraw();
    notifyPropertyPanel(typeCode);
    p.currentObjectType = typeCode;
    // The creation becomes its own undo step before the window can add another.
    pushUndoSnapshot();
    run(h.showPropertiesTab);
    run(program().hooks.letPendingEventsRun);
    openPropertyWindowForType(typeCode);
}

}  // namespace pelvanto
