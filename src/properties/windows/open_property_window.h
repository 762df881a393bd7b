#pragma once
// The one entry into the object property windows: the window of a type code,
// opened modally, and what the main window does after it has closed. The
// main window and the canvas lie above this folder; what is needed of them
// comes through propertyWindowHooks().
#include <cstdint>
#include <functional>
#include <string>

namespace pelvanto {

struct PropertyWindowHooks {
    // Windows that live above this folder: the label page window (page
    // setup), the current data source's window, the RFID panel values.
    std::function<void()> openLabelPageWindow;
    std::function<void()> editCurrentDataSource;
    std::function<void()> showRfidPanelValues;
    // The design canvas for a new object in its middle: its size in canvas
    // units, the zoom box's tag, the scroll positions in millimetres.
    std::function<std::pair<double, double>()> canvasSizeUnits;
    std::function<std::string()> zoomTag;
    std::function<std::pair<int32_t, int32_t>()> scrollPositions;
    // Selects the object (every other one deselected) and makes the top
    // entry of the object list current; shows the properties tab.
    std::function<void(int32_t typeCode, int32_t index)> selectOnly;
    std::function<void()> showPropertiesTab;
};
PropertyWindowHooks& propertyWindowHooks();

// Opens the window of `typeCode`; after it has closed, rebuilds the object
// list, redraws, refreshes the panel and pushes one undo snapshot, unless
// the window recorded its own step (the data-source window after OK), so a
// visit is always one step. Codes without a window do nothing at all.
void openPropertyWindowForType(int32_t typeCode);

// A new object of the kind in the middle of the canvas, selected, recorded
// as one undo step, then its window (a second step).
void createObjectAtCanvasCentre(int32_t typeCode);

}  // namespace pelvanto
