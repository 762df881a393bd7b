/*
 * Applies one symbology's catalogue row to the barcode widgets: the data box's input mode, case
 * and length limit, which option controls are usable, and optionally the sample data and the
 * sample scaling. Every widget pointer may be null and is then skipped. Captions show whether
 * their control is usable through their colour.
 */
#include "properties/barcode_controls.h"

#include <QSignalBlocker>

#include "properties/symbology_controls.h"
#include "windows/control_colours.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

void enable(QWidget* w, bool on) {
    if (w) w->setEnabled(on);
}

}  // namespace

bool configureBarcodeControlsForSymbology(int32_t code, const SymbologyRuleControls& c, bool withSample) {
    const std::optional<SymbologyControlRow> row = symbologyControlRow(code);
    if (!row) return true;
    if (c.data) {
        c.data->setInputMode(row->digitsOnly ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
        c.data->setUpperCase(row->upperCase);
        c.data->setLengthLimit(row->maxLength);
    }
    // Index 0 is set with the combo's signals blocked, so no handler connected to it stores the
    // reset. The row's serialStyleKept also decides below whether the combo stays usable.
    if (!row->serialStyleKept && c.serialStyle) {
        const QSignalBlocker block(c.serialStyle);
        c.serialStyle->setCurrentIndex(0);
    }
    if (withSample) {
        if (c.scaling) {
            const QSignalBlocker block(c.scaling);
            c.scaling->setCurrentIndex(kSampleScalingIndex);
        }
        // The length limit holds for typing only: the sample goes in whole.
        if (c.data) c.data->setText(QString::fromUtf8(row->sample));
    }
    enable(c.startStop, row->startStop);
    enable(c.checkDigit, row->checkDigit);
    enable(c.ratio, row->ratio);
    enable(c.narrowWidth, row->narrowWidth);
    enable(c.quietZone, row->quietZone);
    enable(c.scaling, row->scaling);
    enable(c.fontButton, true);
    enable(c.serialStyle, row->serialStyleKept);
    return false;
}

void setCaptionUsable(QWidget* caption, bool usable) {
    if (caption) setTextColour(*caption, usable ? 0x000000u : 0x808080u);
}

}  // namespace pelvanto
