#pragma once
// The help of the setup windows: the help file that the outside help library
// names, the window's topic, and a Help button that opens the file.
class QPushButton;
class QWidget;

namespace pelvanto {

void setWindowHelp(QWidget& window, int topic);
void connectHelpButton(QWidget& window, QPushButton* button);

}  // namespace pelvanto
