/*
 * Tests a barcode against a length in 0.01 mm modules: first the length of its formatted data,
 * then the module count of its built symbol.
 */
#include "barcode/symbol_fit.h"

#include "barcode/data_format_rule.h"
#include "barcode/symbol.h"
#include "core/object_records.h"

namespace pelvanto {

bool barcodeFitsLength(const BarcodeObject& barcode, double lengthMm) {
    const double modules = lengthMm / kNarrowestModuleMm;
    // Also rejects a NaN length, because NaN fails every comparison.
    if (!(modules >= 0)) return false;
    BarcodeObject formatted = barcode;
    formatted.barcodeData = applyDataFormatRule(barcode.formatRule, barcode.barcodeData);
    if (static_cast<double>(formatted.barcodeData.size()) > modules) return false;
    return symbolModuleCount(buildSymbol(formatted)) <= modules;
}

}  // namespace pelvanto
