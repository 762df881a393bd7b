#pragma once
// The print preview without its window: loading the preview's copy of the
// document and its own print settings (the same preparation as a print run),
// and composing one sheet on a board through the print run's sheet walk,
// scaled by the zoom and shifted by the scroll position.
#include <array>
#include <cstdint>
#include <string>

#include "print/print_settings.h"
#include "setup/preview_rules.h"

namespace pelvanto {

class DrawingSurface;
class SourceConnection;

struct PreviewLoad {
    PrintRunSettings settings;
    int32_t records = 0;
    int64_t perSheet = 0;  // rows × labels per row (0 when either is 0)
    int64_t pages = 0;
    std::array<std::string, 4> statusTexts;  // label count, paper, label, database
};

// Copies the current document into previewDocument, moves it to the origin,
// counts its records, reads the "PrintSetting" keys, reconnects its data
// sources and fits the sheet when the label asks for automatic rows.
PreviewLoad loadPreview(SourceConnection& database);

// The paper size of previewDocument in hundredths of a millimetre, swapped
// when the paper is turned.
void previewPaperSize(const PreviewLoad& load, int32_t& paperW, int32_t& paperH);

struct PreviewView {
    double zoomPct = 100;
    int32_t hPos = 0, vPos = 0;  // scroll positions, whole millimetres
    int64_t page = 1;
};

// Composes the sheet of `view.page` on `sheetBoard` (already sized like the
// visible board; drawing unit hundredths of a millimetre): the grey surround,
// the paper, the page header, every label cell with the data of its number,
// its outline or cut marks, and the page number. `labelBoard` is the scratch
// board each label is composed on. Returns the geometry used.
PreviewGeometry renderPreviewSheet(DrawingSurface& sheetBoard, DrawingSurface& labelBoard,
                                   SourceConnection& database, const PreviewLoad& load,
                                   const PreviewView& view);

}  // namespace pelvanto
