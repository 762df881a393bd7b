// The kept design board after a delete that names what it erased, against
// the same label drawn afresh: the erased objects' parts drawn again, every
// other object matched with the one it was and kept.
#include <QImage>
#include <algorithm>
#include <set>
#include <utility>

#include "core/records.h"
#include "render/drawn_board.h"
#include "render/label_page.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// 80 x 40 mm: overlapping filled rectangles in a row, a circle over every
// third one and a text over every fourth, their layers interleaved (1..N in
// the order they were added), and one rectangle far beyond the board.
LabelDocument overlappingLabel() {
    LabelDocument doc;
    LabelPage& page = doc.page;
    page.labelWidth = "80.00";
    page.labelHeight = "40.00";
    page.labelColour = kWhite;
    page.fillPattern = 1;
    page.showBackground = true;
    int32_t layer = 0;
    auto place = [&](auto& o, float x1, float y1, float x2, float y2) {
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        o.layer = o.sequenceNumber = ++layer;
    };
    for (int i = 0; i < 12; ++i) {
        RectangleObject& r = doc.rectangles.emplace_back();
        place(r, 2.0f + 5 * i, 4, 12.0f + 5 * i, 20);
        r.fillColour = static_cast<SurfaceColour>(0x102030 * (i + 1)) & 0xffffff;
        r.fillPattern = 1;
        r.lineWidth = 20;
        if (i % 3 == 1) {
            CircleObject& c = doc.circles.emplace_back();
            place(c, 4.0f + 5 * i, 8, 14.0f + 5 * i, 24);
            c.fillColour = 0x00ff00 + static_cast<SurfaceColour>(i);
            c.fillPattern = 1;
        }
        if (i % 4 == 2) {
            TextObject& t = doc.texts.emplace_back();
            place(t, 3.0f + 5 * i, 14, 20.0f + 5 * i, 22);
            t.content = "Text " + std::to_string(i);
            t.fontName = "DejaVu Sans";
            t.fontSize = 8;
            t.backgroundColour = kNoColour;
            t.dataField = -1;
        }
    }
    RectangleObject& far = doc.rectangles.emplace_back();
    place(far, 600, 4, 610, 20);
    page.layerCount = layer;
    return doc;
}

// Deletes the objects at the places given (kind by type code) as the
// designer does: every object above an erased one a layer down, the layer
// count cut. Returns what the delete names.
ChangedObjects deleteObjects(LabelDocument& doc, const std::set<std::pair<int32_t, std::size_t>>& places) {
    ChangedObjects erased;
    std::vector<int32_t> erasedLayers;
    forEachObjectList(doc, [&](auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!places.count({T::kTypeCode, i})) continue;
            erased.push_back({T::kTypeCode, i, true});
            erasedLayers.push_back(list[i].layer);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    });
    forEachObjectList(doc, [&](auto& list) {
        for (auto& o : list) {
            const auto below = std::count_if(erasedLayers.begin(), erasedLayers.end(),
                                             [&](int32_t l) { return l < o.layer; });
            o.layer -= static_cast<int32_t>(below);
            o.sequenceNumber = o.layer;
        }
    });
    doc.page.layerCount -= static_cast<int32_t>(erasedLayers.size());
    return erased;
}

using BoardAfterDeleteTest = RenderTest;

TEST_F(BoardAfterDeleteTest, EqualsAFreshDrawingAndDrawsOnlyWhatWentAgain) {
    ProgramSettings settings;
    PainterSurface model(420, 200, 96, 96);
    model.setBackgroundColour(0x808080);
    constexpr int32_t R = ObjectType::Rectangle, C = ObjectType::Circle, T = ObjectType::Text;
    struct Case {
        const char* name;
        std::set<std::pair<int32_t, std::size_t>> places;
    };
    const Case cases[] = {
        {"the first rectangle", {{R, 0}}},
        {"a rectangle in the middle, under a circle", {{R, 4}}},
        {"the last rectangle, beyond the board", {{R, 12}}},
        {"the last rectangle on the board", {{R, 11}}},
        {"several rectangles, a circle and a text", {{R, 1}, {R, 2}, {R, 7}, {C, 0}, {C, 3}, {T, 1}}},
        {"the only objects of a kind", {{T, 0}, {T, 1}, {T, 2}}},
    };
    for (const Case& c : cases) {
        LabelDocument doc = overlappingLabel();
        auto show = [&](DrawnBoard& board, const ChangedObjects* changed) -> QImage {
            return static_cast<PainterSurface&>(
                       board.update(model, 420, 200, doc, settings, 0, 0, 1.0f, 1.0f, 1.0f, changed))
                .image()
                .copy();
        };
        DrawnBoard kept;
        show(kept, nullptr);
        const ChangedObjects erased = deleteObjects(doc, c.places);
        const QImage after = show(kept, &erased);
        DrawnBoard fresh;
        EXPECT_EQ(after, show(fresh, nullptr)) << c.name;
        const PixelBox damage = kept.lastDamage();
        EXPECT_NE(damage, (PixelBox{0, 0, 420, 200})) << c.name;
        // Nothing changed since: nothing drawn, the same pixels.
        EXPECT_EQ(show(kept, &erased), after) << c.name;
        EXPECT_TRUE(kept.lastDamage().empty()) << c.name;
        // The kept board goes on matching the objects with their records:
        // the next rectangle's recolour (named) and a move (not named).
        doc.rectangles[3].fillColour = 0x0000ff;
        doc.rectangles[5].x1 += 1, doc.rectangles[5].x2 += 1;
        const ChangedObjects recoloured = {{R, 3}};
        EXPECT_EQ(show(kept, &recoloured), show(fresh, nullptr)) << c.name << ", then recoloured";
    }
}

}  // namespace
}  // namespace pelvanto
