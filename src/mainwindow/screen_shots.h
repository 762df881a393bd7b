#pragma once
// Pictures of every window of the program, for scripts/screens: one entry
// per picture, named after its window. A window that lands adds its entry
// to the list in screen_shots.cpp.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct ScreenShot {
    std::string name;              // file name without ".png"
    std::function<QImage()> take;  // builds the window, shows it, grabs it
};

// Pictures of windows above this folder (the start window's splash), added
// by the screens program before it writes.
std::vector<ScreenShot>& extraScreenShots();

// The designer with the label file `path` open, its client area at `client`
// (the help's picture of the main window).
QImage mainWindowWithLabel(QSize client, const std::string& path);

// Every picture, in the order they are written.
std::vector<ScreenShot> screenShots();

// A private program folder for the pictures: every entry of `program`
// linked into `copy`, the settings file copied, so the windows may write
// their settings without changing the program folder's.
bool linkProgramFolder(const QString& program, const QString& copy);

// Writes each picture as DIR/<name>.png; the names of the pictures that
// could not be drawn or written (a window that did not show, a library
// missing from the program folder).
std::vector<std::string> writeScreenShots(const std::string& folder);

}  // namespace pelvanto
