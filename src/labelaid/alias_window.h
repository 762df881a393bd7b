#pragma once
// The object alias window "设置对象别名": edits the alias in `workingText`.
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& objectAliasWindowDefinition();

// Shows the window modally with `workingText` in its box; OK or Enter puts
// the box's text into `workingText`, Cancel and the close button keep it.
void runObjectAliasWindow(std::string& workingText);

}  // namespace pelvanto
