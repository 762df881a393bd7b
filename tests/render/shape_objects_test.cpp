/*
 * Tests the rules and drawing of plain shape objects against a recording surface that logs each
 * call with its arguments and the drawing state at that moment. Coordinates are scaled by 100 and
 * by the zoom, so 1 unit at zoom 2 becomes 200. The tests check the pen width and brush chosen for
 * each line style and fill, and also check that the pen width is back to 1 after each draw, so
 * state does not leak into the next object.
 */
#include "render/shape_objects.h"

#include "core/records.h"
#include "render/render_rules.h"
#include "render_fixture.h"

namespace pelvanto {
namespace {

using ShapeTest = RenderTest;

// Dotted and inside-solid styles always use a pen one pixel wide whatever the zoom. Other styles
// multiply the width by the zoom, so 80 at 1.5 gives 120.
TEST(PenRule, WidthByStyleAndZoom) {
    EXPECT_EQ(objectPenWidth(LineStyle::Dot, 80, 1.0f), 1);
    EXPECT_EQ(objectPenWidth(LineStyle::Dot, 80, 3.0f), 1);
    EXPECT_EQ(objectPenWidth(LineStyle::InsideSolid, 80, 2.0f), 1);
    EXPECT_EQ(objectPenWidth(LineStyle::Solid, 80, 1.5f), 120);
    EXPECT_EQ(objectPenWidth(LineStyle::Solid, 80, 0.5f), 40);
    EXPECT_EQ(objectPenWidth(LineStyle::Solid, 200, 2.0f), 400);
}

// No fill colour with pattern 1 means no brush, and a colour means a solid brush. A hatch pattern
// without a fill colour keeps the pattern number as its kind and paints in the pattern colour with
// a transparent background.
TEST(BrushRule, HollowSolidAndHatch) {
    EXPECT_EQ(objectBrushKind(kNoColour, 1), kBrushNone);
    EXPECT_EQ(objectBrushKind(0x0000ff, 1), kBrushSolid);
    EXPECT_EQ(objectBrushKind(kNoColour, 5), 5);
    RecordingSurface s;
    applyBrushRule(s, kNoColour, 5, 0x123456);
    EXPECT_EQ(s.state().brushColour, 0x123456);
    EXPECT_EQ(s.state().textBackground, kNoColour);  // gaps stay transparent
    applyBrushRule(s, 0x0000ff, 1, 0x123456);
    EXPECT_EQ(s.state().brushColour, 0x0000ff);
}

TEST_F(ShapeTest, EllipsePenAndFill) {
    CircleObject circle;
    circle.x1 = 1;
    circle.y1 = 2;
    circle.x2 = 3;
    circle.y2 = 4;
    circle.lineStyle = LineStyle::Dash;
    circle.lineWidth = 200;
    circle.fillColour = kNoColour;
    circle.fillPattern = 4;
    circle.patternColour = 0x00ff00;
    // The dash style forces a pen width of 1 despite lineWidth 200, and the hatch brush takes the
    // pattern colour.
    drawEllipseObject(surface, circle, 0, 0, 2.0f, 0, 0);
    const SurfaceCall e = surface.calls("drawEllipse").at(0);
    EXPECT_EQ(e.args, (std::vector<long long>{200, 400, 600, 800}));
    EXPECT_EQ(e.state.penStyle, kPenDash);
    EXPECT_EQ(e.state.penWidth, 1);
    EXPECT_EQ(e.state.brushKind, 4);
    EXPECT_EQ(e.state.brushColour, 0x00ff00);
    EXPECT_EQ(surface.state().penWidth, 1);

    circle.lineStyle = LineStyle::Solid;
    circle.fillColour = 0x0000ff;
    circle.fillPattern = 1;
    RecordingSurface s;
    drawEllipseObject(s, circle, 0, 0, 2.0f, 0, 0);
    EXPECT_EQ(s.calls("drawEllipse")[0].state.penWidth, 400);
    EXPECT_EQ(s.calls("drawEllipse")[0].state.brushKind, kBrushSolid);
    EXPECT_EQ(s.calls("drawEllipse")[0].state.brushColour, 0x0000ff);
    EXPECT_EQ(s.state().penWidth, 1);
}

// The corner size of 300 reaches drawRoundRectangle unscaled at both zooms. A square-cornered
// rectangle still uses that call, with a corner of 0.
TEST_F(ShapeTest, RectangleCornersAreNotZoomed) {
    RectangleObject r;
    r.x2 = 10;
    r.y2 = 5;
    r.cornerSize = 300;
    for (float zoom : {1.0f, 2.0f}) {
        RecordingSurface s;
        r.rounded = true;
        drawRectangleObject(s, r, 0, 0, zoom, 0, 0);
        EXPECT_EQ(s.calls("drawRoundRectangle")[0].args[4], 300);
        EXPECT_EQ(s.calls("drawRoundRectangle")[0].args[5], 300);
        r.rounded = false;
        drawRectangleObject(s, r, 0, 0, zoom, 0, 0);
        EXPECT_EQ(s.calls("drawRoundRectangle")[1].args[4], 0);
    }
}

TEST_F(ShapeTest, DiamondSidePointsTruncateHalfUnits) {
    DiamondObject d;
    d.x1 = 0;
    d.y1 = 0;
    d.x2 = 1.015f;
    d.y2 = 0.515f;
    drawDiamondObject(surface, d, 0, 0, 1.0f, 0, 0);
    // X2 = 101 and Y2 = 51: the middles 50.5 and 25.5 truncate.
    EXPECT_EQ(surface.calls("drawPolygon")[0].args, (std::vector<long long>{0, 25, 50, 51, 101, 25, 50, 0}));
}

TEST_F(ShapeTest, PolygonNeedsAnEvenListOfPoints) {
    PolygonObject p;
    p.points = {10, 10, 20, 10, 15, 20};
    drawPolygonObject(surface, p, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(surface.calls("drawPolygon")[0].args,
              (std::vector<long long>{1000, 1000, 2000, 1000, 1500, 2000}));
    // Odd, empty and single-value lists draw no polygon and leave the pen as it was.
    for (PointList odd : {PointList{10, 10, 20, 10, 15}, PointList{}, PointList{1}}) {
        RecordingSurface s;
        p.points = odd;
        drawPolygonObject(s, p, 0, 0, 1.0f, 0, 0);
        EXPECT_TRUE(s.calls("drawPolygon").empty());
        EXPECT_EQ(s.state().penWidth, 1);
    }
}

// The corners are passed in the order given, so x1 = 2 and x2 = 1 give 200 then 100. With the
// default direction the call carries 2 and repeats the first colour; direction 5 passes both
// colours.
TEST_F(ShapeTest, FilledRectangleGradients) {
    FilledRectangleObject f;
    f.x1 = 2;
    f.y1 = 1;
    f.x2 = 1;
    f.y2 = 3;
    f.fillColour1 = 0x0000ff;
    f.fillColour2 = 0x00ff00;
    drawFilledRectangleObject(surface, f, 0, 0, 1.0f, 0, 0, 0xabcdef);
    EXPECT_EQ(surface.calls("fillGradient")[0].args,
              (std::vector<long long>{200, 100, 100, 200, 2, 0x0000ff, 0x0000ff}));
    EXPECT_EQ(surface.calls("fillGradient")[0].state.penColour, 0xabcdef);
    f.gradientDirection = 5;
    drawFilledRectangleObject(surface, f, 0, 0, 1.0f, 0, 0, 0xabcdef);
    EXPECT_EQ(surface.calls("fillGradient")[1].args,
              (std::vector<long long>{200, 100, 100, 200, 5, 0x0000ff, 0x00ff00}));
}

// Both icons are loaded and both are released. The connected flag picks the first icon and its
// absence the second, and each is drawn over the box with -0xffffff as the last argument.
TEST_F(ShapeTest, DataSourceIconByConnectedFlag) {
    DataSourceObject d;
    d.x2 = 2;
    d.y2 = 1;
    d.connected = true;
    drawDataSourceObject(surface, d, 0, 0, 1.0f, 0, 0);
    const auto loads = surface.calls("loadPicture");
    ASSERT_EQ(loads.size(), 2u);
    const SurfaceCall draw = surface.calls("drawPicture").at(0);
    EXPECT_EQ(draw.args[0], loads[0].args[0]);  // the connected icon
    EXPECT_EQ((std::vector<long long>(draw.args.begin() + 1, draw.args.end())),
              (std::vector<long long>{0, 0, 200, 100, -0xffffff}));
    EXPECT_EQ(surface.calls("releasePicture").size(), 2u);

    RecordingSurface s;
    d.connected = false;
    drawDataSourceObject(s, d, 0, 0, 1.0f, 0, 0);
    EXPECT_EQ(s.calls("drawPicture").at(0).args[0], s.calls("loadPicture")[1].args[0]);
}

TEST_F(ShapeTest, RfidDrawsNothingAndLineHasNoBrush) {
    drawRfidObject(surface, RfidObject{}, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(surface.drawingCalls().empty());
    LineObject line;
    line.x1 = 1;
    line.x2 = 2;
    line.lineStyle = LineStyle::Solid;
    line.lineWidth = 80;
    // The -100 offsets add 15000 to every coordinate at zoom 1.5, so x1 = 1 gives 15150 and x2 = 2
    // gives 15300.
    drawLineObject(surface, line, 0, 0, 1.5f, -100, -100);
    const SurfaceCall l = surface.calls("drawLine").at(0);
    EXPECT_EQ(l.args, (std::vector<long long>{15150, 15000, 15300, 15000}));
    EXPECT_EQ(l.state.penWidth, 120);
    EXPECT_EQ(l.state.brushKind, kBrushNone);
}

}  // namespace
}  // namespace pelvanto
