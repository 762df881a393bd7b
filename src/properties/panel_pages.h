#pragma once
// The pages of the property panel by number (0 label page ... 13 RFID).
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makePanelPage(int number);

// Pages whose behaviour is built; the others show an empty page.
bool panelPageBuilt(int number);

}  // namespace pelvanto
