#pragma once
// The control table of the batch data window "标签批量数据" (module 7,
// window 77): settings above, the grid in the middle, information below.
#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& batchDataWindowDefinition();

}  // namespace pelvanto
