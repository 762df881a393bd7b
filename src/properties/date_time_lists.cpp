#include "properties/date_time_lists.h"

#include <QComboBox>

#include "core/date_time.h"
#include "windows/window_definition.h"

namespace pelvanto {

// The entries are today's date and time in each format, as a label prints
// them: some formats are Chinese in every language.
void fillDateFormatCombo(QComboBox& combo) {
    combo.clear();
    combo.setProperty(kOwnScriptProperty, true);
    for (int i = 1; i <= kDateFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentDate(i - 1, {}, {})), i);
}

void fillTimeFormatCombo(QComboBox& combo) {
    combo.clear();
    combo.setProperty(kOwnScriptProperty, true);
    for (int i = 1; i <= kTimeFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentTime(i - 1, {}, {})), i);
}

}  // namespace pelvanto
