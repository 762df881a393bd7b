#pragma once
// Page 1 of the property panel: the barcode page.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "properties/panel_page.h"

namespace pelvanto {

std::unique_ptr<PanelPage> makeBarcodePage();

struct BarcodeFieldHooks;
// The hooks the panel's barcode page gave its fields; none for another page.
const BarcodeFieldHooks* barcodeFieldHooksOf(const PanelPage& page);

// The data input aid with the symbology and data given: the data it ends
// with, `symbology` set to its symbology; none when it was not confirmed or
// no aid is installed (panelHost().openBarcodeInputHelper).
std::optional<std::string> openBarcodeInputHelper(int32_t& symbology, const std::string& data);

}  // namespace pelvanto
