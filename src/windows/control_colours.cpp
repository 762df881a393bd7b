/*
 * Converts between the records' packed 0x00BBGGRR colours and QColor, and applies them to a
 * widget's palette. A background of kNoPickerColour is not stored as a colour but as auto-fill
 * being off, and backgroundColour reads it back from that flag.
 */
#include "windows/control_colours.h"

#include <QPalette>

#include "windows/colour_picker.h"

namespace pelvanto {

// Red is the low byte: 0x0000FF80 gives red 0x80, green 0xFF and blue 0. The top byte is dropped.
QColor qtColourOf(uint32_t bgr) { return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff); }

uint32_t bgrColourOf(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

void setTextColour(QWidget& control, uint32_t bgr) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, qtColourOf(bgr));
    palette.setColor(QPalette::Text, qtColourOf(bgr));
    palette.setColor(QPalette::ButtonText, qtColourOf(bgr));
    control.setPalette(palette);
}

// With kNoPickerColour the palette keeps its old Window colour. Only auto-fill being off makes the
// parent show through.
void setBackgroundColour(QWidget& control, uint32_t bgr) {
    const bool none = bgr == kNoPickerColour;
    if (!none) {
        QPalette palette = control.palette();
        palette.setColor(QPalette::Window, qtColourOf(bgr));
        control.setPalette(palette);
    }
    control.setAutoFillBackground(!none);
}

uint32_t backgroundColour(const QWidget& control) {
    if (!control.autoFillBackground()) return kNoPickerColour;
    return bgrColourOf(control.palette().color(QPalette::Window));
}

}  // namespace pelvanto
