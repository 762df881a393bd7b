#pragma once
// The date and time format lists of the text page and the text window.
class QComboBox;

namespace pelvanto {

// Item k shows today's date (the present time) in format k and carries k + 1.
void fillDateFormatCombo(QComboBox& combo);
void fillTimeFormatCombo(QComboBox& combo);

}  // namespace pelvanto
