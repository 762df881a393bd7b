/*
 * Builds the device-free data behind fills: the 8 x 8 one-bit cells of the 54 hatch patterns, and
 * the start and end fractions of the eight gradient directions. Most cells come from a predicate
 * over pixel coordinates through cellOf. The percentage fills come from ordered-dither thresholds
 * through percent, and the rest from eight literal rows through rows. hatchCell and gradientLine
 * depend only on their argument and keep no state, so callers may rebuild or cache their results.
 */
#include "surface/fill_patterns.h"

#include <functional>

namespace pelvanto {

namespace {

// Builds a cell from a predicate over (x, y).
HatchCell cellOf(const std::function<bool(int, int)>& on) {
    // Value-initialised, so every bit starts clear and only the pixels the predicate accepts are
    // set.
    HatchCell cell{};
    for (int y = 0; y < 8; ++y) {
        std::uint8_t row = 0;
        for (int x = 0; x < 8; ++x) {
            // Bit 7 is the leftmost pixel: x = 0 sets 0x80, x = 2 sets 0x20, x = 7 sets 0x01.
            if (on(x, y)) row |= static_cast<std::uint8_t>(0x80u >> x);
        }
        cell[static_cast<std::size_t>(y)] = row;
    }
    return cell;
}

// The result is always in 0..m-1 for positive m, unlike %, which keeps the sign of a: -3 % 8 is -3
// but mod(-3, 8) is 5. The x - y diagonals need this.
int mod(int a, int m) { return ((a % m) + m) % m; }

// Ordered-dither thresholds, so the percentage patterns spread evenly.
constexpr int kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

HatchCell percent(int p) {
    // Rounds p% of the 64 pixels to a count: p = 25 gives (1600 + 50) / 100 = 16, and p = 5 gives
    // 3. Each threshold 0..63 appears once in kBayer, so exactly that many pixels are set.
    const int threshold = (p * 64 + 50) / 100;
    return cellOf([threshold](int x, int y) { return kBayer[y][x] < threshold; });
}

// Literal rows are returned unchanged, with row 0 at the top and bit 7 leftmost.
HatchCell rows(std::array<std::uint8_t, 8> r) { return r; }

}  // namespace

HatchCell hatchCell(int item) {
    switch (item) {
        case 1:
            // Inside one cell only x + y = 7 qualifies, giving (7,0), (6,1) ... (0,7), one pixel
            // per row.
            return cellOf([](int x, int y) { return mod(x + y, 8) == 7; });  // right diagonal /
        case 2:
            // This is the same predicate as item 50, so both items give the same cell.
            return cellOf([](int x, int y) { return x == 0 || y == 0; });  // straight cross
        case 3:
            return cellOf([](int x, int y) { return x == y || x + y == 7; });  // diagonal cross
        case 4:
            return cellOf([](int x, int y) { return x == y; });  // left diagonal
        case 5:
            return cellOf([](int, int y) { return y == 0; });  // horizontal
        case 6:
            return cellOf([](int x, int) { return x == 0; });  // vertical
        case 7:
            return percent(5);
        case 8:
            return percent(10);
        case 9:
            return percent(20);
        case 10:
            return percent(25);
        case 11:
            return percent(30);
        case 12:
            return percent(40);
        case 13:
            return percent(50);
        case 14:
            return percent(60);
        case 15:
            return percent(70);
        case 16:
            return percent(75);
        case 17:
            return percent(80);
        case 18:
            return percent(90);
        case 19:
            return cellOf([](int x, int y) { return mod(x + y, 4) == 3; });  // light upward
        case 20:
            return cellOf([](int x, int y) { return mod(x - y, 4) == 0; });  // light downward
        case 21:
            // Half of each row is set where (x + y) mod 4 is 2 or 3, giving two-pixel diagonals
            // against the one-pixel lines of item 19.
            return cellOf([](int x, int y) { return mod(x + y, 4) >= 2; });  // dark upward
        case 22:
            return cellOf([](int x, int y) { return mod(x - y, 4) <= 1; });  // dark downward
        case 23:
            return cellOf([](int x, int y) { return mod(x + y, 8) >= 5; });  // wide upward
        case 24:
            return cellOf([](int x, int y) { return mod(x - y, 8) <= 2; });  // wide downward
        case 25:
            return cellOf([](int x, int) { return x % 4 == 0; });  // light vertical
        case 26:
            return cellOf([](int, int y) { return y % 4 == 0; });  // light horizontal
        case 27:
            return cellOf([](int x, int) { return x % 2 == 0; });  // narrow vertical
        case 28:
            return cellOf([](int, int y) { return y % 2 == 0; });  // narrow horizontal
        case 29:
            return cellOf([](int x, int) { return x % 4 <= 1; });  // dark vertical
        case 30:
            return cellOf([](int, int y) { return y % 4 <= 1; });  // dark horizontal
        case 31:
            // Keeps item 19's diagonals only in rows 0..3, so each tile shows dashes followed by a
            // four-row gap.
            return cellOf([](int x, int y) { return mod(x + y, 4) == 3 && y % 8 < 4; });  // dashed upward
        case 32:
            return cellOf([](int x, int y) { return mod(x - y, 4) == 0 && y % 8 < 4; });  // dashed downward
        case 33:
            // Sets a half-row at the top left and another in row 4 on the right, offset by half a
            // cell.
            return cellOf([](int x, int y) { return (y == 0 && x < 4) || (y == 4 && x >= 4); });
        case 34:
            return cellOf([](int x, int y) { return (x == 0 && y < 4) || (x == 4 && y >= 4); });
        case 35:
            return rows({0x80, 0x10, 0x02, 0x20, 0x01, 0x08, 0x40, 0x04});  // small confetti
        case 36:
            return rows({0xc0, 0xc6, 0x18, 0x18, 0x03, 0x63, 0x60, 0x0c});  // large confetti
        case 37:
            return rows({0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18});  // zigzag
        case 38:
            return rows({0x00, 0x18, 0xa4, 0x03, 0x00, 0x18, 0xa4, 0x03});  // wave
        case 39:
            return rows({0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81});  // diagonal brick
        case 40:
            return rows({0xff, 0x80, 0x80, 0x80, 0xff, 0x08, 0x08, 0x08});  // horizontal brick
        case 41:
            return rows({0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51});  // weave
        case 42:
            return rows({0xaa, 0x55, 0xaa, 0x55, 0xf0, 0xf0, 0xf0, 0xf0});  // plaid
        case 43:
            return rows({0x80, 0x40, 0x80, 0x00, 0x08, 0x04, 0x08, 0x00});  // divot
        case 44:
            return rows({0xaa, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00});  // dotted grid
        case 45:
            return rows({0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00});  // dotted diamond
        case 46:
            return rows({0x03, 0x0c, 0x30, 0xc0, 0x30, 0x0c, 0x03, 0x00});  // shingle
        case 47:
            return rows({0xff, 0x66, 0xff, 0x99, 0xff, 0x66, 0xff, 0x99});  // trellis
        case 48:
            return rows({0x3c, 0x42, 0x99, 0xbd, 0xbd, 0x99, 0x42, 0x3c});  // sphere
        case 49:
            return cellOf([](int x, int y) { return x % 4 == 0 || y % 4 == 0; });  // small grid
        case 50:
            return cellOf([](int x, int y) { return x == 0 || y == 0; });  // large grid
        case 51:
            return cellOf([](int x, int y) { return (x + y) % 2 == 0; });  // small checker board
        case 52:
            // Makes alternating 4 x 4 blocks: x / 4 and y / 4 are each 0 or 1.
            return cellOf([](int x, int y) { return ((x / 4) + (y / 4)) % 2 == 0; });  // large checker board
        case 53:
            return rows({0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81});  // outlined diamond
        case 54:
            return rows({0x10, 0x38, 0x7c, 0xfe, 0x7c, 0x38, 0x10, 0x00});  // solid diamond
        default:
            // A cell with no set bits draws no hatch colour; only a background that is a colour
            // shows.
            return HatchCell{};
    }
}

std::array<double, 4> gradientLine(int direction) {
    // Directions 5..8 reverse 1..4: 1 runs top to bottom and 5 bottom to top, 2 and 6 run
    // horizontally, 3 and 7 along the falling diagonal, and 4 and 8 along the rising one.
    switch (direction) {
        case 1:
            return {0, 0, 0, 1};
        case 2:
            return {0, 0, 1, 0};
        case 3:
            return {0, 0, 1, 1};
        case 4:
            return {1, 0, 0, 1};
        case 5:
            return {0, 1, 0, 0};
        case 6:
            return {1, 0, 0, 0};
        case 7:
            return {1, 1, 0, 0};
        case 8:
            return {0, 1, 1, 0};
        default:
            // Same line as direction 2, left to right.
            return {0, 0, 1, 0};
    }
}

}  // namespace pelvanto
