// The preview's page-header object: drawn on the label board, then its box
// copied onto the sheet board so that the alignment puts it at the anchor.
#include <gtest/gtest.h>

#include "core/program.h"
#include "core/records.h"
#include "data/source_connection.h"
#include "print/print_sheet.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

bool dark(PainterSurface& board, int xPixels, int yPixels) {
    return qGray(board.image().pixel(xPixels, yPixels)) < 128;
}

TEST(PreviewHeaderObject, RightAlignedBoxEndsAtTheAnchor) {
    resetProgram();
    LabelDocument doc;
    doc.page.layerCount = 1;
    doc.printLayout.header.alignment = 2;
    FilledRectangleObject fill;
    fill.layer = 1;
    fill.x1 = 2;
    fill.y1 = 2;
    fill.x2 = 42;  // 40 × 10 mm
    fill.y2 = 12;
    fill.width = 40;
    fill.height = 10;
    fill.outputFlag = false;  // the header's object is shown all the same
    doc.filledRectangles.push_back(fill);
    PainterSurface label(400, 200, 96, 96);
    PainterSurface sheet(800, 400, 96, 96);
    label.clear();
    sheet.clear();
    SourceConnection db;
    // Anchor at 100 mm, 20 mm: the 4000 × 1000 unit box ends at x = 100 mm.
    previewDrawHeaderObject(1, 1, label, sheet, doc, 0, 0, 1.0f, 0, 0, 1, 10000.0f, 2000.0f, db);
    auto px = [](double mm) { return static_cast<int>(mm / 25.4 * 96); };
    EXPECT_TRUE(dark(sheet, px(61), px(25)));
    EXPECT_TRUE(dark(sheet, px(99), px(25)));
    EXPECT_FALSE(dark(sheet, px(101), px(25)));
    EXPECT_FALSE(dark(sheet, px(59), px(25)));
    EXPECT_FALSE(dark(sheet, px(80), px(18)));  // its top edge at the anchor

    // Nothing on the chosen layer: an empty box, nothing copied.
    PainterSurface empty(800, 400, 96, 96);
    empty.clear();
    previewDrawHeaderObject(2, 2, label, empty, doc, 0, 0, 1.0f, 0, 0, 1, 10000.0f, 2000.0f, db);
    EXPECT_FALSE(dark(empty, px(80), px(25)));
}

}  // namespace
}  // namespace pelvanto
