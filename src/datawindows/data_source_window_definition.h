#pragma once
// The control table of the data-source window: the frame, the kind list, one
// page per kind and the common lower half (tables, fields, records, preview).
#include <string>

#include "windows/window_definition.h"

namespace pelvanto {

const WindowDefinition& dataSourceWindowDefinition();
// The name prefix of a kind's page controls ("数据源_MySQL", "数据源_文本文件", ...).
std::string sourcePagePrefix(int kind);

}  // namespace pelvanto
