#pragma once
// A font box: holds a font with its colour, shows its face and size, and on a
// click lets the user choose another through the prompts service's font
// dialog (which returns the colour too).
#include <QPushButton>

#include "platform/prompts.h"

namespace pelvanto {

class FontBox : public QPushButton {
    Q_OBJECT
  public:
    explicit FontBox(QWidget* parent = nullptr);

    const FontChoice& choice() const { return choice_; }
    // Sets the font without emitting fontChosen.
    void setChoice(const FontChoice& choice);
    // Opens the font dialog; true when the user chose a font.
    bool choose();

  signals:
    void fontChosen(const pelvanto::FontChoice& choice);

  private:
    void showChoice();

    FontChoice choice_;
};

}  // namespace pelvanto
