#pragma once
// What the property panel needs of the main window and the design canvas,
// which lie above it: each a hook the main window fills. Unset hooks do
// nothing, so the panel runs in tests on a plain host widget.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace pelvanto {

struct PanelHost {
    // The position bar's left and top boxes (左边编辑框, 顶边编辑框); an empty
    // text leaves that box as it is.
    std::function<void(const std::string& left, const std::string& top)> showPosition;
    // The current-object label 打印机标签.
    std::function<void(const std::string& text)> showCurrentObject;
    // The arrange toolbar: colour swatch n (1 text or pattern, 2 line, 3
    // fill or background), the pressed state of button n, the font box.
    std::function<void(int swatch, uint32_t colour)> setSwatch;
    std::function<void(int button, bool pressed)> setArrangeButton;
    std::function<void(const std::string& text)> showArrangeFont;
    // The canvas: move the single selection by whole canvas units, and the
    // label-to-canvas conversions at the present zoom and scroll.
    std::function<void(int32_t dx, int32_t dy)> nudgeSelection;
    std::function<double(double x)> labelXToScreen;
    std::function<double(double y)> labelYToScreen;
    // The property window of a kind (the formula of a barcode, text or
    // paragraph is set there).
    std::function<void(int32_t typeCode)> openPropertyWindow;
    // The barcode data input aid: shows the data and symbology, gives the
    // data back and the symbology it ends with; none when it was closed
    // without confirming.
    std::function<std::optional<std::string>(int32_t& symbology, const std::string& data)>
        openBarcodeInputHelper;
};

PanelHost& panelHost();

}  // namespace pelvanto
