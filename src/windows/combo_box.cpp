#include "windows/combo_box.h"

namespace pelvanto {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &ComboBox::chosen);
}

}  // namespace pelvanto
