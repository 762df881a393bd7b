/*
 * FontBox is a button that shows its FontChoice as face name and size and, when clicked, opens the
 * prompts service's font dialog; a chosen font is stored, shown and announced through fontChosen.
 */
#include "windows/font_box.h"

#include "platform/numbers.h"

namespace pelvanto {

FontBox::FontBox(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { choose(); });
    showChoice();
}

void FontBox::setChoice(const FontChoice& choice) {
    choice_ = choice;
    showChoice();
}

bool FontBox::choose() {
    const std::optional<FontChoice> chosen = prompts().chooseFont(choice_);
    if (!chosen) return false;
    setChoice(*chosen);
    emit fontChosen(choice_);
    return true;
}

void FontBox::showChoice() {
    setText(QString::fromStdString(choice_.name + " " + formatNumber(choice_.size)));
}

}  // namespace pelvanto
