/*
 * Holds the page number window's logic that needs no widgets: the data-mark object list, a lookup
 * in it, and the miniature page preview. The object list reuses headerObjectChoices and keeps only
 * barcode, paragraph, text and picture entries, so it has the header list's order and text format.
 * The preview draws in drawing units onto any DrawingSurface.
 */
#include "setup/page_number_rules.h"

#include <algorithm>

#include "core/document_records.h"
#include "core/object_types.h"
#include "setup/page_header_rules.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

constexpr SurfaceColour kBoardBackground = 0xE2EDEF;  // RGB(239, 237, 226)
constexpr SurfaceColour kLabelOutline = 0xE3E3E3;
constexpr SurfaceColour kMarkBlue = 0xFF0000;  // 0x00BBGGRR

bool holdsData(int32_t typeCode) {
    return typeCode == ObjectType::Barcode || typeCode == ObjectType::Paragraph ||
           typeCode == ObjectType::Text || typeCode == ObjectType::Picture;
}

}  // namespace

std::vector<std::string> markObjectTexts(const LabelDocument& document) {
    std::vector<std::string> texts;
    // The header's list has the same order; its closing page entry is no object.
    for (const HeaderObjectChoice& c : headerObjectChoices(document, {}))
        if (holdsData(c.typeCode)) texts.push_back(c.text);
    return texts;
}

int markObjectIndex(const std::vector<std::string>& texts, const std::string& markObject) {
    // Matches the full list text, alias included; when texts repeat, the first one wins.
    const auto it = std::find(texts.begin(), texts.end(), markObject);
    return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

void drawPageNumberPreview(DrawingSurface& board, int alignment, int position) {
    board.setUnit(SurfaceUnit::DrawingUnit);
    board.setBackgroundColour(kBoardBackground);
    board.clear();
    // The board's pixel size, converted to drawing units, sets the scale of the whole layout.
    const float W = static_cast<float>(board.fromPixelsX(board.pixelWidth()));
    const float H = static_cast<float>(board.fromPixelsY(board.pixelHeight()));
    board.setPenStyle(kPenSolid);
    board.setPenWidth(1);
    board.setPenColour(kLabelOutline);
    board.setBrushKind(kBrushNone);
    // 400 + cw + 50 + cw + 400 = W and 400 + 4·ch + 3·50 + 400 = H. For a board of 2850 × 4950
    // units, each label is 1000 × 1000.
    const float cw = (W - 850) / 2;
    const float ch = (H - 950) / 4;
    float y = 400, right = 0, bottom = 0;
    for (int row = 0; row < 4; ++row) {
        bottom = y + ch;
        float x = 400;
        for (int column = 0; column < 2; ++column) {
            right = x + cw;
            board.drawRectangle(static_cast<int>(x), static_cast<int>(y), static_cast<int>(right),
                                static_cast<int>(bottom));
            x = right + 50;
        }
        y = bottom + 50;
    }
    // After the loops, right is the last column's right edge. For W 2850 the 200-wide mark starts
    // at 400 for left, 1325 for centre (centred on 1425) and 2250 for right, ending at that edge.
    // Any alignment other than 0 or 1 draws as right.
    const int markX = alignment == 0   ? 400
                      : alignment == 1 ? static_cast<int>(W / 2 - 100)
                                       : static_cast<int>(right - 200);
    // Position 0 puts the mark 100 below the last row, and any other value puts it at 180, inside
    // the 400 top margin. For H 4950 the last row ends at 4550, so the mark spans 4650 to 4770.
    const int markY = position == 0 ? static_cast<int>(bottom + 100) : 180;
    board.setBrushKind(kBrushSolid);
    board.setBrushColour(kMarkBlue);
    board.drawRectangle(markX, markY, markX + 200, markY + 120);
}

}  // namespace pelvanto
