// The position bar's commit: reformatting, the offset in canvas units and
// the move of the one selected object.
#include "mainwindow/position_bar.h"

#include "document_fixture.h"

namespace pelvanto {
namespace {

// The expected offset is the typed value less the remembered one, times the zoom: (12.5 - 10) ×
// 100 = 250, half that at 50 and double at 200. "abc" reads as 0, so it gives (0 - 10) × 100 =
// -1000.
TEST(PositionBar, CommitOffsetsInCanvasUnits) {
    struct Case {
        const char* text;
        const char* tag;
        float zoom;
        const char* shown;
        std::optional<int> offset;
    };
    const Case cases[] = {
        {"12.5", "10.00", 100, "12.50", 250},
        {"12.5", "10.00", 50, "12.50", 125},
        {"12.5", "10.00", 200, "12.50", 500},
        {"abc", "10.00", 100, "0.00", -1000},
        {"10.00", "10.00", 100, "10.00", 0},
        {"12.5", "", 100, "12.50", std::nullopt},  // nothing remembered: only reformatted
        {"10.004", "10", 100, "10.00", 0},
    };
    // The text comes back with two decimals, so 10.004 shows as 10.00 and gives offset 0 against a
    // remembered 10.
    for (const Case& c : cases) {
        const PositionBoxCommit commit = commitPositionBox(c.text, c.tag, 0, 0, c.zoom);
        EXPECT_EQ(commit.text, c.shown) << c.text;
        EXPECT_EQ(commit.offset, c.offset) << c.text << " at " << c.zoom;
    }
    // Origin and scroll cancel out.
    EXPECT_EQ(commitPositionBox("12.5", "10", -30, 7, 100).offset, 250);
}

using PositionBarMove = test::DocumentTest;

// An offset of 250 at zoom 100 moves x1 from 10 to 12.5. The corner, the barcode defaults and the
// modified flag follow the move.
TEST_F(PositionBarMove, MovesTheOneSelectedObjectUnlessLocked) {
    add<BarcodeObject>("b1", 10, 20).selected = true;
    doc().currentType = ObjectType::Barcode;
    program().currentObjectIndex = 1;
    program().objectSelected = 1;
    nudgeSelection(250, 0, 100);
    EXPECT_FLOAT_EQ(doc().barcodes[0].x1, 12.5f);
    ASSERT_TRUE(currentObjectCorner());
    EXPECT_FLOAT_EQ(currentObjectCorner()->x, 12.5f);
    EXPECT_EQ(program().barcodeDefaults.x1, 12.5f);
    EXPECT_EQ(program().documentModified, 1);

    // A locked object keeps its y1, so a vertical nudge of 100 leaves it at 20.
    doc().barcodes[0].locked = true;
    const size_t snapshots = program().undoHistory.size();
    nudgeSelection(0, 100, 100);
    EXPECT_FLOAT_EQ(doc().barcodes[0].y1, 20.0f);
    EXPECT_EQ(program().undoHistory.size(), snapshots + 1);  // a snapshot all the same
}

// Neither a multiple selection nor no selection moves the object, and unlike the locked case
// neither adds an undo snapshot.
TEST_F(PositionBarMove, NothingMovesWithoutASingleSelection) {
    add<BarcodeObject>("b1", 10, 20);
    doc().currentType = ObjectType::Barcode;
    program().currentObjectIndex = 1;
    program().objectSelected = 1;
    program().multipleSelection = true;
    nudgeSelection(250, 0, 100);
    program().multipleSelection = false;
    program().objectSelected = 0;
    nudgeSelection(250, 0, 100);
    EXPECT_FLOAT_EQ(doc().barcodes[0].x1, 10.0f);
    EXPECT_TRUE(program().undoHistory.empty());
}

}  // namespace
}  // namespace pelvanto
