// The undo history keeps what undo can reach and no more: the undo depth and
// the newest snapshot, or with no depth what fits its memory budget. Every
// step kept undoes and redoes to the very document it recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/new_document.h"
#include "core/undo_history.h"
#include "core_fixture.h"

namespace pelvanto::test {
namespace {

class UndoBounds : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        initNewLabelDocument(p().currentDocument);
    }
    // A label of `count` rectangles, the first a polygon of `points` floats.
    void makeLabel(int count, std::size_t points) {
        LabelDocument& d = p().currentDocument;
        PolygonObject polygon;
        polygon.points.assign(points, 1.0f);
        polygon.layer = polygon.sequenceNumber = 1;
        d.polygons.push_back(polygon);
        for (int i = 0; i < count; ++i) {
            RectangleObject r;
            r.x1 = static_cast<float>(i);
            r.layer = r.sequenceNumber = i + 2;
            d.rectangles.push_back(r);
        }
        d.page.layerCount = count + 1;
        restartUndoHistory();
    }
    // One nudge of the polygon, recorded; the document after it is kept.
    void nudge() {
        PolygonObject& polygon = p().currentDocument.polygons[0];
        polygon.x1 += 1;
        polygon.points[0] += 1;
        pushUndoSnapshot();
    }
};

TEST_F(UndoBounds, TheDepthKeepsItsStepsAndUndoAndRedoStayWhole) {
    p().systemSettings.ondotim = 10;
    makeLabel(2000, 16);
    std::vector<LabelDocument> after;  // the document after each of the last nudges
    for (int i = 0; i < 1500; ++i) {
        nudge();
        if (i >= 1500 - 11) after.push_back(p().currentDocument);
        ASSERT_LE(p().undoHistory.kept(), 11u) << "after nudge " << i + 1;
    }
    // Positions count every snapshot recorded: the newest is the 1,501st.
    EXPECT_EQ(p().undoHistory.kept(), 11u);
    EXPECT_EQ(p().undoHistory.size(), 1501u);
    EXPECT_EQ(p().undoPosition, 1501);
    // Ten steps back, each the document of one nudge before; then no further.
    for (int back = 1; back <= 10; ++back) {
        stepUndoHistory(-1);
        ASSERT_EQ(p().currentDocument, after[after.size() - 1 - back]) << back << " back";
    }
    EXPECT_FALSE(p().commands.undoButton);
    EXPECT_EQ(p().undoPosition, 1491);
    const LabelDocument oldest = p().currentDocument;
    stepUndoHistory(-1);
    EXPECT_EQ(p().currentDocument, oldest);
    // And all the way forward again.
    for (int forward = 9; forward >= 0; --forward) {
        stepUndoHistory(+1);
        ASSERT_EQ(p().currentDocument, after[after.size() - 1 - forward]) << forward << " back";
    }
    EXPECT_FALSE(p().commands.redoButton);
    EXPECT_TRUE(p().commands.undoButton);
}

// A nudge of a polygon of a megabyte of points costs a megabyte a step: with
// no depth, the history holds at most its budget beyond its oldest step, and
// every step it kept is whole.
TEST_F(UndoBounds, NoDepthKeepsTheHistoryWithinItsBudget) {
    p().systemSettings.ondotim = 0;
    makeLabel(10, std::size_t{1} << 18);  // 1 MiB of points
    const int nudges = static_cast<int>(kUndoMemoryBudgetBytes >> 20) + 100;
    for (int i = 0; i < nudges; ++i) {
        nudge();
        ASSERT_LE(p().undoHistory.heldBytes(), kUndoMemoryBudgetBytes) << "after nudge " << i + 1;
    }
    const std::size_t kept = p().undoHistory.kept();
    EXPECT_LT(kept, static_cast<std::size_t>(nudges));
    // Each step's cost is counted: the budget is nearly filled, not left empty.
    EXPECT_GT(kept, static_cast<std::size_t>(kUndoMemoryBudgetBytes >> 20) * 9 / 10);
    const LabelDocument newest = p().currentDocument;
    for (std::size_t i = 1; i < kept; ++i) stepUndoHistory(-1);
    EXPECT_EQ(p().undoPosition, nudges + 1 - static_cast<int32_t>(kept - 1));
    EXPECT_EQ(p().currentDocument.polygons[0].x1, newest.polygons[0].x1 - static_cast<float>(kept - 1));
    EXPECT_FALSE(p().commands.undoButton);
    for (std::size_t i = 1; i < kept; ++i) stepUndoHistory(+1);
    EXPECT_EQ(p().currentDocument, newest);
}

}  // namespace
}  // namespace pelvanto::test
