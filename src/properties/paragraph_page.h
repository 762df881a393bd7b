#pragma once
// Page 9 of the property panel: the paragraph page, and the paragraph
// underline that the arrange toolbar and the canvas menu set.
#include <cstdint>
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeParagraphPage();

// Stores the underline unless locked; the toolbar's underline button shows
// the stored state in every case.
void setParagraphUnderline(bool underline);

}  // namespace pelvanto
