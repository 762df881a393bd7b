/*
 * Works out where the label's outline goes on the preview board and draws it. shapePreviewBox
 * turns the width and height texts into hundredths of a millimetre, shrinks both sides by the same
 * factor until they fit the board, and centres the result. drawLabelShapePreview clears the board,
 * sets a black pen and a white brush, and draws the outline in that box. When no box can be made,
 * the board is left just cleared.
 */
#include "setup/label_page_rules.h"

#include <cmath>

#include "core/object_types.h"
#include "platform/numbers.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

constexpr SurfaceColour kBoardBackground = 0xE2EDEF;  // RGB(239, 237, 226)
constexpr SurfaceColour kOutlineBlack = 0x000000;
constexpr SurfaceColour kLabelWhite = 0xFFFFFF;

}  // namespace

std::optional<ShapePreviewBox> shapePreviewBox(float boardWidth, float boardHeight, const std::string& width,
                                               const std::string& height) {
    float w = static_cast<float>(textToNumber(width) * 100);
    float h = static_cast<float>(textToNumber(height) * 100);
    // An infinite side would never shrink to fit; every finite one does
    // within a few thousand steps.
    if (!std::isfinite(w) || !std::isfinite(h) || !(boardWidth > 0) || !(boardHeight > 0))
        return std::nullopt;
    // A label smaller than the board is never enlarged. Example: 90 × 55 mm is 9000 × 5500; on a
    // 4000 × 3000 board it takes 16 steps (factor about 0.440) to reach about 3961 × 2421.
    while (w > boardWidth || h > boardHeight) {
        w *= 0.95f;
        h *= 0.95f;
    }
    // Continuing the example: left = (4000 − 3961) / 2 ≈ 19 and top = (3000 − 2421) / 2 ≈ 289
    // after truncation.
    const float left = (boardWidth - w) / 2;
    const float top = (boardHeight - h) / 2;
    return ShapePreviewBox{static_cast<int>(left), static_cast<int>(top), static_cast<int>(w + left),
                           static_cast<int>(h + top)};
}

void drawLabelShapePreview(DrawingSurface& board, int shape, const std::string& width,
                           const std::string& height, int32_t cornerSize) {
    board.setUnit(SurfaceUnit::DrawingUnit);
    board.setBackgroundColour(kBoardBackground);
    board.clear();
    board.setPenStyle(kPenSolid);
    board.setPenWidth(1);
    board.setPenColour(kOutlineBlack);
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(kLabelWhite);
    const auto box =
        shapePreviewBox(static_cast<float>(board.fromPixelsX(board.pixelWidth())),
                        static_cast<float>(board.fromPixelsY(board.pixelHeight())), width, height);
    if (!box) return;
    const auto [left, top, right, bottom] = *box;
    // The midpoints give the diamond's four corners, one at the middle of each side of the box.
    const int midX = left + (right - left) / 2;
    const int midY = top + (bottom - top) / 2;
    switch (shape) {
        case LabelShape::Ellipse:
            board.drawEllipse(left, top, right, bottom);
            break;
        case LabelShape::Diamond:
            board.drawPolygon({{left, midY}, {midX, bottom}, {right, midY}, {midX, top}});
            break;
        case LabelShape::RoundedRectangle:
            board.drawRoundRectangle(left, top, right, bottom, cornerSize, cornerSize);
            break;
        // Any other shape number, including 0, draws a plain rectangle.
        default:
            board.drawRectangle(left, top, right, bottom);
    }
}

}  // namespace pelvanto
