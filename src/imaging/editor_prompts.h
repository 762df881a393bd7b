// The values the picture editor's commands ask for through the prompts
// service: the angle of the free turn and of the skews, the two percentages
// of the scale. std::nullopt when the user cancels (the command then ends
// with the picture unchanged); commands that ask nothing get their values at once.
#pragma once

#include <optional>

#include "imaging/picture_editor.h"

namespace pelvanto {

std::optional<CommandValues> askCommandValues(EditorCommand command);

}  // namespace pelvanto
