#pragma once
// Pictures of every window of the program, for scripts/screens: one entry
// per picture, named after its window. A window that lands adds its entry
// to the list in screen_shots.cpp.
#include <QImage>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

struct ScreenShot {
    std::string name;                // file name without ".png"
    std::function<QImage()> take;    // builds the window, shows it, grabs it
};

// Every picture, in the order they are written.
std::vector<ScreenShot> screenShots();

// Writes each picture as DIR/<name>.png; the number of files written.
int writeScreenShots(const std::string& folder);

}  // namespace pelvanto
