// The format commands' arithmetic by tables: offsets, point helpers, the
// mean gap and distribute, same size with the point stretch, and the z-order
// block moves; and the commands' one undo step each.
#include <gtest/gtest.h>

#include "canvas/arrange/arrange_commands.h"
#include "canvas/arrange/arrange_offsets.h"
#include "canvas/arrange/colour_commands.h"
#include "canvas/arrange/z_order.h"
#include "core/new_document.h"
#include "core/object_list.h"
#include "core/program.h"
#include "core/undo_history.h"

namespace pelvanto {
namespace {

// Each case passes a reference box r and an object box o, both as x1, y1, x2, y2 in mm, against a
// 90 by 55 mm page whose design area starts at originX; dx and dy are the offsets that move o.
TEST(ArrangeOffsets, Table) {
    using namespace ArrangeOperation;
    LabelPage page;
    page.labelWidth = "90.00";
    page.labelHeight = "55.00";
    struct Case {
        int32_t op;
        float r[4], o[4];
        int32_t originX;
        float dx, dy;
    };
    // AlignLeft takes the smaller x of each box, whichever corner holds it: 10 - 45 = -35;
    // AlignRight gives 30 - 50 = -20; vertical centres give 5 - 22 = -17. Centring on the page
    // ignores r: (90 - 20) / 2 - 0 = 35, and an origin of 5 makes it 40.
    const Case cases[] = {
        {AlignLeft, {10, 0, 30, 10}, {50, 0, 45, 5}, 0, -35, 0},
        {AlignRight, {10, 0, 30, 10}, {50, 0, 45, 5}, 0, -20, 0},
        {AlignLeft, {30, 0, 10, 10}, {45, 0, 50, 5}, 0, -35, 0},  // corners either way round
        {AlignCentresVertically, {0, 0, 10, 10}, {0, 20, 5, 24}, 0, 0, -17},
        {AlignTop, {0, 3, 1, 9}, {0, 3, 1, 9}, 0, 0, 0},
        {CentreOnPageHorizontally, {99, 99, 99, 99}, {0, 0, 20, 5}, 0, 35, 0},
        {CentreOnPageHorizontally, {0, 0, 0, 0}, {0, 0, 20, 5}, 5, 40, 0},
        {SpaceHorizontally, {2, 2, 30, 0}, {40, 0, 50, 5}, 0, -8, 0},
        {SpaceHorizontally, {2, 2, 30, 0}, {25, 0, 35, 5}, 0, -3, 0},
        {42, {0, 0, 1, 1}, {5, 5, 6, 6}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        page.designAreaX = c.originX;
        // Both outputs start at 9, so a case expecting 0 proves the function writes them,
        // including for the unknown operation 42.
        float dx = 9, dy = 9;
        computeArrangeOffset(c.op, page, c.r[0], c.r[1], c.r[2], c.r[3], c.o[0], c.o[1], c.o[2], c.o[3], dx,
                             dy);
        EXPECT_FLOAT_EQ(dx, c.dx) << c.op;
        EXPECT_FLOAT_EQ(dy, c.dy) << c.op;
    }
    // Even indices are x and take dx; odd ones are y and take dy.
    PointList points{1, 2, 3, 4};
    EXPECT_TRUE(offsetPoints(points, 10, 20));
    EXPECT_EQ(points, (PointList{11, 22, 13, 24}));
    PointList odd{1, 2, 3};
    // A list of odd length is not a list of pairs, so the call fails and leaves every value as it
    // was.
    EXPECT_FALSE(offsetPoints(odd, 10, 20));
    EXPECT_EQ(odd, (PointList{1, 2, 3}));
    PointList fractions{1.5f, -2.5f};
    // With no offset only the rounding shows: halves go toward zero, 1.5 to 1 and -2.5 to -2.
    EXPECT_TRUE(offsetPointsRounded(fractions, 0, 0));
    EXPECT_EQ(fractions, (PointList{1, -2}));
    PointList diamond;
    // The diamond runs through the side middles of the 10 by 6 box: left (0, 3), bottom (5, 6),
    // right (10, 3), top (5, 0).
    buildDiamondPoints(0, 0, 10, 6, diamond);
    EXPECT_EQ(diamond, (PointList{0, 3, 5, 6, 10, 3, 5, 0}));
}

class ArrangeCommands : public ::testing::Test {
  protected:
    // The restarted history's single entry is the baseline the step counts below compare against.
    void SetUp() override {
        resetProgram();
        initNewLabelDocument(program().currentDocument);
        refreshObjectList(1, 0, false);
        restartUndoHistory();
    }
    // A selected rectangle on the next layer.
    RectangleObject& rectangle(float x1, float y1, float x2, float y2, bool selected = true) {
        // Layer and sequence number both take the raised layer count, so rectangles hold layers 1,
        // 2, 3 in creation order; each call also flags a multiple selection.
        LabelDocument& d = program().currentDocument;
        RectangleObject& r = d.rectangles.emplace_back();
        r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
        // The size is a magnitude, so a rectangle given right to left still has a positive width.
        r.width = std::abs(x2 - x1), r.height = std::abs(y2 - y1);
        r.layer = r.sequenceNumber = ++d.page.layerCount;
        r.selected = selected;
        program().objectSelected = 1;
        program().multipleSelection = true;
        return r;
    }
    std::vector<RectangleObject>& rectangles() { return program().currentDocument.rectangles; }
};

TEST_F(ArrangeCommands, DistributeGivesEveryGapTheMean) {
    struct Case {
        std::vector<std::pair<float, float>> spans;
        std::vector<float> lefts;
    };
    // The outer edges stay and the free space is shared. In the first case, the span 0 to 40 less
    // widths 10, 5 and 10 leaves 15, two gaps of 7.5, so the middle box starts at 17.5. In the
    // second, 140 less 38 leaves 102, three gaps of 34: 0, 44, 87, 130.
    const Case cases[] = {
        {{{0, 10}, {15, 20}, {30, 40}}, {0, 17.5f, 30}},
        {{{0, 10}, {11, 20}, {21, 30}, {130, 140}}, {0, 44, 87, 130}},
        {{{0, 10}, {14, 20}, {26, 30}, {40, 50}}, {0, 10 + 20.f / 3, 16 + 40.f / 3, 40}},
    };
    for (const Case& c : cases) {
        // SetUp runs again, so each case starts from an empty document and a fresh history.
        SetUp();
        for (auto [a, b] : c.spans) rectangle(a, 0, b, 5);
        // The count is taken after the rectangles are added, so the check sees only the
        // distribute's own step.
        const size_t steps = program().undoHistory.size();
        distributeSelection(ArrangeOperation::SpaceHorizontally);
        for (size_t i = 0; i < c.lefts.size(); ++i) EXPECT_NEAR(rectangles()[i].x1, c.lefts[i], 1e-3) << i;
        EXPECT_EQ(program().undoHistory.size(), steps + 1);
    }
    SetUp();
    rectangle(0, 0, 10, 5);
    rectangle(11, 0, 20, 5);
    rectangles()[1].locked = true;  // one unlocked object: nothing to space, nothing recorded
    distributeSelection(ArrangeOperation::SpaceHorizontally);
    EXPECT_EQ(program().undoHistory.size(), 1u);
}

TEST_F(ArrangeCommands, AlignMovesPolygonPointsByTheExactOffset) {
    rectangle(10, 10, 20, 20);
    LabelDocument& d = program().currentDocument;
    PolygonObject& p = d.polygons.emplace_back();
    p.x1 = 30.5f, p.y1 = 0.25f, p.x2 = 40.5f, p.y2 = 5.25f;
    // The polygon's left edge is 30.5 and the rectangle's is 10, so every x moves by exactly -20.5
    // and each y stays.
    p.points = {30.5f, 0.25f, 40.5f, 0.25f, 35.5f, 5.25f};
    p.layer = p.sequenceNumber = ++d.page.layerCount;
    p.selected = true;
    alignSelection(ArrangeOperation::AlignLeft);
    EXPECT_EQ(d.polygons[0].points, (PointList{10, 0.25f, 20, 0.25f, 15, 5.25f}));
    EXPECT_FLOAT_EQ(d.polygons[0].x1, 10);
    // The polygon defaults receive the same moved points as the record.
    EXPECT_EQ(program().polygonDefaults.points, d.polygons[0].points);
}

TEST_F(ArrangeCommands, SameSizeStretchesPointsNearTheMovingEdge) {
    rectangle(0, 0, 20, 4);
    LabelDocument& d = program().currentDocument;
    CurveObject& c = d.curves.emplace_back();
    c.x1 = 0, c.y1 = 0, c.x2 = 10, c.y2 = 5, c.width = 10, c.height = 5;
    c.points = {0, 0, 5, 5, 10, 0};
    c.layer = c.sequenceNumber = ++d.page.layerCount;
    c.selected = true;
    makeSameSize(SameSizeMode::Width);
    // The rectangle's width of 20 is given to the 10 mm curve: its right edge goes from 10 to 20,
    // the points at x 5 and 10 move with it by 10, the point at 0 stays, and the height keeps 5.
    EXPECT_EQ(d.curves[0].points, (PointList{0, 0, 15, 5, 20, 0}));
    EXPECT_FLOAT_EQ(d.curves[0].x2, 20);
    EXPECT_FLOAT_EQ(d.curves[0].height, 5);
    // A reversed box keeps its left edge (x2) and grows to the right.
    SetUp();
    rectangle(0, 0, 30, 4);
    rectangle(50, 0, 40, 4);
    // The second box is stored from 50 back to 40, width 10; taking the 30 mm width, it keeps x2
    // at 40 and moves x1 from 50 to 70.
    makeSameSize(SameSizeMode::WidthAndHeight);
    EXPECT_FLOAT_EQ(rectangles()[1].x2, 40);
    EXPECT_FLOAT_EQ(rectangles()[1].x1, 70);
}

TEST_F(ArrangeCommands, ZOrderMovesTheSelectedBlock) {
    struct Case {
        int32_t mode;
        std::vector<int32_t> layers;  // of A1 ... A5 afterwards
    };
    // Five stacked rectangles, with A2 and A4 selected. Forward lifts the block above layer 5, the
    // unselected one over its top, which is the top itself, so it matches bring to front: A1, A3
    // and A5 take 1 to 3, and A2 and A4 take 4 and 5. Backward drops the block below layer 1,
    // matching send to back.
    const Case cases[] = {
        {ZOrderMode::BringForward, {1, 4, 2, 5, 3}},
        {ZOrderMode::SendBackward, {3, 1, 4, 2, 5}},
        {ZOrderMode::BringToFront, {1, 4, 2, 5, 3}},
        {ZOrderMode::SendToBack, {3, 1, 4, 2, 5}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int i = 0; i < 5; ++i) rectangle(0, 0, 1, 1, i == 1 || i == 3);
        const size_t steps = program().undoHistory.size();
        changeZOrder(c.mode);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(rectangles()[i].layer, c.layers[i]) << c.mode << " A" << i + 1;
            // Sequence numbers are rewritten to match the new layers.
            EXPECT_EQ(rectangles()[i].sequenceNumber, rectangles()[i].layer);
        }
        // A whole z-order change is one step.
        EXPECT_EQ(program().undoHistory.size(), steps + 1);
    }
    // Only the top object selected: one layer up changes nothing.
    EXPECT_EQ(orderLayers({1, 2, 3, 4}, {5}, 1, 5, ZOrderMode::BringForward),
              (std::vector<int32_t>{1, 2, 3, 4, 5}));
    // Layers with a gap are left alone.
    SetUp();
    rectangle(0, 0, 1, 1, true);
    // Setting layer 3 after the helper gave layer 2 leaves layers 1 and 3.
    rectangle(0, 0, 1, 1, false).layer = 3;
    changeZOrder(ZOrderMode::SendToBack);
    EXPECT_EQ(rectangles()[1].layer, 3);
}

TEST_F(ArrangeCommands, ColourSwatchesSetTheKindsField) {
    LabelDocument& d = program().currentDocument;
    d.filledRectangles.emplace_back();
    d.paragraphs.emplace_back();
    d.lines.emplace_back();
    // Index 1 picks the first record of each kind the calls name.
    program().currentObjectIndex = 1;
    // For a filled rectangle, the line colour lands in fillColour1 and the fill colour in
    // fillColour2, which the fill defaults also take. For a paragraph, the pattern colour is its
    // text colour and the fill colour its background.
    applyLineColour(ObjectType::FilledRectangle, 0x112233);
    applyFillColour(ObjectType::FilledRectangle, 0x445566);
    applyPatternColour(ObjectType::Paragraph, 0x778899);
    applyFillColour(ObjectType::Paragraph, 0xabcdef);
    EXPECT_EQ(d.filledRectangles[0].fillColour1, 0x112233u);
    EXPECT_EQ(program().fillDefaults.fillColour2, 0x445566u);
    EXPECT_EQ(d.paragraphs[0].textColour, 0x778899u);
    EXPECT_EQ(d.paragraphs[0].backgroundColour, 0xabcdefu);
    // Four changes make four steps on top of the baseline entry.
    EXPECT_EQ(program().undoHistory.size(), 5u);
    // A kind without the field, or a locked record, changes nothing and records nothing.
    applyLineColour(ObjectType::Paragraph, 0x1);
    // The locked flag is read from the line defaults, so the line record keeps colour 0.
    program().lineDefaults.locked = true;
    applyLineColour(ObjectType::Line, 0x2);
    EXPECT_EQ(d.lines[0].lineColour, 0u);
    EXPECT_EQ(program().undoHistory.size(), 5u);
    // For the label page kind, the fill colour goes to page.labelColour.
    applyFillColour(ObjectType::LabelPage, 0x3);
    EXPECT_EQ(d.page.labelColour, 0x3u);
}

}  // namespace
}  // namespace pelvanto
