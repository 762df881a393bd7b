#pragma once
// The paragraph property window "段落属性": name, description and box on
// "常规"; the example, the data-processing rule, the font, alignment and
// colours on "段落"; where the text comes from (fixed text, a data-source
// field, a value typed at print time, a formula) and its grouping on
// "数据源".
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeParagraphPropertiesWindow();
void openParagraphPropertiesWindow();

}  // namespace pelvanto
