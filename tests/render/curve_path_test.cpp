/*
 * Tests the curve path. Points enter through appendPoint, and smoothed(n) cuts corners in n
 * passes, with extra copies of a point keeping that corner sharp. buildPolyline turns the result
 * into whole-number coordinates, which the drawing and stamping methods then use. CurveBounds and
 * CurvePoint are checked on their own; the other tests go through a CurvePath and the render
 * fixture's RecordingSurface, whose calls list what was drawn. drawCurveObject goes through the
 * shared curvePath(), which is expected to be empty afterwards.
 */
#include "render/curve_path.h"

#include <QImage>
#include <QTemporaryDir>

#include "render/shape_objects.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

using CurveTest = RenderTest;

// Sets extraCopies after initCurvePoint. The default of 8 matches what initCurvePoint gives, and 0
// makes a corner that smoothing rounds off.
CurvePoint pointAt(double x, double y, int extraCopies = 8) {
    CurvePoint p;
    initCurvePoint(p);
    p.setXY(x, y);
    p.setExtraCopies(extraCopies);
    return p;
}

// Keeps only the coordinates so that results compare as plain pairs.
std::vector<std::pair<double, double>> xy(const std::vector<CurvePoint>& points) {
    std::vector<std::pair<double, double>> out;
    for (const CurvePoint& p : points) out.emplace_back(p.x, p.y);
    return out;
}

TEST(CurveBounds, SetBoxIncludeAndTolerance) {
    CurveBounds b;
    // setBox orders each axis, so (10, 20, 4, 30) becomes min 4, 20 and max 10, 30.
    b.setBox(10, 20, 4, 30);
    EXPECT_EQ(b, (CurveBounds{4, 20, 10, 30}));
    // Values within a tiny tolerance collapse: 5 and 5 + 1e-8 both give 5.
    b.setBox(5, 0, 5 + 1e-8, 0);
    EXPECT_EQ(b.minX, 5);
    EXPECT_EQ(b.maxX, 5);
    CurveBounds fresh;
    // A fresh bounds starts at zero on both axes. Including (5, -3) therefore gives 0, -3 to 5, 0
    // and a centre x of 2.5.
    fresh.include(5, -3);
    EXPECT_EQ(fresh, (CurveBounds{0, -3, 5, 0}));
    EXPECT_EQ(fresh.centreX(), 2.5);
}

TEST(CurvePoint, DefaultsAndCopies) {
    // Default construction leaves extraCopies at 0. initCurvePoint sets it to 8 and the weight to
    // 1, and copying carries the mark and the copy count.
    CurvePoint p;
    EXPECT_EQ(p.extraCopies, 0);
    initCurvePoint(p);
    EXPECT_EQ(p.extraCopies, 8);
    EXPECT_EQ(p.weight, 1.0);
    p.mark();
    p.setExtraCopies(3);
    const CurvePoint copy = p;
    EXPECT_EQ(copy.isMarked(), 1);
    EXPECT_EQ(copy.getExtraCopies(), 3);
}

TEST(CurvePath, SmoothingWithAndWithoutCornerCopies) {
    CurvePath path;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}})
        path.appendPoint(pointAt(x, y, 0));
    // One pass over three plain points keeps the ends and replaces the corner with the midpoints
    // of its two sides, (50, 0) and (100, 50).
    EXPECT_EQ(xy(path.smoothed(1)),
              (std::vector<std::pair<double, double>>{{0, 0}, {50, 0}, {100, 50}, {100, 100}}));

    CurvePath weighted;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}})
        weighted.appendPoint(pointAt(x, y));
    // With 8 extra copies per point, the corner appears 8 times between the midpoints and stays
    // sharp: 4 points plus 8 copies make 12.
    const auto points = xy(weighted.smoothed(1));
    ASSERT_EQ(points.size(), 12u);
    EXPECT_EQ(points[1], (std::pair<double, double>{50, 0}));
    for (int i = 2; i < 10; ++i) EXPECT_EQ(points[i], (std::pair<double, double>{100, 0}));
    EXPECT_EQ(points[10], (std::pair<double, double>{100, 50}));
    EXPECT_EQ(points[11], (std::pair<double, double>{100, 100}));
}

TEST(CurvePath, PolylineDuplicatesAndStraightLines) {
    CurvePath path;
    path.appendPoint(pointAt(0.4, 0.2));
    path.appendPoint(pointAt(0.9, 0.7));
    path.appendPoint(pointAt(10.5, 3.5));
    path.smoothOn = 0;
    // Without smoothing the points are truncated: 0.4, 0.2 and 0.9, 0.7 both become 0, 0, and
    // 10.5, 3.5 becomes 10, 3.
    path.buildPolyline(5);
    EXPECT_EQ(path.polyline, (std::vector<int32_t>{0, 0, 0, 0, 10, 3}));  // truncated, duplicates kept
    path.smoothOn = 1;
    // With smoothing on, no point of the polyline repeats the one before it.
    path.buildPolyline(5);
    for (std::size_t i = 2; i + 1 < path.polyline.size(); i += 2) {
        EXPECT_FALSE(path.polyline[i] == path.polyline[i - 2] &&
                     path.polyline[i + 1] == path.polyline[i - 1]);
    }

    CurvePath two;
    two.smoothOn = 1;
    two.appendPoint(pointAt(1, 2));
    two.appendPoint(pointAt(30, 40));
    // Two points make a straight segment, which any number of passes leaves as it is.
    for (int passes : {0, 7, 100}) {
        two.buildPolyline(passes);
        EXPECT_EQ(two.polyline, (std::vector<int32_t>{1, 2, 30, 40}));
    }
}

TEST(CurvePath, SmoothedBounds) {
    CurvePath two;
    two.appendPoint(pointAt(50, 80));
    two.appendPoint(pointAt(10, 20));
    int minX = -1, minY = -1, maxX = -1, maxY = -1;
    // Two points give the first as the minimum and the second as the maximum, in the order
    // appended: 50, 80 and then 10, 20.
    two.smoothedBounds(minX, minY, maxX, maxY);
    EXPECT_EQ((std::vector<int>{minX, minY, maxX, maxY}), (std::vector<int>{50, 80, 10, 20}));

    CurvePath empty;
    int a = 7, b = 7, c = 7, d = 7;
    // An empty path leaves the outputs as they were, 7 each.
    empty.smoothedBounds(a, b, c, d);
    EXPECT_EQ(a + b + c + d, 28);

    CurvePath three;
    three.smoothOn = 0;  // bounds are always of the smoothed curve
    for (auto [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}})
        three.appendPoint(pointAt(x, y, 0));
    three.polyline = {1, 2};
    // One pass over the three points gives bounds of 0, 0 to 100, 100, and the stale polyline is
    // cleared.
    three.smoothedBounds(a, b, c, d, 1);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 100, 100}));
    EXPECT_TRUE(three.polyline.empty());
}

TEST(CurvePath, PointListEditing) {
    CurvePath path;
    for (int i = 1; i <= 3; ++i) path.appendPoint(pointAt(i, i));
    // Removing no points, or more points than the path has, removes nothing and returns 0.
    EXPECT_EQ(path.removeLastPoints(0), 0);
    EXPECT_EQ(path.removeLastPoints(4), 0);
    EXPECT_EQ(path.pointCount(), 3);
    // Positions count from 1. Position 1 inserts at the front and count + 1 appends, while count +
    // 2 is ignored, leaving 5 points.
    path.insertPoint(pointAt(-1, -1), 1);
    EXPECT_EQ(path.points.front().x, -1);
    path.insertPoint(pointAt(9, 9), path.pointCount() + 1);
    EXPECT_EQ(path.points.back().x, 9);
    path.insertPoint(pointAt(7, 7), path.pointCount() + 2);
    EXPECT_EQ(path.pointCount(), 5);
    EXPECT_EQ(path.removeLastPoints(2), 2);
    // Each call shifts every point by the offset, so two calls move the front x from -1 to 19.
    path.moveOriginTo(10, 0);
    path.moveOriginTo(10, 0);
    EXPECT_EQ(path.points.front().x, 19);
    CurveConfig config;
    config.fillOn = 5;
    // configure turns any non-zero fillOn into 1 and sets 100 smoothing passes and a fill colour
    // of 65280, which is 0x00ff00.
    path.configure("Curve", config);
    EXPECT_EQ(path.fillOn, 1);
    EXPECT_EQ(path.smoothPasses, 100);
    EXPECT_EQ(path.fillColour, 65280);
}

TEST_F(CurveTest, DrawCurveFillStrokeAndClose) {
    CurvePath path;
    path.fillOn = 1;
    path.strokeOn = 0;
    path.fillColour = 0x00ff00;
    for (int i = 0; i < 3; ++i) path.appendPoint(pointAt(i * 10, i * i));
    // Fill without stroke draws one polygon whose pen takes the fill colour, and draws no lines.
    path.drawCurve(surface);
    ASSERT_EQ(surface.calls("drawPolygon").size(), 1u);
    EXPECT_EQ(surface.calls("drawPolygon")[0].state.penColour, 0x00ff00);
    EXPECT_TRUE(surface.calls("drawLine").empty());

    RecordingSurface closed;
    path.fillOn = 0;
    path.strokeOn = 1;
    path.closeOn = 1;
    // Stroked and closed, three points give two segments plus the closing one.
    path.drawCurve(closed);
    EXPECT_EQ(closed.calls("drawLine").size(), 3u);
}

TEST_F(CurveTest, CurveObjectWithOneOrTwoPoints) {
    CurveObject curve;
    curve.points = {1, 1};
    curve.smoothness = 10;
    // A single point draws nothing, and a curve object is never filled.
    drawCurveObject(surface, curve, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(surface.calls("drawLine").empty());
    EXPECT_TRUE(surface.calls("drawPolygon").empty());  // a curve object is never filled
    curve.points = {1, 1, 2, 2};
    // Two points draw one line whose coordinates are the point values times 100 at scale 1.
    drawCurveObject(surface, curve, 0, 0, 1.0f, 0, 0);
    ASSERT_EQ(surface.calls("drawLine").size(), 1u);
    EXPECT_EQ(surface.calls("drawLine")[0].args, (std::vector<long long>{100, 100, 200, 200}));
    curve.points = {1, 1, 2};
    RecordingSurface odd;
    // An odd number of values draws nothing and leaves the shared curvePath() empty under the name
    // Curve.
    drawCurveObject(odd, curve, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(odd.drawingCalls().empty());
    EXPECT_EQ(curvePath().pointCount(), 0);
    EXPECT_EQ(curvePath().name, "Curve");
}

TEST_F(CurveTest, DecorationsOfControlPoints) {
    CurvePath path;
    path.smoothOn = 0;
    path.appendPoint(pointAt(10, 10));
    CurvePoint marked = pointAt(20, 30);
    marked.mark();
    path.appendPoint(marked);
    // The control polygon is drawn only with smoothing on, as one line between the two points.
    path.drawControlPolygon(surface);
    EXPECT_TRUE(surface.calls("drawLine").empty());
    path.smoothOn = 1;
    path.drawControlPolygon(surface);
    EXPECT_EQ(surface.calls("drawLine").size(), 1u);

    // Each control point is a circle of radius 2, so (10, 10) gives 8, 8 to 12, 12. The marked
    // point takes a different brush colour.
    path.drawControlPoints(surface);
    const auto ellipses = surface.calls("drawEllipse");
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(ellipses[0].args, (std::vector<long long>{8, 8, 12, 12}));
    EXPECT_EQ(ellipses[0].state.brushColour, 6316128);
    EXPECT_EQ(ellipses[1].state.brushColour, 255);
    // Numbers count from 1 and sit 5 to the right of and 5 below their point: point 2 at (20, 30)
    // is written at (25, 35).
    path.drawPointNumbers(surface);
    const auto numbers = surface.calls("drawText");
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[1].text, "2");
    EXPECT_EQ(numbers[1].args, (std::vector<long long>{25, 35}));
    EXPECT_EQ(numbers[1].state.textColour, 255);
}

TEST_F(CurveTest, InvertedCurveTwiceRestoresTheBoard) {
    PainterSurface board(100, 100);
    board.setUnit(SurfaceUnit::Pixels);
    board.clear();
    CurvePath path;
    for (auto [x, y] : {std::pair{5.0, 5.0}, {90.0, 20.0}, {40.0, 95.0}}) path.appendPoint(pointAt(x, y, 0));
    path.smoothOn = 1;
    path.buildPolyline(4);
    const QImage before = board.image().copy();
    // Drawing the inverted curve changes the board, and drawing it again restores every pixel.
    path.drawInvertedCurve(board);
    EXPECT_NE(board.image(), before);
    path.drawInvertedCurve(board);
    EXPECT_EQ(board.image(), before);
}

TEST_F(CurveTest, StampPictureEveryStepAndNeverForever) {
    QTemporaryDir dir;
    const QString file = dir.filePath("stamp.png");
    QImage stamp(2, 2, QImage::Format_RGB32);
    stamp.fill(Qt::red);
    ASSERT_TRUE(stamp.save(file));
    CurvePath path;
    path.strokeWidth = 4;
    // Seven polyline points along x = 0, 10, …, 60.
    for (int i = 0; i < 7; ++i) path.polyline.insert(path.polyline.end(), {i * 10, 0});
    // A step of 2 stamps every second point, giving 4 stamps. Each stamp is placed half the stroke
    // width (2) before its point, so x values 20 and 60 give 18 and 58. The picture is released
    // once.
    path.stampPicture(surface, file.toStdString(), 2);
    const auto stamps = surface.calls("drawPicture");
    ASSERT_EQ(stamps.size(), 4u);
    EXPECT_EQ(stamps[1].args[1], 20 - 2);
    EXPECT_EQ(stamps[3].args[1], 60 - 2);
    EXPECT_EQ(surface.calls("releasePicture").size(), 1u);

    RecordingSurface zero;
    path.strokeWidth = 1;  // default step trunc(0.5) = 0 counts as 1
    path.stampPicture(zero, file.toStdString());
    EXPECT_EQ(zero.calls("drawPicture").size(), 7u);

    RecordingSurface missing;
    // A picture that cannot be loaded makes no call at all, not even a release.
    path.stampPicture(missing, "/no/such/stamp.png", 1);
    EXPECT_TRUE(missing.calls().empty());
}

TEST(CurvePath, AbsurdSmoothnessIsCapped) {
    CurvePath path;
    path.smoothOn = 1;
    for (int i = 0; i < 3; ++i) path.appendPoint(pointAt(i * 100, 0));
    // The result must fit within 3 points, 8 copies and kMaxSmoothPasses more. Two billion passes
    // could meet that bound only if the pass count is capped.
    path.buildPolyline(2000000000);
    EXPECT_LE(path.smoothed(2000000000).size(), 3u + 8u + static_cast<std::size_t>(kMaxSmoothPasses));
}

}  // namespace
}  // namespace pelvanto
