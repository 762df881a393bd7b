#pragma once
// Page 12 of the property panel: the data-source object page.
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeDataSourcePage();

}  // namespace pelvanto
