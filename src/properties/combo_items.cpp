/*
 * Exact text match, scanned from the first item; with three items and no match the result is 2.
 */
#include "properties/combo_items.h"

#include <QComboBox>

namespace pelvanto {

int findComboItemByText(const QComboBox& list, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (int i = 0; i < list.count(); ++i)
        if (list.itemText(i) == wanted) return i;
    return list.count() - 1;
}

}  // namespace pelvanto
