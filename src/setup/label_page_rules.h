#pragma once
// The label page window's rules that need no widgets: the box in which the
// label's shape is previewed, and its drawing.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

class DrawingSurface;

struct ShapePreviewBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const ShapePreviewBox&, const ShapePreviewBox&) = default;
};

// The label of `width` × `height` millimetres (number texts) centred on a
// board of boardWidth × boardHeight hundredths of a millimetre, shrunk in
// steps of 5 % until both sides fit. None for a size no 32-bit float holds
// or a board of no extent: there is nothing sensible to draw.
std::optional<ShapePreviewBox> shapePreviewBox(float boardWidth, float boardHeight, const std::string& width,
                                               const std::string& height);

// Clears the board and draws the label's outline by `shape` (LabelShape:
// 1 ellipse, 2 diamond, 3 rounded rectangle with corners `cornerSize`
// hundredths of a millimetre wide and high, unscaled; else a rectangle) in
// black on white.
void drawLabelShapePreview(DrawingSurface& board, int shape, const std::string& width,
                           const std::string& height, int32_t cornerSize);

}  // namespace pelvanto
