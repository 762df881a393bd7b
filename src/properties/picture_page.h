#pragma once
// Page 11 of the property panel: the picture page.
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makePicturePage();

}  // namespace pelvanto
