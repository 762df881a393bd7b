#pragma once
// The about window "关于 Pelvanto": the product, the build's version and the
// legal notice.
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& aboutWindowDefinition();

// The product line: the translated product name, a space and the version.
std::string aboutProductText(const std::string& version);

// The version this program was built as ("1.0").
std::string programVersion();

// A version as the product line shows it: the minor number with two digits
// ("1.0" and "1" → "1.00", "2.15" stays); further parts are kept as they are.
std::string shownVersion(const std::string& version);

// cmdAbout: shows the window modally.
void showAboutWindow();

}  // namespace pelvanto
