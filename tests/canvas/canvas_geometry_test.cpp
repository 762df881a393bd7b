// The canvas's arithmetic by tables: coordinates, hit tolerances, handle
// squares, the Shift rules, the click size, the diamond outline, the
// barcode snap after a resize, the point shift near an edge, the ruler step.
#include <gtest/gtest.h>

#include <limits>

#include "canvas/canvas_coordinates.h"
#include "canvas/canvas_events.h"
#include "canvas/drag_outline.h"
#include "canvas/drag_resize.h"
#include "canvas/drag_rules.h"
#include "canvas/handle_hover.h"
#include "canvas/hit_tests.h"
#include "canvas/ruler_scale.h"
#include "core/program.h"
#include "surface/drawing_surface.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

TEST(CanvasCoordinates, LabelAndCanvasBothWays) {
    struct Case {
        int32_t origin, scroll;
        double zoom, mm;
        float units;
    };
    const Case cases[] = {
        {-100, 0, 100, 0.0, 10000.0f},   {-100, 0, 100, 12.5, 11250.0f}, {-100, 0, 200, 12.5, 22500.0f},
        {-100, 10, 200, 12.5, 20500.0f}, {100, 0, 100, 12.5, 11250.0f},  {-100, 0, 150, 10.0, 16500.0f},
    };
    for (const Case& c : cases) {
        const CanvasFrame f{c.origin, c.origin, c.scroll, c.scroll, c.zoom};
        EXPECT_FLOAT_EQ(f.labelXToScreen(c.mm), c.units) << c.zoom << " " << c.scroll;
        EXPECT_FLOAT_EQ(f.labelYToScreen(c.mm), c.units);
        EXPECT_NEAR(f.screenXToLabel(c.units), c.mm, 1e-4);
        EXPECT_NEAR(f.screenYToLabel(c.units), c.mm, 1e-4);
    }
    // No zoom: the inverse gives the view's edge instead of dividing by 0.
    for (double zoom : {0.0, -50.0}) {
        const CanvasFrame f{-100, -100, 7, 7, zoom};
        EXPECT_FLOAT_EQ(f.screenXToLabel(5000), -93.0f);
        EXPECT_FLOAT_EQ(f.labelXToScreen(12.5), static_cast<float>(105.5 * zoom));
    }
}

// Marks drawn from a stored box at once and marks drawn by a redraw stand on
// the same unit: a stored 0.01 mm lies just below 10001 units, which a float
// canvas value rounds up.
TEST(CanvasCoordinates, MarkCornersRoundAsTheDrawersDo) {
    for (double zoom : {100.0, 150.0, 37.0})
        for (int32_t scroll : {0, 3})
            for (int i = 0; i < 3000; ++i) {
                const float mm = static_cast<float>(i) / 100.0f;
                const CanvasFrame f{-100, 100, scroll, scroll, zoom};
                ASSERT_EQ(f.markX(mm), labelToSurface(mm, -100, scroll, f.zoomFactor())) << mm << " " << zoom;
                ASSERT_EQ(f.markY(mm), labelToSurface(mm, 100, scroll, f.zoomFactor())) << mm << " " << zoom;
            }
    const CanvasFrame f{-100, -100, 0, 0, 100.0};
    EXPECT_EQ(f.markX(0.01f), 10000);
}

TEST(CanvasHitTests, Tolerances) {
    struct Case {
        const char* what;
        bool (*test)(double, double, double, double, double, double);
        double x1, y1, x2, y2, px, py;
        bool hit;
    };
    const Case cases[] = {
        {"box edge", isPointInBox, 0, 0, 1000, 600, 1000, 300, true},
        {"box beyond edge", isPointInBox, 0, 0, 1000, 600, 1001, 300, false},
        {"box reversed corners", isPointInBox, 1000, 600, 0, 0, 500, 300, true},
        // A line from (0, 0) to (10, 10) mm at 100 %: 59 units beside its middle is on it, 60 is not.
        {"line 59 beside", isPointNearLine, 0, 0, 1000, 1000, 500 + 59 / 1.41421356, 500 - 59 / 1.41421356,
         true},
        {"line 60 beside", isPointNearLine, 0, 0, 1000, 1000, 500 + 60 / 1.41421356, 500 - 60 / 1.41421356,
         false},
        // Horizontal and vertical lines are found a little above, below or beside them.
        {"horizontal line 1 above", isPointNearLine, 0, 500, 1000, 500, 500, 499, true},
        {"horizontal line 40 above", isPointNearLine, 0, 500, 1000, 500, 500, 460, true},
        {"horizontal line 60 above", isPointNearLine, 0, 500, 1000, 500, 500, 440, false},
        {"vertical line 1 beside", isPointNearLine, 500, 0, 500, 1000, 501, 500, true},
        {"line beyond its end", isPointNearLine, 0, 500, 1000, 500, 1100, 500, false},
        {"circle centre", isPointInEllipse, 0, 0, 1000, 600, 500, 300, true},
        {"circle corner", isPointInEllipse, 0, 0, 1000, 1000, 20, 20, false},
        // Drawn from bottom-right to top-left: the half-axes count by magnitude.
        {"circle drawn backwards", isPointInEllipse, 1000, 600, 0, 0, 500, 300, true},
        {"circle drawn backwards, wide", isPointInEllipse, 1000, 600, 0, 0, 100, 300, true},
        {"guide 25 above", isNearHorizontalSegment, 0, 2000, 30000, 2000, 700, 1975, true},
        {"guide 26 above", isNearHorizontalSegment, 0, 2000, 30000, 2000, 700, 1974, false},
        {"vertical guide 25 beside", isNearVerticalSegment, 2000, 0, 2000, 30000, 2025, 700, true},
        {"vertical guide 26 beside", isNearVerticalSegment, 2000, 0, 2000, 30000, 2026, 700, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.test(c.x1, c.y1, c.x2, c.y2, c.px, c.py), c.hit) << c.what;
}

TEST(CanvasHandles, SquaresAroundABox) {
    struct Case {
        int32_t type;
        double x1, y1, x2, y2, px, py;
        int handle;
        CanvasCursor cursor;
    };
    using C = CanvasCursor;
    const int32_t box = ObjectType::Rectangle, line = ObjectType::Line;
    const Case cases[] = {
        {box, 0, 0, 1000, 600, -40, -40, 1, C::SizeDiagonalFall},
        {box, 0, 0, 1000, 600, -39, -39, 0, C::Arrow},
        {box, 0, 0, 1000, 600, -360, -360, 1, C::SizeDiagonalFall},
        {box, 0, 0, 1000, 600, -361, -361, 0, C::Arrow},
        {box, 0, 0, 1000, 600, 500, 300, 9, C::Move},
        {box, 0, 0, 1000, 600, 500, -200, 5, C::SizeVertical},
        {box, 0, 0, 1000, 600, 500, 800, 6, C::SizeVertical},
        {box, 0, 0, 1000, 600, -200, 300, 7, C::SizeHorizontal},
        {box, 0, 0, 1000, 600, 1200, 300, 8, C::SizeHorizontal},
        {box, 0, 0, 1000, 600, 1200, -200, 3, C::SizeDiagonalRise},
        {box, 0, 0, 1000, 600, -200, 800, 2, C::SizeDiagonalRise},
        {box, 0, 0, 1000, 600, 1200, 800, 4, C::SizeDiagonalFall},
        // A box stored backwards has its first handle at its top-left all the same.
        {box, 1000, 1000, 0, 0, -200, -200, 1, C::SizeDiagonalFall},
        // A line's handles follow its stored ends.
        {line, 1000, 1000, 0, 0, 1000, 1000, 1, C::Move},
        {line, 1000, 1000, 0, 0, 0, 0, 4, C::Move},
        {line, 1000, 1000, 0, 0, 1200, 500, 0, C::Arrow},
    };
    for (const Case& c : cases) {
        CanvasState state;
        EXPECT_EQ(hitTestHandles(state, ObjectType::LabelPage, c.type, c.x1, c.y1, c.x2, c.y2, c.px, c.py),
                  c.handle != 0);
        EXPECT_EQ(state.hoverHandle, c.handle) << c.px << "," << c.py;
        EXPECT_EQ(state.hoverCursor, c.cursor) << c.px << "," << c.py;
    }
    CanvasState state;
    hitTestHandles(state, ObjectType::Rfid, box, 0, 0, 1000, 600, 5000, 5000);
    EXPECT_EQ(state.hoverCursor, CanvasCursor::Busy);
}

TEST(CanvasDragRules, ShiftAndClickSize) {
    struct Case {
        const char* rule;
        SurfacePoint (*f)(int32_t, int32_t, int32_t, int32_t);
        int32_t x, y;
        SurfacePoint expected;
    };
    const Case cases[] = {
        {"line tie is vertical", lineAxisRule, 500, 500, {0, 500}},
        {"line wider is horizontal", lineAxisRule, 501, 500, {501, 0}},
        {"circle square", squareRule, 500, -300, {300, -300}},
        {"square collapses", squareRule, 0, 400, {0, 0}},
        {"outline square", squareOutlineRule, 300, 100, {100, 100}},
        {"outline square left", squareOutlineRule, -300, 100, {-100, 100}},
        {"outline square down", squareOutlineRule, 100, 300, {100, 100}},
        {"move tie is horizontal", axisLockedMove, 300, 300, {300, 0}},
        {"move down", axisLockedMove, 100, 300, {0, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.f(0, 0, c.x, c.y), c.expected) << c.rule;

    EXPECT_EQ(clickSize(ObjectType::Rectangle, 100, 100, 100, 100), (SurfacePoint{3100, 2100}));
    EXPECT_EQ(clickSize(ObjectType::Rectangle, 100, 100, 100, 700), (SurfacePoint{3100, 700}));
    EXPECT_EQ(clickSize(ObjectType::Line, 100, 100, 100, 700), (SurfacePoint{100, 700}));
    EXPECT_EQ(clickSize(ObjectType::Line, 100, 100, 100, 100), (SurfacePoint{3100, 2100}));

    // The corner keeps the proportion with Shift alone; 40 x 20 mm gives 0.5.
    EXPECT_EQ(proportionalCorner(0, 0, 30, 10, kKeyShift, 0.5f), (SurfacePoint{30, 15}));
    EXPECT_EQ(proportionalCorner(0, 0, 30, -10, kKeyShift, 0.5f), (SurfacePoint{30, -15}));
    EXPECT_EQ(proportionalCorner(0, 0, 10, 30, kKeyShift, 0.5f), (SurfacePoint{60, 30}));
    EXPECT_EQ(proportionalCorner(0, 0, 30, 10, kKeyShift + kKeyCtrl, 0.5f), (SurfacePoint{30, 10}));
    EXPECT_EQ(proportionalCorner(0, 0, 0, 0, kKeyShift, 0.5f), (SurfacePoint{0, 0}));
    // A flat or an endless object keeps no proportion rather than dividing by 0.
    EXPECT_EQ(proportionalCorner(0, 0, 10, 30, kKeyShift, 0.0f), (SurfacePoint{10, 30}));
    EXPECT_EQ(proportionalCorner(0, 0, 30, 10, kKeyShift, std::numeric_limits<float>::infinity()),
              (SurfacePoint{30, 10}));
}

TEST(CanvasDragOutline, DiamondThroughTheSideMiddles) {
    RecordingSurface board;
    drawDragOutline(board, 0x123456, 100.f, 200.f, 1101.f, 801.f);
    const auto polygons = board.calls("drawPolygon");
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].args, (std::vector<long long>{100, 500, 600, 801, 1101, 500, 600, 200}));
    EXPECT_EQ(polygons[0].state.penColour, 0x123456u);
}

TEST(CanvasDragOutline, PointsNearTheEdgeShift) {
    resetProgram();
    const CanvasFrame f{-100, -100, 0, 0, 100};
    RecordingSurface board;
    // The right edge at 50 mm: a point 4.9 mm left of it moves, 5.1 mm left of it stays.
    PointList points{45.1f, 10.f, 44.9f, 20.f, 50.f, 30.f};
    PointList defaults;
    shiftPolygonEdgePoints(board, f, points, 1000.f, 0.f, 50.f, 0.f, true, defaults);
    EXPECT_FLOAT_EQ(points[0], 55.1f);
    EXPECT_FLOAT_EQ(points[2], 44.9f);
    EXPECT_FLOAT_EQ(points[4], 60.f);
    EXPECT_EQ(defaults, points);
    // An odd list is left alone and draws nothing.
    PointList odd{1.f, 2.f, 3.f};
    board.clearCalls();
    shiftCurveEdgePoints(board, f, 0, odd, 100.f, 100.f, 1.f, 2.f, true, defaults, 100);
    EXPECT_EQ(odd, (PointList{1.f, 2.f, 3.f}));
    EXPECT_TRUE(board.drawingCalls().empty());
}

TEST(CanvasBarcodeSnap, EanLengthsSnapToAMagnificationStep) {
    struct Case {
        int32_t symbology, rotation;
        float x1, y1, x2, y2;
        const char* magnification;
        float snappedX2, snappedY2;
    };
    const Case cases[] = {
        {Symbology::Ean13, 0, 10.f, 0.f, 60.f, 20.f, "1.30", 10.f + 1.3f * 37.29f, 20.f},
        {Symbology::Ean13, 0, 10.f, 0.f, 55.f, 20.f, "1.20", 10.f + 44.748f, 20.f},
        {Symbology::Ean13, 180, 60.f, 0.f, 10.f, 20.f, "1.30", 60.f - 48.477f, 20.f},
        {Symbology::Ean8, 90, 0.f, 10.f, 20.f, 50.f, "1.50", 20.f, 10.f + 1.5f * 26.73f},
        {Symbology::Code128B, 0, 10.f, 0.f, 60.f, 20.f, "", 60.f, 20.f},
    };
    for (const Case& c : cases) {
        resetProgram();
        BarcodeObject d;
        d.symbology = c.symbology;
        d.rotation = c.rotation;
        d.x1 = c.x1, d.y1 = c.y1, d.x2 = c.x2, d.y2 = c.y2;
        BarcodeObject o = d;
        updateBarcodeAfterCornerResize(d, o);
        EXPECT_EQ(d.magnification, c.magnification);
        EXPECT_EQ(o.magnification, c.magnification);
        EXPECT_NEAR(o.x2, c.snappedX2, 1e-4);
        EXPECT_NEAR(o.y2, c.snappedY2, 1e-4);
        EXPECT_FALSE(o.narrowWidth.empty());
    }
    // An edge resize snaps only along its own axis.
    BarcodeObject d;
    d.symbology = Symbology::Ean13;
    d.x1 = 10.f, d.x2 = 60.f, d.y2 = 20.f;
    BarcodeObject o = d;
    updateBarcodeAfterVerticalResize(d, o);
    EXPECT_EQ(o.magnification, "");
    EXPECT_FLOAT_EQ(o.x2, 60.f);
}

TEST(CanvasRuler, StepFollowsTheZoom) {
    struct Case {
        float zoom;
        int firstLongTick, secondLongTick;
    };
    // Fine scale from 100 %: long ticks every 10 mm; below, every 100 mm.
    const Case cases[] = {{1.0f, 0, 1000}, {2.0f, 0, 2000}, {0.7f, 0, 6900}, {0.75f, 0, 7500}};
    for (const Case& c : cases) {
        RecordingSurface board(2000, 18);
        paintRulerScale(board, true, c.zoom, 0, 200, 1);
        std::vector<long long> longTicks;
        for (const SurfaceCall& call : board.calls("drawLine"))
            if (call.args[1] == 210) longTicks.push_back(call.args[0]);
        ASSERT_GE(longTicks.size(), 2u) << c.zoom;
        EXPECT_EQ(longTicks[0], c.firstLongTick);
        EXPECT_EQ(longTicks[1], c.secondLongTick) << c.zoom;
    }
    RecordingSurface board(2000, 18);
    paintRulerScale(board, true, 1.0f, -100, -80, 1);
    EXPECT_EQ(board.calls("drawText").front().text, "-100");
    board.clearCalls();
    paintRulerScale(board, true, 1.0f, 10, 30, 0);
    EXPECT_EQ(board.calls("drawText").front().text, "1");
    board.clearCalls();
    paintRulerScale(board, true, 1.0f, -50, -40, 2);
    EXPECT_EQ(board.calls("drawText").front().text, "-5");
}

// Ranges from damaged settings (an origin of the smallest integer, a ruler
// minimum of the largest) and zooms that give no step draw only what fits on
// the ruler, and return.
TEST(RulerScale, ExtremeRangesDrawOnlyWhatFits) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    struct Case {
        float zoom;
        int32_t first, last;
    };
    const Case cases[] = {{1.0f, lo, hi},  {1.0f, hi, hi},  {1.0f, hi - 5, hi}, {0.0f, lo, hi},
                          {0.001f, 0, hi}, {1e30f, lo, hi}, {-3.0f, lo, hi},    {0.25f, lo, lo + 3}};
    for (const Case& c : cases) {
        RecordingSurface board(2000, 18);
        paintRulerScale(board, true, c.zoom, c.first, c.last, 1);
        EXPECT_LE(board.calls("drawLine").size(), 2000u) << c.zoom << " " << c.first << " " << c.last;
    }
    // A range that fits is drawn whole.
    RecordingSurface board(2000, 18);
    paintRulerScale(board, true, 1.0f, hi - 20, hi, 1);
    EXPECT_EQ(board.calls("drawText").size(), 2u);  // hi - 7 and hi - 17 are the tens
}

}  // namespace
}  // namespace pelvanto
