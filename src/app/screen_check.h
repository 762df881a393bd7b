#pragma once
// Before the application object is made: the designer needs a screen, the
// command-line print forms ("pp/", "zd/") do not.
#include <string>
#include <vector>

namespace pelvanto {

// What the program knows of the screen from its environment.
struct ScreenEnvironment {
    std::string display;         // DISPLAY
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string qtPlatform;      // QT_QPA_PLATFORM, a platform chosen explicitly
    static ScreenEnvironment current();
};

// True unless the first argument is "pp/" or "zd/".
bool startsTheDesigner(const std::vector<std::string>& args);

// True when the designer is asked for and there is neither a display nor an
// explicitly chosen Qt platform.
bool designerLacksScreen(const std::vector<std::string>& args, const ScreenEnvironment& screen);

// The lines for standard error that say the designer lacks a screen, in the
// interface language, each beginning with "pelvanto: ".
std::string missingScreenMessage();

}  // namespace pelvanto
