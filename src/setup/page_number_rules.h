#pragma once
// The rules of the page number window that need no widgets: which objects
// a data mark may name, and the miniature sheet that shows where on a page
// the number goes.
#include <string>
#include <vector>

namespace pelvanto {

class DrawingSurface;
struct LabelDocument;

// The list texts ("name" or "name(alias)") of the barcodes, paragraphs,
// texts and pictures, from the highest layer down: the kinds that hold data.
std::vector<std::string> markObjectTexts(const LabelDocument& document);

// The entry whose text is `markObject` exactly; -1 when none has it.
int markObjectIndex(const std::vector<std::string>& texts, const std::string& markObject);

// Clears the board and draws, in hundredths of a millimetre, a sheet of two
// columns by four rows of labels in light grey and a blue block where the
// number stands (alignment 0 left, 1 centre, 2 right; position 0 bottom,
// 1 top). The board's size gives the sheet's proportions.
void drawPageNumberPreview(DrawingSurface& board, int alignment, int position);

}  // namespace pelvanto
