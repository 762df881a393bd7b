#pragma once
// The shape pages (2 line ... 8 filled rectangle); none for other numbers.
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeShapePage(int number);

}  // namespace pelvanto
