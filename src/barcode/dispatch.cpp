/*
 * Sends barcode work to the symbology table by symbology code. The SymbologyRow found supplies the
 * build and draw functions, and an unknown code yields an empty Symbol or draws nothing.
 * drawBarcodeObject applies the object's data-format rule to a copy, maps the corners into surface
 * units, sets the background and foreground drawing state, and outlines objects whose data is
 * variable. The geometry functions build a throwaway symbol from five record values, count its
 * modules, and convert between the length in the reading direction and a module width.
 * installBarcodeHooks publishes the module-width computation on the program's hooks.
 */
#include "barcode/dispatch.h"

#include <cmath>

#include "barcode/data_format_rule.h"
#include "barcode/symbology_table.h"
#include "core/program.h"
#include "core/records.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

inline bool inCatalogue(int32_t code) { return symbologyRow(code) != nullptr; }

// The symbol of the five record values the geometry computations get.
Symbol geometrySymbol(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                      const std::string& ratio) {
    // Only the five values that affect the bars are set; every other field keeps its
    // default-constructed value.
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
    const SymbologyRow* row = symbologyRow(object.symbology);
    return row != nullptr ? row->build(object) : Symbol{};
}

void drawSymbology(DrawingSurface& surface, const BarcodeObject& object, const BarBox& box, float zoom) {
    if (const SymbologyRow* row = symbologyRow(object.symbology)) row->draw(surface, object, box, zoom);
}

void drawBarcodeSymbolInBox(DrawingSurface& surface, const BarcodeObject& o, const BarBox& box, float zoom) {
    // Background.
    surface.setPenStyle(kPenSolid);
    surface.setPenWidth(1);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(o.backgroundColour);
    // With kNoColour no brush is used and no fill is drawn, so whatever lies under the box stays
    // visible.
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
    // Example: font size 10 at zoom 1.5 gives 15.
    surface.setFontSize(std::trunc(static_cast<double>(o.fontSize) * zoom));

    // For rows marked zoomedText, the size is also multiplied by the magnification read from text.
    // For example, 10 × 1.5 × 2 gives 30.
    if (const SymbologyRow* row = symbologyRow(o.symbology); row != nullptr && row->zoomedText) {
        const double m = textToNumber(o.magnification);
        surface.setFontSize(std::trunc(static_cast<double>(o.fontSize) * zoom * m));
    }
    drawSymbology(surface, o, box, zoom);
    // This is reset after drawing, whatever the symbology's drawing left in place.
    surface.setFontEscapement(0);
}

void drawBarcodeObject(DrawingSurface& surface, const BarcodeObject& barcode, int32_t scrollX,
                       int32_t scrollY, float zoom, int32_t originX, int32_t originY) {
    // Only the copy gets the formatted data; the object passed in stays unchanged.
    BarcodeObject copy = barcode;
    copy.barcodeData = applyDataFormatRule(barcode.formatRule, barcode.barcodeData);

    auto map = [&](float mm, int32_t origin, int32_t scroll) {
        // Example: 12.5 with origin -3 and scroll 2 at zoom 1 gives (12.5 + 3 - 2) × 100 = 1350.
        // Only the origin's magnitude counts.
        return truncToInt32(
            (static_cast<double>(mm) + std::abs(static_cast<double>(origin)) - static_cast<double>(scroll)) *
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
    // Data type 1 and above marks the object as variable, but type 2 counts only with a data
    // source number of at least 1 and a field of at least 0.
    const bool variable =
        barcode.dataType >= 1 &&
        (barcode.dataType != 2 || (barcode.dataSourceNumber >= 1 && barcode.dataField >= 0));
    if (variable) surface.drawRectangle(box.x1, box.y1, box.x2, box.y2);

    // The solid pen and brush are restored so that later drawing does not inherit the dotted
    // outline.
    surface.setPenStyle(kPenSolid);
    surface.setPenWidth(1);
    surface.setDrawMode(kDrawModeCopy);
    surface.setPenColour(barcode.foregroundColour);
    surface.setBrushKind(kBrushSolid);
}

// One hundredth of a millimetre is 0.3937 mils. For example, 25 becomes 9.8425.
float hundredthsMmToMils(float length) { return static_cast<float>(static_cast<double>(length) * 0.3937); }

float computeBarcodeModuleWidth(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                                const std::string& wideNarrowRatio, float width, float height) {
    if (!inCatalogue(symbology)) return 0;
    const float n = symbolModuleCount(geometrySymbol(symbology, data, checkDigit, rotation, wideNarrowRatio));
    if (!(n > 0)) return 0;
    // The length at 0 or 180 degrees is the width, and at any other rotation it is the height.
    // Example: 2000 over 100 modules gives 20, which is about 7.87 mils.
    const float length = (rotation == 0 || rotation == 180) ? width : height;
    const double m = static_cast<double>(length) / static_cast<double>(n);
    if (!std::isfinite(m)) return 0;
    return hundredthsMmToMils(static_cast<float>(m));
}

void computeBarcodeLength(int32_t symbology, const std::string& data, bool checkDigit, int32_t rotation,
                          const std::string& wideNarrowRatio, float moduleWidth, float& width,
                          float& height) {
    float length = 0;
    if (inCatalogue(symbology)) {
        const float n =
            symbolModuleCount(geometrySymbol(symbology, data, checkDigit, rotation, wideNarrowRatio));
        // With no modules this returns before anything is assigned, so both outputs keep their
        // values. An unknown symbology writes a length of 0 instead.
        if (!(n > 0)) return;
        // Example: module width 20 and 100 modules give 20. Only the output on the reading axis is
        // written.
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
