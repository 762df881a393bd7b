#pragma once
// The curve property window "曲线属性" (pages "常规" and "外形"): the line
// window's fields and the curve's smoothness. The points move with the box
// and stretch with its size.
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeCurvePropertiesWindow();
void openCurvePropertiesWindow();

}  // namespace pelvanto
