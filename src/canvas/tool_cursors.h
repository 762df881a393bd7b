// The drawing tools' pointer pictures, drawn for this program: a small cross
// near the top-left corner with a sketch of the kind below and to the right
// of it. The hot spot is the picture's top-left pixel.
#pragma once

#include <QCursor>
#include <cstdint>

namespace pelvanto {

// The pointer of a tool's kind (10010000 ... 10120000); the arrow otherwise.
QCursor toolCursor(int32_t tool);

}  // namespace pelvanto
