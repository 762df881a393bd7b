#pragma once
// The barcode property window "条形码属性": name, description, box, font,
// alignment, colours and rotation on "常规"; the symbology and its
// parameters on "条形码"; the data type with its settings, the grouping and
// the format rule on "数据源". Its sequences (a symbology with its sample,
// the validated data, the input aid, the rescale) are the panel page's own
// (properties/barcode_fields.h); only the records change while it is open.
#include <memory>

#include "properties/windows/property_window.h"

namespace pelvanto {

std::unique_ptr<PropertyWindow> makeBarcodePropertiesWindow();
void openBarcodePropertiesWindow();

struct BarcodeFieldHooks;
// The hooks the barcode window gave its fields; none for another window.
const BarcodeFieldHooks* barcodeFieldHooksOf(const PropertyWindow& window);

}  // namespace pelvanto
