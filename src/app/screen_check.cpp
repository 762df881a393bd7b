/*
 * Reads the screen-related environment variables and decides, before the application object
 * exists, whether the designer is being started with no screen at all.
 */
#include "app/screen_check.h"

#include <cstdlib>

#include "core/translation.h"

namespace pelvanto {

namespace {

// An unset variable and an empty one both give "".
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

ScreenEnvironment ScreenEnvironment::current() {
    return {variable("DISPLAY"), variable("WAYLAND_DISPLAY"), variable("QT_QPA_PLATFORM")};
}

bool startsTheDesigner(const std::vector<std::string>& args) {
    // The match is exact: {"pp/", "a.kvx"} gives false, while {} or {"a.kvx"} gives true.
    return args.empty() || (args[0] != "pp/" && args[0] != "zd/");
}

bool designerLacksScreen(const std::vector<std::string>& args, const ScreenEnvironment& screen) {
    // Any one non-empty variable counts as a screen, e.g. QT_QPA_PLATFORM=offscreen alone.
    return startsTheDesigner(args) && screen.display.empty() && screen.waylandDisplay.empty() &&
           screen.qtPlatform.empty();
}

std::string missingScreenMessage() {
    std::string message;
    for (const std::string& line :
         {translateText(7, 70, "LabTriPubTriCmd19",
                        "设计器需要屏幕，但没有屏幕（DISPLAY 和 WAYLAND_DISPLAY 都未设置）。"),
          translateText(7, 70, "LabTriPubTriCmd20",
                        "请用“pelvanto pp/ 标签文件.kvx”或“pelvanto zd/ 标签文件.kvx ...”从命令行打印，"
                        "或设置 QT_QPA_PLATFORM=offscreen 在没有屏幕时运行设计器。")})
        message += "pelvanto: " + line + "\n";
    return message;
}

}  // namespace pelvanto
