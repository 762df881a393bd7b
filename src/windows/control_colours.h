#pragma once
// Text and background colours of controls, given as the records hold colours
// (0x00BBGGRR; kNoPickerColour, 0xff000000, for a background: none).
#include <QColor>
#include <QWidget>
#include <cstdint>

namespace pelvanto {

QColor qtColourOf(uint32_t bgr);
uint32_t bgrColourOf(const QColor& colour);

void setTextColour(QWidget& control, uint32_t bgr);
// kNoPickerColour lets the parent show through.
void setBackgroundColour(QWidget& control, uint32_t bgr);
// The background colour set with setBackgroundColour (kNoPickerColour when none).
uint32_t backgroundColour(const QWidget& control);

}  // namespace pelvanto
