#pragma once
// The picture property window "图片属性": name, description, box,
// transparency and the mirror and rotate history on "常规"; where the
// picture comes from (embedded, linked file, database field), the file
// chooser and the picture editor on "数据源".
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makePicturePropertiesWindow();
void openPicturePropertiesWindow();

}  // namespace pelvanto
