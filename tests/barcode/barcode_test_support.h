#pragma once
// Shared helpers of the barcode tests.

#include <cmath>
#include <string>

#include "barcode/symbol.h"
#include "core/records.h"

namespace pelvanto::testing {

// A barcode as a user would have it: text below, spread, check on.
inline BarcodeObject makeBarcode(int32_t symbology, const std::string& data, bool check = true) {
    BarcodeObject o;
    o.symbology = symbology;
    o.barcodeData = data;
    o.checkDigit = check;
    o.showText = true;
    o.magnification = "1.00";
    o.wideNarrowRatio = "2.0";
    o.fontName = "Arial";
    o.fontSize = 9;
    o.textAlignment = 3;
    o.foregroundColour = 0;
    o.backgroundColour = static_cast<int32_t>(0xff000000u);
    o.rotation = 0;
    o.dataField = -1;
    o.formatRule =
        "\xE2\x98\x85"
        "1"
        "\xE2\x98\x86"
        "\xE2\x98\x85"
        "1"
        "\xE2\x96\xA1"
        "0"
        "\xE2\x99\x80"
        "\xE2\x99\x82"
        "0";
    return o;
}

// The module text of a width-based symbol from its first bar to its last.
inline std::string modulesOf(const Symbol& s) {
    std::string out;
    for (size_t i = 0; i < s.widths.size(); ++i)
        out.append(static_cast<size_t>(std::lround(s.widths[i])), i % 2 == 0 ? '1' : '0');
    return out;
}

}  // namespace pelvanto::testing
