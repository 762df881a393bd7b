#pragma once
// The twin windows of the filled outlines: "矩形属性" (rectangle, with the
// rounded-corner row) and "圆形属性" (circle or ellipse, without it).
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeRectanglePropertiesWindow();
std::unique_ptr<PropertyWindow> makeCirclePropertiesWindow();
void openRectanglePropertiesWindow();
void openCirclePropertiesWindow();

}  // namespace pelvanto
