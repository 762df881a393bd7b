#include "properties/date_time_lists.h"

#include <QComboBox>

#include "core/date_time.h"

namespace pelvanto {

void fillDateFormatCombo(QComboBox& combo) {
    combo.clear();
    for (int i = 1; i <= kDateFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentDate(i - 1, {}, {})), i);
}

void fillTimeFormatCombo(QComboBox& combo) {
    combo.clear();
    for (int i = 1; i <= kTimeFormatCount; ++i)
        combo.addItem(QString::fromStdString(formatCurrentTime(i - 1, {}, {})), i);
}

}  // namespace pelvanto
