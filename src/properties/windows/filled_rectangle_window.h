#pragma once
// The filled rectangle property window "填充矩形属性": its box, its two
// colours and the gradient direction.
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeFilledRectanglePropertiesWindow();
void openFilledRectanglePropertiesWindow();

}  // namespace pelvanto
