#pragma once
// Test helpers of the other linear and postal symbologies: a barcode object
// with usable defaults, and drawing one onto a QImage board the way the design
// canvas does, then reading it back with zxing-cpp.

#include <QImage>
#include <string>

#include "barcode/dispatch.h"
#include "core/records.h"
#include "support/barcode_reading.h"
#include "surface/painter_surface.h"

namespace pelvanto::testing {

inline BarcodeObject otherBarcode(int32_t symbology, const std::string& data, bool checkDigit = false) {
    BarcodeObject o;
    o.symbology = symbology;
    o.barcodeData = data;
    o.checkDigit = checkDigit;
    o.showText = true;
    o.wideNarrowRatio = "2.0";
    o.fontName = "Arial";
    o.fontSize = 9;
    o.textAlignment = 3;
    o.foregroundColour = 0;
    o.backgroundColour = 0xffffff;
    return o;
}

struct ReadBack {
    bool found = false;
    std::string text;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
};

// Draws the object into a box of lengthMm along the bars and 20 mm across,
// 6 mm from the board edges, on a 300-dpi board; then decodes the board.
inline ReadBack drawAndRead(BarcodeObject object, float lengthMm, ZXing::DecodeHints hints) {
    const bool upright = object.rotation == 90 || object.rotation == 270;
    const float w = upright ? 20.0f : lengthMm;
    const float h = upright ? lengthMm : 20.0f;
    object.x1 = 6;
    object.y1 = 6;
    object.x2 = 6 + w;
    object.y2 = 6 + h;
    const double dpi = 300.0;
    const int pw = static_cast<int>((w + 12) / 25.4 * dpi);
    const int ph = static_cast<int>((h + 12) / 25.4 * dpi);
    PainterSurface board(pw, ph, dpi, dpi);
    board.clear();
    drawBarcodeObject(board, object, 0, 0, 1.0f, 0, 0);
    const ZXing::Result result = test::readBarcode(board.image(), hints);
    ReadBack back;
    back.found = result.isValid();
    back.text = test::bytesOf(result);
    back.format = result.format();
    return back;
}

inline ZXing::DecodeHints hintsFor(ZXing::BarcodeFormat format) { return test::barcodeHints(format); }

}  // namespace pelvanto::testing
