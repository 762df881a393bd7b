/*
 * Draws the label page background. It clears the surface, works out the page rectangle in zoomed
 * drawing units from the origin, ruler offset and scroll, and draws the label's shape. When asked,
 * it first draws a shadow shifted by kPageShadowOffset. Pen, brush and text background are then
 * reset to defaults. The two drawLabelPage overloads fill in these values from a page and
 * settings, or from the current program's document and settings.
 */
#include "render/label_page.h"

#include <cmath>
#include <cstdlib>

#include "core/program.h"
#include "platform/numbers.h"

namespace pelvanto {

void drawLabelBackground(DrawingSurface& surface, int32_t scrollX, int32_t scrollY, float zoom, int32_t width,
                         int32_t height, int32_t shape, bool showBackground, Colour fillColour,
                         Colour shadowColour, int32_t brushKind, Colour brushColour, int32_t rulerOffsetX,
                         int32_t rulerOffsetY, int32_t cornerSize, int32_t outlineSetting, int32_t originX,
                         int32_t originY, bool withShadow) {
    surface.clear();
    surface.setPenStyle(kPenSolid);

    // Millimetres times z gives drawing units. For example, zoom 1.5 gives z = 150, so a 50 mm
    // width becomes W = 7500.
    const double z = static_cast<double>(zoom) * 100.0;
    const double wd = width * z;
    const double hd = height * z;
    const int W = truncToInt32(wd);
    const int H = truncToInt32(hd);
    // The page's left edge is origin plus ruler offset minus scroll, all in mm, then zoomed. For
    // example, 10 + 5 − 3 at z = 100 gives L = 1200.
    const int L = truncToInt32((static_cast<double>(originX) + rulerOffsetX - scrollX) * z);
    const int T = truncToInt32((static_cast<double>(originY) + rulerOffsetY - scrollY) * z);
    const int s = kPageShadowOffset;

    // Setting 1 gives an outline of colour 0. Otherwise the outline takes the fill colour, or
    // white when the background is hidden, so it blends with the fill.
    const Colour outline = outlineSetting == 1 ? 0 : (showBackground ? fillColour : kWhite);

    // The diamond's points: halves in double precision, truncated.
    const int halfW = truncToInt32(L + wd / 2.0);
    const int midY = truncToInt32(T + hd / 2.0);
    const int midYShadow = truncToInt32(T + hd / 2.0 + s);

    // Rectangle, ellipse and rounded rectangle shadows shift right and down by s. Unknown shapes
    // draw nothing, though the surface has still been cleared.
    auto drawShape = [&](bool shadow) {
        const int dx = shadow ? s : 0;
        const int dy = shadow ? s : 0;
        switch (shape) {
            case LabelShape::Rectangle:
                surface.drawRectangle(L + dx, T + dy, L + W + dx, T + H + dy);
                break;
            case LabelShape::Ellipse:
                surface.drawEllipse(L + dx, T + dy, L + W + dx, T + H + dy);
                break;
            case LabelShape::Diamond:
                // The diamond's shadow moves down only.
                if (shadow) {
                    surface.drawPolygon(
                        {{L, midYShadow}, {halfW, T + H + s}, {L + W, midYShadow}, {halfW, T + s}});
                } else {
                    surface.drawPolygon({{L, midY}, {halfW, T + H}, {L + W, midY}, {halfW, T}});
                }
                break;
            case LabelShape::RoundedRectangle:
                surface.drawRoundRectangle(L + dx, T + dy, L + W + dx, T + H + dy, cornerSize, cornerSize);
                break;
            default:
                break;
        }
    };

    // The shadow is drawn first so the label shape is painted over it.
    if (withShadow) {
        surface.setPenColour(shadowColour);
        surface.setBrushKind(kBrushSolid);
        surface.setBrushColour(shadowColour);
        drawShape(true);
    }
    // With the background hidden, the shape is filled solid white. Otherwise it uses the page's
    // brush kind and colour.
    if (!showBackground) {
        surface.setPenColour(outline);
        surface.setBrushKind(kBrushSolid);
        surface.setBrushColour(kWhite);
    } else {
        surface.setPenColour(outline);
        surface.setBrushKind(brushKind);
        surface.setBrushColour(brushColour);
        surface.setTextBackground(fillColour);
    }
    drawShape(false);

    // These resets give later object drawing a known pen colour, brush and text background.
    surface.setPenColour(0);
    surface.setBrushKind(kBrushSolid);
    surface.setBrushColour(kWhite);
    surface.setTextBackground(kNoColour);
}

void drawLabelPage(DrawingSurface& board, const LabelPage& page, const ProgramSettings& settings,
                   int32_t scrollX, int32_t scrollY, float zoom) {
    // Width and height are parsed from text and truncated. With no fill pattern the brush takes
    // the label colour, ruler minimums are passed as absolute values, and the shadow is always
    // drawn.
    drawLabelBackground(board, scrollX, scrollY, zoom, truncToInt32(textToNumber(page.labelWidth)),
                        truncToInt32(textToNumber(page.labelHeight)), page.shape, page.showBackground,
                        page.labelColour, settings.pageblco, page.fillPattern,
                        page.fillPattern == FillPattern::None ? page.labelColour : page.patternColour,
                        std::abs(page.rulerMinX), std::abs(page.rulerMinY), page.cornerSize,
                        settings.pageline, page.designAreaX, page.designAreaY, true);
}

void drawLabelPage(DrawingSurface& board, int32_t scrollX, int32_t scrollY, float zoom) {
    const Program& p = program();
    drawLabelPage(board, p.currentDocument.page, p.systemSettings, scrollX, scrollY, zoom);
}

}  // namespace pelvanto
