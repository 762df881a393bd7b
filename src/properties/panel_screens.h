#pragma once
// Pictures of the panel's pages for scripts/screens: each page showing a
// sample object of its kind in a dock of the main window's size.
#include <QImage>

namespace pelvanto {

// Page 0 to 13 with a sample record; resets the program state first.
QImage panelPageShot(int page);
// Adds the sample object of page n to the current document, selected, and
// shows it in the installed panel.
void selectPanelSample(int page);

}  // namespace pelvanto
