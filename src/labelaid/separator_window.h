#pragma once
// The export separator window "导出文本设置": chooses the separator of a
// batch text file into `workingText`.
#include <optional>
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& exportSeparatorWindowDefinition();

// The separator of choice `index` (0 one record a line, 1 space, 2 "/",
// 3 ",", 4 the typed text); nothing for no choice.
std::optional<std::string> separatorOfChoice(int index, const std::string& typed);

// Shows the window modally. OK sets `workingText` from the choice; the close
// button, or OK with no choice, leaves it as it was, so the previous
// separator stays. A close request from the system is refused.
void runExportSeparatorWindow(std::string& workingText);

}  // namespace pelvanto
