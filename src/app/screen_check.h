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

// The message for standard error when the designer is asked for and there is
// neither a display nor an explicitly chosen Qt platform; empty otherwise.
std::string missingScreenMessage(const std::vector<std::string>& args, const ScreenEnvironment& screen);

}  // namespace pelvanto
