#pragma once
// Whether a barcode's data can make a symbol that fits on its label, asked
// before the data is encoded for drawing: a value from a data source can be
// of any length, and a symbol of millions of modules would take the run's
// time and memory for bars no printer can make.
#include <string>

namespace pelvanto {

struct BarcodeObject;

// The narrowest module a symbol is drawn with: one drawing unit, a
// hundredth of a millimetre.
inline constexpr double kNarrowestModuleMm = 0.01;

// True when the symbol of the barcode's data (its data-format rule applied)
// has no more modules, quiet zones included, than kNarrowestModuleMm
// modules laid along `lengthMm`. A data text longer than that is refused
// unencoded, since every character of every symbology takes at least one
// module; a shorter one is encoded and its modules counted.
bool barcodeFitsLength(const BarcodeObject& barcode, double lengthMm);

}  // namespace pelvanto
