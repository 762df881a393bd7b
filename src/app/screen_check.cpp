#include "app/screen_check.h"

#include <cstdlib>

namespace pelvanto {

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

ScreenEnvironment ScreenEnvironment::current() {
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("QT_QPA_PLATFORM")};
}

bool startsTheDesigner(const std::vector<std::string>& args) {
    return args.empty() || (args[0] != "pp/" && args[0] != "zd/");
}

std::string missingScreenMessage(const std::vector<std::string>& args, const ScreenEnvironment& screen) {
    if (!startsTheDesigner(args)) return {};
    if (!screen.display.empty() || !screen.waylandDisplay.empty() || !screen.qtPlatform.empty()) return {};
    return "pelvanto: the designer needs a screen, and there is none (DISPLAY and WAYLAND_DISPLAY are not "
           "set).\n"
           "Print from the command line with \"pelvanto pp/ LABEL.kvx\" or \"pelvanto zd/ LABEL.kvx ...\", "
           "or set QT_QPA_PLATFORM=offscreen to run the designer without a screen.\n";
}

}  // namespace pelvanto
