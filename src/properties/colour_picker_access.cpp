/*
 * Each routine qobject_casts the plain widget to the colour picker and acts only when the cast
 * succeeds, so a null or other widget does nothing and reads as colour 0.
 */
#include "properties/colour_picker_access.h"

#include "windows/colour_picker.h"

namespace pelvanto {

void showPickerColour(QWidget* picker, uint32_t colour) {
    if (auto* p = qobject_cast<ColourPicker*>(picker)) p->setColour(colour);
}

uint32_t pickerColour(QWidget* picker) {
    auto* p = qobject_cast<ColourPicker*>(picker);
    return p ? p->colour() : 0;
}

void onPickerColourChosen(QWidget* picker, std::function<void(uint32_t)> handler) {
    if (auto* p = qobject_cast<ColourPicker*>(picker))
        QObject::connect(p, &ColourPicker::colourChosen, p, [handler](uint32_t colour) { handler(colour); });
}

void choosePickerColour(QWidget* picker, uint32_t colour) {
    if (auto* p = qobject_cast<ColourPicker*>(picker)) {
        p->setColour(colour);
        // The colour is set first, so handlers run with the picker already showing it.
        emit p->colourChosen(colour);
    }
}

}  // namespace pelvanto
