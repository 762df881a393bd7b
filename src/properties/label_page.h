#pragma once
// Page 0 of the panel: the label page itself (size, shape, corner size,
// background colour and pattern), which has no lock.
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeLabelPage();

}  // namespace pelvanto
