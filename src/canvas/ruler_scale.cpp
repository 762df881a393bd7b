/*
 * Paints one ruler's graduation onto a DrawingSurface. It draws three-pixel grey bands on both
 * long edges with a white face between them, then ticks and numbers for millimetres first..last,
 * then a one-pixel line along the bottom or right edge. Positions are in drawing units and start
 * at 0 for the first millimetre, each one advancing trunc(zoom * 100). The unit switches to pixels
 * only around each drawText and then goes back, so the rest of the drawing stays in drawing units.
 */
#include "canvas/ruler_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "canvas/canvas_coordinates.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

constexpr double kSlack = 1e-7;
constexpr Colour kBandColour = 0x00C8D0D4;  // RGB(212, 208, 200)
constexpr Colour kFaceColour = 0xFFFFFF;

// The absolute value lets negative millimetres match too. Example: fmod(-20, 10) is -0, so -20
// counts as divisible by 10.
bool divisible(double value, double by) { return std::abs(std::fmod(value, by)) <= kSlack; }

}  // namespace

void paintRulerScale(DrawingSurface& board, bool horizontal, float zoom, int32_t first, int32_t last,
                     int32_t units) {
    board.setUnit(SurfaceUnit::DrawingUnit);
    board.setDrawMode(kDrawModeCopy);
    board.setPenStyle(kPenSolid);
    board.setPenColour(0);
    const int32_t step = truncUnits(static_cast<double>(zoom) * 100.0);
    // These give the ruler's full size in drawing units, taken from its pixel size.
    const int32_t w = board.fromPixelsX(board.pixelWidth()), h = board.fromPixelsY(board.pixelHeight());
    const int32_t px3x = board.fromPixelsX(3), px3y = board.fromPixelsY(3);
    board.clear();
    board.setBrushKind(kBrushSolid);
    if (horizontal) {
        board.setBrushColour(kBandColour);
        board.fillRectangle(0, 0, w, px3y);
        board.setBrushColour(kFaceColour);
        board.fillRectangle(0, px3y, w, h - px3y);
        board.setBrushColour(kBandColour);
        board.fillRectangle(0, h - px3y, w, h);
    } else {
        board.setBrushColour(kBandColour);
        board.fillRectangle(0, 0, px3x, h);
        board.setBrushColour(kFaceColour);
        board.fillRectangle(px3x, 0, w - px3x, h);
        board.setBrushColour(kBandColour);
        board.fillRectangle(w - px3x, 0, w, h);
    }
    SurfaceFont font;
    font.face = "Arial";
    font.sizePoints = 8;
    font.escapement = horizontal ? 0 : -4500;
    board.setFont(font);
    // Fine graduation starts at 100 % zoom, allowing for the slack.
    const bool fine = zoom - 1.0f >= -kSlack;
    // Only the graduation that fits on the ruler is drawn: a range from
    // damaged settings (or a zoom that gives no step) cannot stall the paint.
    const int64_t length = std::max<int64_t>(horizontal ? w : h, 0);
    // Example: a length of 5000 with a step of 100 allows 52 marks, so the loop ends at first + 51
    // or at last if that comes sooner. A step of 0 draws only the first mark.
    const int64_t marks = step > 0 ? length / step + 2 : 1;
    const int64_t end = std::min<int64_t>(last, static_cast<int64_t>(first) + marks - 1);
    int32_t pos = 0;
    for (int64_t i = first; i <= end; ++i) {
        int32_t tick = 0;  // where the tick starts, from the ruler's outer edge
        bool label = false;
        // A tick runs from its start to 760 units, so a smaller start makes a longer tick: 210
        // gives 550 units, 410 gives 350 and 510 gives 250. Below 100 % zoom, millimetres that are
        // not multiples of 10 get no tick.
        if (fine ? divisible(i, 10) : divisible(i, 100)) {
            tick = 210;
            label = true;
        } else if (fine ? divisible(i, 5) : divisible(i, 50)) {
            tick = 410;
        } else if (fine || divisible(i, 10)) {
            tick = 510;
        }
        if (tick != 0) {
            if (horizontal) {
                board.drawLine(pos, tick, pos, 760);
            } else {
                board.drawLine(tick, pos, 760, pos);
            }
        }
        if (label) {
            // Example: millimetre 30 prints as 30 with units 1 and as 3 otherwise.
            const std::string text = formatNumber(units == 1 ? static_cast<double>(i) : i / 10.0);
            // An upright number is turned a quarter clockwise: its glyphs lie to
            // the left of its anchor, so the anchor stays inside the ruler.
            const int tx = horizontal ? board.toPixelsX(pos + 100)
                                      : std::min(board.toPixelsX(610), board.pixelWidth() - 2);
            const int ty = horizontal ? board.toPixelsY(60) : board.toPixelsY(pos + 100);
            board.setUnit(SurfaceUnit::Pixels);
            board.drawText(tx, ty, text);
            board.setUnit(SurfaceUnit::DrawingUnit);
        }
        // The truncation happens at each step, from the previous truncated position.
        pos = truncUnits(static_cast<double>(pos) + step);
    }
    const int32_t px1x = board.fromPixelsX(1), px1y = board.fromPixelsY(1);
    if (horizontal) {
        board.drawLine(0, h - px1y, w, h - px1y);
    } else {
        board.drawLine(w - px1x, 0, w - px1x, h);
    }
}

}  // namespace pelvanto
