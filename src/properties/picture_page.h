#pragma once
// Page 11 of the property panel: the picture page.
#include <memory>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makePicturePage();

// The page's "编辑图片": the image editor on the current picture, the edit
// embedded on confirmation. Also the canvas menu's command.
void editCurrentPicture();

}  // namespace pelvanto
