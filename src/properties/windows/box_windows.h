#pragma once
// The windows of the filled outlines: "矩形属性" (rectangle, with the
// rounded-corner row), "圆形属性" (circle or ellipse) and "菱形属性"
// (diamond) and "多边形属性" (polygon), alike but for that row. A polygon's
// points move with its box and stretch with its size.
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeRectanglePropertiesWindow();
std::unique_ptr<PropertyWindow> makeCirclePropertiesWindow();
std::unique_ptr<PropertyWindow> makeDiamondPropertiesWindow();
std::unique_ptr<PropertyWindow> makePolygonPropertiesWindow();
void openRectanglePropertiesWindow();
void openDiamondPropertiesWindow();
void openCirclePropertiesWindow();
void openPolygonPropertiesWindow();

}  // namespace pelvanto
