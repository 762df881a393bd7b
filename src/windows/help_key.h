#pragma once
// F1 opens the help of the window it is pressed in, as its Help button does:
// the help file and topic the window keeps in its properties "helpFile" and
// "helpTopic" (set when the window is made). The main window's own F1 is its
// menu command; this serves every other window, dialogs and wizards alike.
class QWidget;

namespace pelvanto {

// From the program's start on, F1 in any window opens that window's help.
void installHelpKey();

// The window whose help F1 opens from `widget`: the nearest of it and its
// ancestors that keeps a help file; null when none does.
QWidget* helpWindowOf(QWidget* widget);

// Opens the topic `window` keeps ("helpFile", "helpTopic"); false when it
// keeps none or nothing opened it.
bool openWindowHelp(const QWidget& window);

}  // namespace pelvanto
