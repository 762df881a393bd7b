#pragma once
// A combo box whose handler runs for the user's choice only: `chosen` is
// emitted on activation, never when the program sets the current item, so a
// window can fill its lists without running their handlers.
#include <QComboBox>

namespace pelvanto {

class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);

  signals:
    void chosen(int index);
};

}  // namespace pelvanto
