#pragma once
// Page 10 of the property panel: the text page, and the quarter turn of the
// current text that its rotation list runs.
#include <cstdint>
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeTextPage();

// Turns the text record and the current text to `angle` (0, 90, 180, 270)
// about the record's centre, shows the new size on the page, repaints
// unless hidden and records one undo step. Nothing when the record is
// locked or already at that angle; true when it turned.
bool turnCurrentText(int32_t angle);

}  // namespace pelvanto
