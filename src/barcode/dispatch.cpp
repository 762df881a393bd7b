#include "barcode/dispatch.h"

#include <cmath>

#include "barcode/code128.h"
#include "barcode/data_format_rule.h"
#include "barcode/eanupc.h"
#include "barcode/gs1.h"
#include "barcode/other_encoders.h"
#include "barcode/two_of_five.h"
#include "core/program.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

using Builder = Symbol (*)(const BarcodeObject&);

// Indexed by symbology code 0 to 39.
const Builder kBuilders[40] = {
    buildAusPost4State,       // 0
    buildAusPost4State,       // 1
    buildCodabar,             // 2
    buildCode39,              // 3
    buildCode39Extended,      // 4
    buildCode93,              // 5
    buildCode93Extended,      // 6
    buildCode128,             // 7
    buildCode128,             // 8
    buildCode128,             // 9
    buildMsiPlessey,          // 10
    buildPostNet,             // 11
    buildEan13,               // 12
    buildEan8,                // 13
    buildEanUcc128,           // 14
    buildEanUcc128,           // 15
    buildEanUcc128,           // 16
    buildIndustrial2of5,      // 17
    buildInterleaved2of5,     // 18
    buildCode11,              // 19
    buildKix4State,           // 20
    buildMatrix2of5,          // 21
    buildAusPost4State,       // 22
    buildAusPost4State,       // 23
    buildDrugSupervisionCode, // 24
    buildPzn,                 // 25
    buildSscc18,              // 26
    buildRoyalMail4State,     // 27
    buildOpc,                 // 28
    buildInterleaved2of5,     // 29
    buildUpcA,                // 30
    buildUpcE,                // 31
    buildUpcE0E1,             // 32
    buildUpcE0E1,             // 33
    buildUpcSupplement,       // 34
    buildUpcSupplement,       // 35
    buildEanUcc14,            // 36
    buildSwissPostParcel,     // 37
    buildRoyalMail4State,     // 38
    buildPlanet,              // 39
};

const SymbologyDrawer kDrawers[40] = {
    drawAusPost4State,       // 0
    drawAusPost4State,       // 1
    drawCodabar,             // 2
    drawCode39,              // 3
    drawCode39Extended,      // 4
    drawCode93,              // 5
    drawCode93Extended,      // 6
    drawCode128,             // 7
    drawCode128,             // 8
    drawCode128,             // 9
    drawMsiPlessey,          // 10
    drawPostNet,             // 11
    nullptr,                 // 12: with zoom
    nullptr,                 // 13: with zoom
    drawEanUcc128,           // 14
    drawEanUcc128,           // 15
    drawEanUcc128,           // 16
    drawIndustrial2of5,      // 17
    drawInterleaved2of5,     // 18
    drawCode11,              // 19
    drawKix4State,           // 20
    drawMatrix2of5,          // 21
    drawAusPost4State,       // 22
    drawAusPost4State,       // 23
    drawDrugSupervisionCode, // 24
    drawPzn,                 // 25
    drawSscc18,              // 26
    drawRoyalMail4State,     // 27
    drawOpc,                 // 28
    drawInterleaved2of5,     // 29
    nullptr,                 // 30: with zoom
    nullptr,                 // 31: with zoom
    drawUpcE0E1,             // 32
    drawUpcE0E1,             // 33
    drawUpcSupplement,       // 34
    drawUpcSupplement,       // 35
    drawEanUcc14,            // 36
    drawSwissPostParcel,     // 37
    drawRoyalMail4State,     // 38
    drawPlanet,              // 39
};

inline bool inCatalogue(int32_t code) { return code >= 0 && code < 40; }

inline bool usesZoom(int32_t code) { return code == 12 || code == 13 || code == 30 || code == 31; }

// The symbol of the five record values the geometry computations get.
Symbol geometrySymbol(int32_t symbology, const std::string& data, bool checkDigit,
                      int32_t rotation, const std::string& ratio) {
    BarcodeObject o;
    o.symbology = symbology;
    o.barcodeData = data;
    o.checkDigit = checkDigit;
    o.rotation = rotation;
    o.wideNarrowRatio = ratio;
    return buildSymbol(o);
}

}  // namespace

Symbol buildSymbol(const BarcodeObject& object) {
    if (!inCatalogue(object.symbology)) return {};
    return kBuilders[object.symbology](object);
}

SymbologyDrawer symbologyDrawer(int32_t symbology) {
    if (!inCatalogue(symbology)) return nullptr;
    if (usesZoom(symbology)) {
        switch (symbology) {
            case 12: return [](DrawingSurface& s, const BarcodeObject& o, int32_t a, int32_t b, int32_t c, int32_t d) { drawEan13(s, o, a, b, c, d, 1.0f); };
            case 13: return [](DrawingSurface& s, const BarcodeObject& o, int32_t a, int32_t b, int32_t c, int32_t d) { drawEan8(s, o, a, b, c, d, 1.0f); };
            case 30: return [](DrawingSurface& s, const BarcodeObject& o, int32_t a, int32_t b, int32_t c, int32_t d) { drawUpcA(s, o, a, b, c, d, 1.0f); };
            default: return [](DrawingSurface& s, const BarcodeObject& o, int32_t a, int32_t b, int32_t c, int32_t d) { drawUpcE(s, o, a, b, c, d, 1.0f); };
        }
    }
    return kDrawers[symbology];
}

void drawSymbology(DrawingSurface& surface, const BarcodeObject& object, const BarBox& box,
                   float zoom) {
    const int32_t code = object.symbology;
    if (!inCatalogue(code)) return;
    switch (code) {
        case 12: drawEan13(surface, object, box.x1, box.y1, box.x2, box.y2, zoom); return;
        case 13: drawEan8(surface, object, box.x1, box.y1, box.x2, box.y2, zoom); return;
        case 30: drawUpcA(surface, object, box.x1, box.y1, box.x2, box.y2, zoom); return;
        case 31: drawUpcE(surface, object, box.x1, box.y1, box.x2, box.y2, zoom); return;
        default: kDrawers[code](surface, object, box.x1, box.y1, box.x2, box.y2); return;
    }
}

void drawBarcodeSymbolInBox(DrawingSurface& surface, const BarcodeObject& o, const BarBox& box,
                            float zoom) {
    // Background.
    surface.setPenStyle(kPenSolid);
    surface.setPenWidth(1);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(o.backgroundColour);
    surface.setBrushKind(o.backgroundColour != kNoColour ? kBrushSolid : kBrushNone);
    surface.setBrushColour(o.backgroundColour);
    surface.setTextBackground(kNoColour);
    if (o.backgroundColour != kNoColour) surface.fillRectangle(box.x1, box.y1, box.x2, box.y2);

    // Bars and text.
    surface.setPenColour(o.foregroundColour);
    surface.setBrushColour(o.foregroundColour);
    surface.setTextColour(o.foregroundColour);
    surface.setBrushKind(kBrushSolid);
    surface.setTextBackground(kNoColour);
    surface.setFontBold(false);
    surface.setFontItalic(false);
    surface.setFontStrikeOut(false);
    surface.setFontUnderline(false);
    surface.setFontFace(o.fontName);
    surface.setFontSize(std::trunc(static_cast<double>(o.fontSize) * zoom));

    if (usesZoom(o.symbology)) {
        const double m = textToNumber(o.magnification);
        surface.setFontSize(std::trunc(static_cast<double>(o.fontSize) * zoom * m));
    }
    drawSymbology(surface, o, box, zoom);
    surface.setFontEscapement(0);
}

void drawBarcodeObject(DrawingSurface& surface, const BarcodeObject& barcode, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t originX, int32_t originY) {
    BarcodeObject copy = barcode;
    copy.barcodeData = applyDataFormatRule(barcode.formatRule, barcode.barcodeData);

    auto map = [&](float mm, int32_t origin, int32_t scroll) {
        return truncToInt32((static_cast<double>(mm) + std::abs(static_cast<double>(origin)) -
                             static_cast<double>(scroll)) *
                            static_cast<double>(zoom) * 100.0);
    };
    const BarBox box{map(barcode.x1, originX, scrollX), map(barcode.y1, originY, scrollY),
                     map(barcode.x2, originX, scrollX), map(barcode.y2, originY, scrollY)};

    drawBarcodeSymbolInBox(surface, copy, box, zoom);

    // Variable-data mark.
    surface.setPenStyle(kPenDot);
    surface.setPenWidth(1);
    surface.setPenColour(0x0000FF);
    surface.setBrushKind(kBrushNone);
    const bool variable = barcode.dataType >= 1 &&
                          (barcode.dataType != 2 || (barcode.dataSourceNumber >= 1 && barcode.dataField >= 0));
    if (variable) surface.drawRectangle(box.x1, box.y1, box.x2, box.y2);

    surface.setPenStyle(kPenSolid);
    surface.setPenWidth(1);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(barcode.foregroundColour);
    surface.setBrushKind(kBrushSolid);
}

float hundredthsMmToMils(float length) {
    return static_cast<float>(static_cast<double>(length) * 0.3937);
}

float computeBarcodeModuleWidth(int32_t symbology, const std::string& data, bool checkDigit,
                                int32_t rotation, const std::string& wideNarrowRatio, float width,
                                float height) {
    if (!inCatalogue(symbology)) return 0;
    const float n = symbolModuleCount(geometrySymbol(symbology, data, checkDigit, rotation, wideNarrowRatio));
    if (!(n > 0)) return 0;
    const float length = (rotation == 0 || rotation == 180) ? width : height;
    const double m = static_cast<double>(length) / static_cast<double>(n);
    if (!std::isfinite(m)) return 0;
    return hundredthsMmToMils(static_cast<float>(m));
}

void computeBarcodeLength(int32_t symbology, const std::string& data, bool checkDigit,
                          int32_t rotation, const std::string& wideNarrowRatio, float moduleWidth,
                          float& width, float& height) {
    float length = 0;
    if (inCatalogue(symbology)) {
        const float n = symbolModuleCount(geometrySymbol(symbology, data, checkDigit, rotation, wideNarrowRatio));
        if (!(n > 0)) return;
        const double l = static_cast<double>(moduleWidth) * static_cast<double>(n) / 100.0;
        length = std::isfinite(l) ? static_cast<float>(l) : 0.0f;
    }
    if (rotation == 0 || rotation == 180)
        width = length;
    else
        height = length;
}

void installBarcodeHooks() { program().hooks.computeBarcodeModuleWidth = computeBarcodeModuleWidth; }

}  // namespace pelvanto
