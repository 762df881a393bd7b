// The colour toolbar's three swatches applied to the current object: the
// pattern colour (a text's or paragraph's text colour), the line colour and
// the fill colour of the current kind, in its default record and in the
// current object; then a repaint (unless the record is hidden) and one undo
// step. A kind without that colour field, or a locked record, changes nothing.
#pragma once

#include <cstdint>

#include "core/object_types.h"

namespace pelvanto {

void applyPatternColour(int32_t typeCode, Colour colour);
void applyLineColour(int32_t typeCode, Colour colour);
void applyFillColour(int32_t typeCode, Colour colour);

// The colour window from the initial colour, with 16 random custom colours;
// -1 when the user cancels.
int64_t chooseColour(Colour initial);

}  // namespace pelvanto
