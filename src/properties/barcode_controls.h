#pragma once
// The barcode controls that follow the symbology and the data type, applied
// to the widgets of the barcode page (and of the barcode property window,
// which has the same kinds of controls).
#include <QComboBox>
#include <QWidget>
#include <cstdint>

namespace pelvanto {

class EditBox;

// The controls the symbology rules act on, in the order the rules take them.
struct SymbologyRuleControls {
    EditBox* data = nullptr;
    QWidget* quietZone = nullptr;
    QComboBox* scaling = nullptr;
    QWidget* startStop = nullptr;
    QWidget* checkDigit = nullptr;
    QWidget* ratio = nullptr;
    QWidget* narrowWidth = nullptr;
    QWidget* fontButton = nullptr;
    QComboBox* serialStyle = nullptr;
};

// Applies the row of `code`: the data box's input, length and case, which
// controls are usable, and with `withSample` the sample data and the "1.20"
// scaling. False after applying a row; true, changing nothing, for a code
// outside the catalogue.
bool configureBarcodeControlsForSymbology(int32_t code, const SymbologyRuleControls& controls,
                                          bool withSample);

// A caption black when its control is usable, grey otherwise.
void setCaptionUsable(QWidget* caption, bool usable);

}  // namespace pelvanto
