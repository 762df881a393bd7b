#include "barcode/australia_post.h"

namespace pelvanto {

Symbol buildAusPost4State(const BarcodeObject&) { return {}; }

void drawAusPost4State(DrawingSurface&, const BarcodeObject&, int32_t, int32_t, int32_t, int32_t) {}

}  // namespace pelvanto
