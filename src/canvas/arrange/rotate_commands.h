// The format toolbar's quarter turns of the current barcode or text: the
// box turns about its centre in the kind's default record and in the current
// object only, never in the rest of a multiple selection.
#pragma once

#include <cstdint>

namespace pelvanto {

// Turns the default record of the kind (barcode or text) and the current
// object to the angle; nothing when the record is locked or already there.
// Repaints unless the record is hidden and records one undo step. True when
// something turned.
bool rotateCurrentBarcodeTo(int32_t angle);
bool rotateCurrentTextTo(int32_t angle);

// The command: with an object selected and a barcode or text current, the
// turn; true when the property panel should show the record again (also
// when nothing turned).
bool rotateCurrentObject(int32_t typeCode, int32_t angle);

}  // namespace pelvanto
