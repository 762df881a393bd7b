#pragma once
// The multi-label wizard's schematic sheet: the paper fitted into the board
// and a numbered box for every listed label, placed by the same placement as
// the printed sheet, scaled to the board. It reads no file: the boxes come
// from the sizes kept with the list.
#include "setup/multi_label_wizard_form.h"

namespace pelvanto {

class DrawingSurface;

// Clears the board and draws the sheet; a paper without a usable size
// leaves the board cleared.
void drawMultiLabelPreview(DrawingSurface& board, const MultiLabelWizardForm& form);

}  // namespace pelvanto
