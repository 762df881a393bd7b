#pragma once
// Putting a label document into a known state. Every flow that starts a
// label clears first, then gives new-label values, then adds its own.
#include "core/document_records.h"

namespace pelvanto {

// Empties the fourteen object lists; leaves currentType, info, printLayout
// and page as they are.
void clearLabelDocument(LabelDocument& document);

// Gives the document's own records the values of a new label: the new-label
// and design-area keys of the settings file (defaults when missing) and the
// built-in page header and page number settings. Leaves the object lists and
// the reserved fields alone. The work name is "新标签" (translated) followed
// by the number of undo snapshots + 1.
void initNewLabelDocument(LabelDocument& document);

// Rows of labels per sheet: paper height / label height, truncated toward
// zero; 0 when the label height is not above zero (nothing fits).
int32_t rowsPerSheet(const std::string& paperHeight, const std::string& labelHeight);

}  // namespace pelvanto
