#pragma once
// The text property window "文字属性": name, description and box on
// "常规"; the example, the data-processing rule, rotation, font, variant
// glyphs and colours on "文字"; what the text shows on "数据源"
// (text_window_data_page.h).
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeTextPropertiesWindow();
void openTextPropertiesWindow();

}  // namespace pelvanto
