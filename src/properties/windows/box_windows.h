#pragma once
// The windows of the filled outlines: "矩形属性" (rectangle, with the
// rounded-corner row), "圆形属性" (circle or ellipse) and "菱形属性"
// (diamond), alike but for that row.
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeRectanglePropertiesWindow();
std::unique_ptr<PropertyWindow> makeCirclePropertiesWindow();
std::unique_ptr<PropertyWindow> makeDiamondPropertiesWindow();
void openRectanglePropertiesWindow();
void openDiamondPropertiesWindow();
void openCirclePropertiesWindow();

}  // namespace pelvanto
