// The canvas after the designer's delete, which names what it erased and
// leaves the design board to match every other object by place: the same
// pixels as the label drawn afresh, whichever objects went.
#include <QImage>
#include <set>
#include <utility>

#include "canvas_test_support.h"
#include "render/drawn_board.h"
#include "surface/painter_surface.h"

namespace pelvanto::test {
namespace {

class CanvasDelete : public CanvasFixture {
  protected:
    // The label as a board of its own draws it whole, at the canvas's
    // scroll positions and zoom.
    QImage wholeDrawing() {
        DesignView& view = designView();
        const float zoom = view.zoom();
        DrawnBoard fresh;
        DrawingSurface& model = canvas->backBuffer();
        auto& drawn = static_cast<PainterSurface&>(
            fresh.update(model, model.pixelWidth(), model.pixelHeight(), doc(), program().systemSettings,
                         view.scrollX(), view.scrollY(), zoom, zoom, zoom));
        return drawn.image().convertToFormat(QImage::Format_RGB32);
    }
    QImage shownBoard() {
        return static_cast<PainterSurface&>(canvas->backBuffer())
            .image()
            .convertToFormat(QImage::Format_RGB32);
    }
    // What the visible canvas shows: the board and the selection marks.
    QImage shownCanvas() {
        return static_cast<PainterSurface&>(canvas->canvasBoard())
            .image()
            .convertToFormat(QImage::Format_RGB32);
    }
};

// The marks after a delete are those of what stays selected: none after the
// whole selection went, a locked object's where it stays.
TEST_F(CanvasDelete, MarksOnlyWhatStaysSelected) {
    for (const bool lockOne : {false, true}) {
        SetUp();
        for (int i = 0; i < 3; ++i) drawWithTool(5, at(8 + 20 * i, 8), at(22 + 20 * i, 24));
        auto& rectangles = doc().rectangles;
        ASSERT_EQ(rectangles.size(), 3u);
        for (auto& r : rectangles) r.selected = true;
        rectangles[2].locked = lockOne;
        program().objectSelected = 1;
        redrawDesignCanvas();
        ASSERT_NE(shownCanvas(), shownBoard()) << "the selection shows no marks";
        controller().deleteSelection();
        ASSERT_EQ(rectangles.size(), lockOne ? 1u : 0u);
        if (!lockOne) {
            EXPECT_EQ(shownCanvas(), shownBoard()) << "marks stayed after the whole selection went";
        } else {
            EXPECT_TRUE(rectangles[0].selected);
            const QImage withMarks = shownCanvas();
            EXPECT_NE(withMarks, shownBoard()) << "the locked object that stays selected lost its marks";
            // The same marks as a repaint from scratch gives it.
            redrawDesignCanvas();
            EXPECT_EQ(withMarks, shownCanvas());
        }
        TearDown();
    }
}

TEST_F(CanvasDelete, LeavesTheCanvasAsAFreshDrawing) {
    // (tool, place in its list) of the objects to select before the delete.
    using Places = std::set<std::pair<int32_t, std::size_t>>;
    constexpr int32_t R = ObjectType::Rectangle, C = ObjectType::Circle, L = ObjectType::Line;
    struct Case {
        const char* name;
        Places places;
    };
    const Case cases[] = {
        {"the first object", {{R, 0}}},
        {"an object in the middle", {{R, 2}}},
        {"the last rectangle", {{R, 4}}},
        {"the last object drawn", {{C, 1}}},
        {"several, of three kinds", {{R, 1}, {R, 3}, {C, 0}, {L, 0}}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Overlapping rectangles, circles and a line, in turns.
        for (int i = 0; i < 5; ++i) {
            drawWithTool(5, at(8 + 6 * i, 8), at(22 + 6 * i, 24));
            if (i == 1) drawWithTool(2, at(6, 16), at(60, 16));
            if (i % 2 == 1) drawWithTool(4, at(12 + 6 * i, 12), at(24 + 6 * i, 28));
        }
        forEachObjectList(doc(), [&](auto& list) {
            using T = typename std::decay_t<decltype(list)>::value_type;
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i].selected = c.places.count({T::kTypeCode, i}) > 0;
        });
        program().objectSelected = 1;
        const int32_t layers = doc().page.layerCount;
        // The board up to date before the delete (drawing with a tool
        // leaves the repaint to the next paint).
        redrawDesignCanvas();
        controller().deleteSelection();
        EXPECT_EQ(doc().page.layerCount, layers - static_cast<int32_t>(c.places.size())) << c.name;
        EXPECT_EQ(shownBoard(), wholeDrawing()) << c.name;
        // Undone, every object is back where it was.
        stepUndoHistory(-1);
        EXPECT_EQ(shownBoard(), wholeDrawing()) << c.name << ", undone";
        TearDown();
    }
}

}  // namespace
}  // namespace pelvanto::test
