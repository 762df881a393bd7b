#pragma once
// The line property window "直线属性" (pages "常规" and "外形").
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

// The window built, bound and filled from the line defaults record.
std::unique_ptr<PropertyWindow> makeLinePropertiesWindow();
void openLinePropertiesWindow();

}  // namespace pelvanto
