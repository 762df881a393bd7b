#pragma once
// The help that every small data window offers: the help file named by the
// outside help library, with the window's topic, opened by its Help button.
#include <QWidget>
#include <string>
#include <vector>

class QPushButton;

namespace pelvanto {

// Stores the help file name and topic on the window ("helpFile", "helpTopic").
void takeHelpFile(QWidget& window, int topic);
// Opens the window's help file with the desktop's viewer when the button is clicked.
void connectHelpButton(QWidget& window, QPushButton* button);

// `text` split at every "|", keeping empty pieces ("" gives one empty piece).
std::vector<std::string> splitAtBars(const std::string& text);

}  // namespace pelvanto
