#pragma once
// The window definition of the barcode property window "条形码属性": its
// frame and the controls of its three pages, "常规" (name, box, font and
// style), "条形码" (symbology and its parameters) and "数据源" (data type
// with one tab page per type, grouping and the format rule).
#include <vector>

#include "properties/windows/property_window.h"

namespace pelvanto {

const PropertyWindowLayout& barcodeWindowLayout();
std::vector<ControlDefinition> barcodeWindowControls();

}  // namespace pelvanto
