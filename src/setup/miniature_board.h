#pragma once
// The ground of the small pictures the set-up windows draw beside their
// controls (the page number's sheet, the label's shape): a beige board in
// hundredths of a millimetre with a thin solid pen.
namespace pelvanto {

class DrawingSurface;

// The board's size in hundredths of a millimetre.
struct MiniatureExtent {
    float width = 0, height = 0;
};

// Switches the board to hundredths of a millimetre, clears it to the beige
// ground and sets a solid pen one unit wide; the board's size in that unit.
MiniatureExtent clearMiniatureBoard(DrawingSurface& board);

}  // namespace pelvanto
