/*
 * Tests drawing objects layer by layer, guide lines, the selection marks around selected objects,
 * and the design view's repaints. Most checks run on a recording surface that logs each call with
 * the state it drew in; the rest compare two pixel surfaces. rectangle and text build unfilled
 * rectangles and plain texts on a given layer, and drawEachAlone draws each selected object's
 * marks by itself as the reference for the one-pass marks. The tests share the program's current
 * document, settings and design view, and the view tests put back a fresh DesignView at the end.
 */
#include <array>

#include "core/records.h"
#include "render/label_page.h"
#include "render/label_view.h"
#include "render/layer_drawing.h"
#include "render/selection_marks.h"
#include "render_fixture.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

using LayerTest = RenderTest;

// An unfilled rectangle with pattern 1, its box in label millimetres.
RectangleObject rectangle(float x1, float y1, float x2, float y2, int layer) {
    RectangleObject r;
    r.x1 = x1;
    r.y1 = y1;
    r.x2 = x2;
    r.y2 = y2;
    r.layer = layer;
    r.fillColour = kNoColour;
    r.fillPattern = 1;
    return r;
}

TextObject text(int layer, const char* content) {
    TextObject t;
    t.layer = layer;
    t.content = content;
    t.fontSize = 9;
    t.backgroundColour = kNoColour;
    t.dataField = -1;
    return t;
}

TEST_F(LayerTest, LayersThenListOrderAndHiddenObjects) {
    LabelDocument doc;
    doc.texts.push_back(text(2, "t-layer2"));
    doc.texts.push_back(text(1, "t-layer1"));
    doc.rectangles.push_back(rectangle(0, 0, 1, 1, 1));
    doc.rectangles.push_back(rectangle(0, 0, 2, 2, 3));
    RectangleObject hidden = rectangle(0, 0, 3, 3, 1);
    hidden.hidden = true;
    doc.rectangles.push_back(hidden);
    doc.texts.push_back(text(1000000000, "far"));  // a huge layer number costs nothing extra

    drawObjectsByLayer(1, 2, surface, doc, 0, 0, 1.0f, 0, 0);
    std::vector<std::string> order;
    for (const SurfaceCall& c : surface.drawingCalls()) {
        // Rectangles are logged as round rectangles. An x2 of 1 mm or 2 mm shows as 100 or 200
        // units, which tells the drawn rectangles apart.
        if (c.op == "drawRoundRectangle") order.push_back("rect" + std::to_string(c.args[2]));
        if (c.op == "writeText" && c.args[0] == 0) order.push_back("text");
    }
    // Layer 1: the rectangle (list 5) under the text (list 10); then layer 2; layer 3 is out of range.
    EXPECT_EQ(order, (std::vector<std::string>{"rect100", "text", "text"}));
    std::string written;
    for (const SurfaceCall& c : surface.calls("writeText")) written += c.text;
    // The layer-1 text is written before the layer-2 text, although the list holds them the other
    // way round.
    EXPECT_EQ(written, "t-layer1t-layer2");

    RecordingSurface none;
    // A first layer above the count, and a count of zero, each give no call at all, not even a
    // clear.
    drawObjectsByLayer(3, 1, none, doc, 0, 0, 1.0f, 0, 0);
    EXPECT_TRUE(none.calls().empty());
    drawObjectsByLayer(1, 0, none, doc, 0, 0, 1.0f, 0, 0);  // layer count 0: no object
    EXPECT_TRUE(none.calls().empty());
}

TEST_F(LayerTest, CurrentObjectOfTypeAndPolygonSegments) {
    // The label page and an unknown type code are not drawable objects and produce no call.
    drawCurrentObjectOfType(ObjectType::LabelPage, surface, 0, 0, 1.0f);
    drawCurrentObjectOfType(12345, surface, 0, 0, 1.0f);
    EXPECT_TRUE(surface.calls().empty());

    program().polygonDefaults.points = {1, 1};
    // One point gives no segment. With three points only the newest segment is drawn, from (2, 2)
    // to (3, 4) mm, which is 200,200 to 300,400 units.
    drawCurrentObjectOfType(ObjectType::Polygon, surface, 0, 0, 1.0f);
    EXPECT_TRUE(surface.calls("drawLine").empty());
    program().polygonDefaults.points = {1, 1, 2, 2, 3, 4};
    drawCurrentObjectOfType(ObjectType::Polygon, surface, 0, 0, 1.0f);
    ASSERT_EQ(surface.calls("drawLine").size(), 1u);
    EXPECT_EQ(surface.calls("drawLine")[0].args, (std::vector<long long>{200, 200, 300, 400}));

    // Drawing the current curve empties the curve path and takes its smoothing passes from the
    // curve defaults, and it draws nothing.
    curvePath().appendPoint(CurvePoint{});
    program().curveDefaults.smoothness = 42;
    RecordingSurface curve;
    drawCurrentObjectOfType(ObjectType::Curve, curve, 0, 0, 1.0f);
    EXPECT_TRUE(curve.calls().empty());
    EXPECT_EQ(curvePath().pointCount(), 0);
    EXPECT_EQ(curvePath().smoothPasses, 42);

    // The rectangle defaults are drawn although their layer is 0.
    program().rectangleDefaults = rectangle(1, 1, 2, 2, 0);
    drawCurrentObjectOfType(ObjectType::Rectangle, curve, 0, 0, 1.0f);
    EXPECT_EQ(curve.calls("drawRoundRectangle").size(), 1u);
}

TEST_F(LayerTest, GuideLinesAcrossTheBoard) {
    LabelDocument doc;
    GuideLine horizontal;
    horizontal.name = "h";
    horizontal.y = 5;
    GuideLine vertical;
    vertical.name = "v";
    vertical.orientation = GuideOrientation::Vertical;
    vertical.x = 2;
    GuideLine unnamed = vertical;
    unnamed.name.clear();
    doc.guideLines = {horizontal, vertical, unnamed};
    program().systemSettings.pagelinauxtp = 3;
    program().systemSettings.pagelinauxco = 16711824;
    // At 96 dpi the board is 2540 by 1270 hundredths of a millimetre, and each guide spans the
    // board. The horizontal guide at y 5 mm = 500 runs the full width; the vertical one at x 2 mm
    // = 200 runs the full height.
    RecordingSurface board(96, 48);  // one inch by half an inch
    drawGuideLines(board, doc, 0, 0, 1.0f, 0, 0);
    const auto lines = board.calls("drawLine");
    // The guide with no name draws no line, so three guides give two lines.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, (std::vector<long long>{0, 500, 2540, 500}));
    EXPECT_EQ(lines[1].args, (std::vector<long long>{200, 0, 200, 1270}));
    // The pen style and colour come from pagelinauxtp and pagelinauxco in the system settings.
    EXPECT_EQ(lines[0].state.penStyle, 3);
    EXPECT_EQ(lines[0].state.penColour, 16711824);
    EXPECT_EQ(board.state().brushKind, kBrushSolid);
}

using MarksTest = RenderTest;

// Collects the x and y of each drawPicture call in call order, which are the glyphs' positions.
std::vector<long long> positions(const std::vector<SurfaceCall>& pictures) {
    std::vector<long long> out;
    for (const SurfaceCall& c : pictures) {
        out.push_back(c.args[1]);
        out.push_back(c.args[2]);
    }
    return out;
}

TEST_F(MarksTest, WorkedExampleOfHandlesAndAuxiliaryLines) {
    // The box (1, 0.5)..(4, 2) mm is 100,50..400,200 in units, and its centre is 250,125.
    program().currentDocument.rectangles.push_back(rectangle(1, 0.5f, 4, 2, 1));
    program().currentDocument.rectangles[0].selected = true;
    program().systemSettings.auxiline = 3;
    program().systemSettings.linecolor = 16711680;
    int32_t flag = 0;
    drawSelectionMarks(surface, 0, 0, 1.0f, flag);
    // The flag is set to 1 once marks have been drawn.
    EXPECT_EQ(flag, 1);
    const auto pictures = surface.calls("drawPicture");
    ASSERT_EQ(pictures.size(), 9u);
    // Centre mark first, white left out; then 1, 2, 5, 6, 7, 8, 3, 4.
    EXPECT_EQ(pictures[0].args[5], -16777215);
    // A corner handle's glyph starts 360 units up and left of a top or left edge and 40 past a
    // bottom or right edge, so handle 1 sits at 100 - 360, 50 - 360 = -260, -310. Mid handles
    // start 160 before the middle, 250 - 160 = 90. The centre mark starts at 250 - 140, 125 - 140.
    EXPECT_EQ(positions(pictures), (std::vector<long long>{110, -15, -260, -310, -260, 240, 90, -310, 90, 240,
                                                           -260, -35, 440, -35, 440, -310, 440, 240}));
    EXPECT_EQ(pictures[1].args[3], 212);  // own size: 8 pixels at 96 dpi, in drawing units
    const auto lines = surface.calls("drawLine");
    ASSERT_EQ(lines.size(), 4u);
    // With style 3 the top-left corner gets lines from the left edge at y 50 and from the top edge
    // at x 100. The other two run at y 160 and x 360, 40 units inside the box's bottom and right.
    EXPECT_EQ(lines[0].args, (std::vector<long long>{0, 50, 100, 50}));
    EXPECT_EQ(lines[1].args, (std::vector<long long>{100, 0, 100, 50}));
    EXPECT_EQ(lines[2].args, (std::vector<long long>{0, 160, 100, 160}));
    EXPECT_EQ(lines[3].args, (std::vector<long long>{360, 0, 360, 50}));
    EXPECT_EQ(lines[0].state.penStyle, kPenDot);
    EXPECT_EQ(lines[0].state.penWidth, 0);
    EXPECT_EQ(lines[0].state.penColour, 16711680);
    // After drawing, the mark box is reset to kNoMark.
    EXPECT_EQ(selectionMarkState().markLeft, kNoMark);
    EXPECT_EQ(surface.state().brushKind, kBrushSolid);
}

// Draws the marks of every selected object of the current document alone,
// one after the other in document order.
void drawEachAlone(DrawingSurface& surface, int32_t style, int32_t scrollX, int32_t scrollY, float zoom) {
    // Each box goes through labelToSurface with the page's ruler minimum, the scroll and the zoom.
    // The colour 0x0000ff matches the linecolor the tests set.
    const LabelDocument& d = program().currentDocument;
    forEachObjectList(d, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        for (const auto& o : list) {
            if (!o.selected) continue;
            int32_t f = 0;
            // Each object gets a fresh flag. Locked becomes 1 or 0, and the visibility argument is
            // 0 for a hidden object.
            drawObjectSelectionMarks(surface, style, 0x0000ff,
                                     labelToSurface(o.x1, d.page.rulerMinX, scrollX, zoom),
                                     labelToSurface(o.y1, d.page.rulerMinY, scrollY, zoom),
                                     labelToSurface(o.x2, d.page.rulerMinX, scrollX, zoom),
                                     labelToSurface(o.y2, d.page.rulerMinY, scrollY, zoom), T::kTypeCode,
                                     o.locked ? 1 : 0, o.hidden ? 0 : 1, f);
        }
    });
}

// The marks of many selected objects drawn in one pass show what drawing
// each object's marks alone, in document order, shows: on the board, near
// its edges and far off it, boxes sharing auxiliary lines, locked, hidden
// and right-to-left ones, for every auxiliary-line style.
TEST_F(MarksTest, MarksOfManyObjectsAsEachDrawnAlone) {
    LabelDocument& d = program().currentDocument;
    d.page.rulerMinX = -2;
    d.page.rulerMinY = 1;
    // Boxes on the board and near or past its edges. The fourth is stored right to left, the tenth
    // repeats the first, and the last sits at 1e9 mm.
    const float boxes[][4] = {{5, 5, 20, 15},    {25, 5, 40, 15},  {5, 25, 20, 35},  {45, 2, 30, 12},
                              {70, 40, 90, 60},  {-30, 5, -5, 15}, {5, -40, 20, -4}, {400, 5, 420, 15},
                              {5, 900, 20, 910}, {5, 5, 20, 15},   {60, 25, 79, 33}, {1e9f, 5, 2e9f, 15}};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        RectangleObject r = rectangle(boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3], 1);
        // The third box stays unselected, the fourth is locked and the fifth hidden.
        r.selected = i != 2;
        r.locked = i == 3;
        r.hidden = i == 4;
        d.rectangles.push_back(r);
    }
    LineObject line;
    line.x1 = 50, line.y1 = 30, line.x2 = 10, line.y2 = 20, line.selected = true;
    d.lines.push_back(line);
    const int32_t scrollX = 3, scrollY = -2;
    const float zoom = 1.5f;
    for (int32_t style : {0, 1, 2, 3}) {
        program().systemSettings.auxiline = style;
        program().systemSettings.linecolor = 0x0000ff;
        PainterSurface pass(400, 300), alone(400, 300);
        int32_t flag = 0;
        drawSelectionMarks(pass, scrollX, scrollY, zoom, flag);
        EXPECT_EQ(flag, 1);
        drawEachAlone(alone, style, scrollX, scrollY, zoom);
        EXPECT_EQ(pass.image(), alone.image()) << "style " << style;
        EXPECT_EQ(selectionMarkState().markLeft, kNoMark);
    }
}

// A dense grid of selected boxes and lines whose rows and columns share
// auxiliary lines, whose handles cover their neighbours' lines (so a line
// drawn at any turn but its last drawer's shows), with boxes whose top
// equals another's left (one place across and down), lines of style 3
// sharing a place with different ends (the longer or the shorter last), and
// objects around and far beyond the reach of the board's edges (one far
// below a wide board but in reach across it): the one pass shows what each
// drawn alone shows.
TEST_F(MarksTest, MarksOfSharedLinesAsEachDrawnAlone) {
    LabelDocument& d = program().currentDocument;
    PainterSurface probe(300, 200);
    // The probe's pixel size, converted to hundredths of a millimetre and then to millimetres, so
    // the edge boxes below can be placed against the board's edges.
    const float boardWidth = static_cast<float>(probe.fromPixelsX(probe.pixelWidth())) / 100.0f;
    const float boardHeight = static_cast<float>(probe.fromPixelsY(probe.pixelHeight())) / 100.0f;
    int n = 0;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column, ++n) {
            // Odd rows run right to left: the last of a row has the shortest lines of style 3.
            const float x = -4.0f + 2.5f * static_cast<float>(row % 2 == 0 ? column : 11 - column);
            const float y = -4.0f + 2.5f * static_cast<float>(row);
            // Every fifth cell, starting at the fourth, holds a selected diagonal line instead of
            // a box.
            if (n % 5 == 3) {
                LineObject line;
                line.x1 = x, line.y1 = y + 2, line.x2 = x + 2, line.y2 = y;
                line.selected = true;
                d.lines.push_back(line);
                continue;
            }
            RectangleObject r =
                column % 2 == 0 ? rectangle(x, y, x + 2, y + 2, 1) : rectangle(x + 2, y, x, y + 2, 1);
            // Boxes are left unselected, locked or hidden by n modulo 7, 11 and 13.
            r.selected = n % 7 != 4;
            r.locked = n % 11 == 2;
            r.hidden = n % 13 == 6;
            d.rectangles.push_back(r);
        }
    }
    // Boxes 9.99, 10 and 10.01 mm past the right and bottom edges and about 10 mm before the left
    // and top, plus boxes at 1e6 and beyond 1e9, and one spanning -1e9 to 1e9.
    const float edges[][4] = {{boardWidth + 9.99f, 5, boardWidth + 12, 8},
                              {boardWidth + 10.0f, 6, boardWidth + 12, 9},
                              {boardWidth + 10.01f, 7, boardWidth + 12, 10},
                              {5, boardHeight + 9.99f, 8, boardHeight + 12},
                              {6, boardHeight + 10.01f, 9, boardHeight + 12},
                              {-10.01f, 3, -9.99f, 4},
                              {3, -10.01f, 4, -9.99f},
                              {boardHeight + 15, 1e6f, boardHeight + 17, 1e6f + 2},
                              {-1e9f, -1e9f, 1e9f, 1e9f},
                              {2e9f, 3, 3e9f, 5}};
    for (const auto& e : edges) {
        RectangleObject r = rectangle(e[0], e[1], e[2], e[3], 1);
        r.selected = true;
        d.rectangles.push_back(r);
    }
    // Boxes just off each edge whose nearest glyphs reach onto the board by
    // a pixel or miss it by one.
    for (const float off : {0.3f, 0.5f, 1.0f, 2.0f, 2.4f, 2.6f, 3.0f, 3.4f, 3.6f, 3.8f}) {
        for (const auto& e : {std::array<float, 4>{-off - 3, 20, -off, 22},
                              {boardWidth + off, 25, boardWidth + off + 2, 27},
                              {30, -off - 3, 32, -off},
                              {35, boardHeight + off, 37, boardHeight + off + 2}}) {
            RectangleObject r = rectangle(e[0], e[1], e[2], e[3], 1);
            r.selected = true;
            d.rectangles.push_back(r);
        }
    }
    // Style 0 draws no auxiliary lines, so only styles 1 to 3 are compared here.
    for (int32_t style : {1, 2, 3}) {
        program().systemSettings.auxiline = style;
        program().systemSettings.linecolor = 0x0000ff;
        PainterSurface pass(300, 200), alone(300, 200);
        int32_t flag = 0;
        drawSelectionMarks(pass, 0, 0, 1.0f, flag);
        drawEachAlone(alone, style, 0, 0, 1.0f);
        EXPECT_EQ(pass.image(), alone.image()) << "style " << style;
    }
}

TEST_F(MarksTest, LineHandlesAndRightToLeftBoxes) {
    // For a line the handles are centred on its ends, 160 units out each way: end 400,200 gives
    // 240,40 and end 100,50 gives -60,-110. Handle 9 is the centre mark, and handle 5 has no place
    // on a line.
    EXPECT_EQ(*handleGlyphPosition(1, ObjectType::Line, 400, 200, 100, 50), (SurfacePoint{240, 40}));
    EXPECT_EQ(*handleGlyphPosition(4, ObjectType::Line, 400, 200, 100, 50), (SurfacePoint{-60, -110}));
    EXPECT_EQ(*handleGlyphPosition(9, ObjectType::Line, 400, 200, 100, 50), (SurfacePoint{110, -15}));
    EXPECT_FALSE(handleGlyphPosition(5, ObjectType::Line, 400, 200, 100, 50));
    // A box stored right to left keeps its handles at its true corners.
    EXPECT_EQ(*handleGlyphPosition(1, ObjectType::Rectangle, 400, 50, 100, 200), (SurfacePoint{-260, -310}));
    EXPECT_EQ(*handleGlyphPosition(4, ObjectType::Rectangle, 400, 50, 100, 200), (SurfacePoint{440, 240}));
    // Hit boxes: 320 x 320 from each handle glyph, 280 x 280 for the centre.
    EXPECT_EQ(handleAt(ObjectType::Rectangle, 100, 50, 400, 200, -260, -310), 1);
    EXPECT_EQ(handleAt(ObjectType::Rectangle, 100, 50, 400, 200, 759, 559), 4);
    // The centre of the 100 x 100 mm box is at 15000. 12000 lies 3000 off it and away from every
    // handle, so nothing is hit.
    EXPECT_EQ(handleAt(ObjectType::Rectangle, 10000, 10000, 20000, 20000, 15000, 15000), 9);
    EXPECT_EQ(handleAt(ObjectType::Rectangle, 10000, 10000, 20000, 20000, 12000, 12000), 0);

    LineObject line;
    line.x1 = 4;
    line.y1 = 2;
    line.x2 = 1;
    line.y2 = 0.5f;
    line.selected = true;
    program().currentDocument.lines.push_back(line);
    int32_t flag = 0;
    drawSelectionMarks(surface, 0, 0, 1.0f, flag);
    // A line's marks are the centre glyph, then the handles at its first and second end.
    EXPECT_EQ(positions(surface.calls("drawPicture")),
              (std::vector<long long>{110, -15, 240, 40, -60, -110}));
}

TEST_F(MarksTest, GlyphsTellLockedAndHidden) {
    struct Case {
        bool locked;
        bool hidden;
        MarkGlyph centre;
        MarkGlyph handle;
    };
    const Case cases[] = {
        {false, false, MarkGlyph::GreenCentre, MarkGlyph::GreenHandle},
        {true, false, MarkGlyph::GreyCentre, MarkGlyph::LockHandle},
        {false, true, MarkGlyph::GreyCentre, MarkGlyph::GreyHandle},
        {true, true, MarkGlyph::GreyCentre, MarkGlyph::LockHandle},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        int32_t flag = 0;
        // Locked picks the lock handle even when the object is hidden. Either locked or hidden
        // turns the centre grey.
        drawObjectSelectionMarks(s, 0, 0, 100, 100, 200, 200, ObjectType::Rectangle, c.locked, !c.hidden,
                                 flag);
        const auto loads = s.calls("loadPicture");
        ASSERT_EQ(loads.size(), 2u);
        // The loaded glyph is identified by the size of its picture data.
        EXPECT_EQ(loads[0].args[1], static_cast<long long>(markGlyphPicture(c.centre).size()));
        EXPECT_EQ(loads[1].args[1], static_cast<long long>(markGlyphPicture(c.handle).size()));
        EXPECT_NE(markGlyphPicture(c.handle), markGlyphPicture(MarkGlyph::GreenCentre));
        EXPECT_TRUE(s.calls("drawLine").empty());  // style 0: no auxiliary lines
    }
}

TEST_F(MarksTest, DrawAllSelectionMarksTakesOneObjectOut) {
    LabelDocument& doc = program().currentDocument;
    BarcodeObject barcode;
    barcode.selected = true;
    barcode.name = "code";
    doc.barcodes.push_back(barcode);
    TextObject t = text(1, "x");
    t.selected = true;
    doc.texts = {text(1, "a"), t};
    // The flag starts at 5, so the test can see it being overwritten.
    int32_t flag = 5;
    program().currentObjectType = ObjectType::Barcode;
    // Takes the only barcode out of the selection. The remaining selected text becomes the current
    // object: its index 2 and its content go to the program, while currentObjectType stays
    // Barcode.
    drawAllSelectionMarks(ObjectType::Barcode, 1, surface, 0, 0, 1.0f, flag);
    EXPECT_FALSE(doc.barcodes[0].selected);
    EXPECT_TRUE(doc.texts[1].selected);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(program().currentObjectIndex, 2);  // the text's place in its own list
    EXPECT_EQ(program().textDefaults.content, "x");
    EXPECT_EQ(program().currentObjectType, ObjectType::Barcode);

    RecordingSurface again;
    program().currentObjectIndex = 7;
    drawAllSelectionMarks(ObjectType::Text, 2, again, 0, 0, 1.0f, flag);  // the only one left
    // With no selection left the flag is 0, the current index is untouched and no mark is drawn.
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(program().currentObjectIndex, 7);
    EXPECT_TRUE(again.calls("drawPicture").empty());
}

TEST_F(MarksTest, RefreshWipesMarksAndTurnsThePanel) {
    PainterSurface canvas(200, 200);
    PainterSurface backBuffer(200, 200);
    backBuffer.setBackgroundColour(0x00ff00);
    backBuffer.clear();
    designView().canvas = &canvas;
    designView().backBuffer = &backBuffer;
    int32_t shownType = 0;
    bool suppressedWhileShown = false;
    // Records the page type of a property-page change, and whether redraws were suppressed while
    // it was sent.
    addChangeListener([&](const DocumentChange& c) {
        if (!c.touches(Changed::PropertyPage)) return;
        shownType = c.pageType;
        suppressedWhileShown = program().suppressRedraw;
    });
    selectionMarkState().markLeft = 100;
    // For the label page, the canvas is overwritten with the back buffer, which wipes the marks,
    // and the property page turns to the label page. Redraws are suppressed only while that change
    // is sent.
    refreshSelectionMarks(ObjectType::LabelPage);
    EXPECT_EQ(canvas.image(), backBuffer.image());
    EXPECT_EQ(shownType, ObjectType::LabelPage);
    EXPECT_TRUE(suppressedWhileShown);
    EXPECT_FALSE(program().suppressRedraw);

    SelectionMarkState& m = selectionMarkState();
    m.markLeft = 1000;
    m.markTop = 1000;
    m.markRight = 3000;
    m.markBottom = 3000;
    // With a mark box set and a rectangle type, marks are drawn on the canvas and objectSelected
    // becomes 1.
    refreshSelectionMarks(ObjectType::Rectangle);
    EXPECT_NE(canvas.image(), backBuffer.image());
    EXPECT_EQ(program().objectSelected, 1);
    // designView is shared program state pointing at local surfaces, so it is reset before they go
    // out of scope.
    designView() = DesignView{};
}

using ViewTest = RenderTest;

TEST_F(ViewTest, RepaintFillsBackBufferWithoutMarksAndCanvasWithThem) {
    Program& p = program();
    p.currentDocument.page.labelWidth = "40";
    p.currentDocument.page.labelHeight = "30";
    p.currentDocument.page.labelColour = kWhite;
    p.currentDocument.page.fillPattern = 1;
    p.currentDocument.page.showBackground = true;
    p.currentDocument.page.layerCount = 1;
    RectangleObject r = rectangle(5, 5, 15, 15, 1);
    r.selected = true;
    r.lineWidth = 20;
    p.currentDocument.rectangles.push_back(r);
    PainterSurface canvas(300, 200);
    PainterSurface backBuffer(10, 10);
    canvas.setBackgroundColour(8421504);
    backBuffer.setBackgroundColour(8421504);
    int focused = 0;
    p.hooks.focusDesignCanvas = [&] { ++focused; };

    // While redraws are suppressed, redrawLabelView changes nothing: no pixels, no resize of the
    // back buffer and no focus call.
    p.suppressRedraw = true;
    const QImage untouched = canvas.image().copy();
    redrawLabelView(canvas, backBuffer, 0, 0, 1.0f);
    EXPECT_EQ(canvas.image(), untouched);
    EXPECT_EQ(backBuffer.pixelWidth(), 10);
    EXPECT_EQ(focused, 0);

    designView().canvas = &canvas;
    designView().backBuffer = &backBuffer;
    designView().zoom = [] { return 1.0f; };
    redrawDesignCanvas();  // repaints even while suppressed
    // The back buffer has been resized to the canvas's 300-pixel width.
    EXPECT_EQ(backBuffer.pixelWidth(), 300);
    EXPECT_NE(canvas.image(), backBuffer.image());  // the marks are on the canvas only
    const QImage withMarks = canvas.image().copy();

    p.suppressRedraw = false;
    p.currentDocument.rectangles[0].selected = false;
    // Unsuppressed and with no selection, the canvas and the back buffer match, and the focus hook
    // has run once.
    redrawLabelView(canvas, backBuffer, 0, 0, 1.0f);
    EXPECT_EQ(canvas.image(), backBuffer.image());
    EXPECT_NE(canvas.image(), withMarks);
    EXPECT_EQ(focused, 1);
    designView() = DesignView{};
}

// A repaint asked for by requests that named what they changed looks at
// those objects in full (their colour here, which their outline does not
// show); one request that named nothing makes it look at every object.
TEST_F(ViewTest, PendingRepaintShowsEveryChangeItWasAskedFor) {
    Program& p = program();
    LabelDocument& d = p.currentDocument;
    d.page.labelWidth = "60";
    d.page.labelHeight = "30";
    d.page.labelColour = kWhite;
    d.page.fillPattern = 1;
    d.page.showBackground = true;
    d.page.layerCount = 2;
    d.rectangles = {rectangle(5, 5, 20, 20, 1), rectangle(30, 5, 45, 20, 2)};
    PainterSurface canvas(300, 200);
    PainterSurface backBuffer(10, 10);
    canvas.setBackgroundColour(8421504);
    backBuffer.setBackgroundColour(8421504);
    designView().canvas = &canvas;
    designView().backBuffer = &backBuffer;
    designView().zoom = [] { return 1.0f; };
    redrawDesignCanvas();
    // Draws the label from scratch at zoom 1 with no scroll. It is the reference every repaint
    // must match.
    auto fresh = [&] {
        PainterSurface plain(300, 200);
        SurfaceState start;
        start.backgroundColour = 8421504;
        plain.setState(start);
        drawLabelPage(plain, d.page, p.systemSettings, 0, 0, 1.0f);
        drawObjectsByLayer(1, d.page.layerCount, plain, d, 0, 0, 1.0f, d.page.rulerMinX, d.page.rulerMinY);
        return plain.image().copy();
    };
    const ChangedObjects first = {{ObjectType::Rectangle, 0}}, second = {{ObjectType::Rectangle, 1}};
    // Each step recolours one rectangle and asks for the repaint, named or
    // not; the pending repaint is then made as a paint makes it.
    struct Step {
        size_t rectangle;
        const ChangedObjects* named;  // null: the request names nothing
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"one named request", {{0, &first}}},
        {"two named requests", {{0, &first}, {1, &second}}},
        {"an unnamed request, then a named one", {{0, nullptr}, {1, &second}}},
        {"a named request, then an unnamed one", {{0, &first}, {1, nullptr}}},
        {"a named request naming the other rectangle", {{0, &second}, {1, nullptr}}},
    };
    SurfaceColour colour = 0x0000ff;
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            // A new fill for each step, starting with 0x0000ff * 7 + 0x203040 = 0x203739, kept to
            // 24 bits.
            colour = (colour * 7 + 0x203040) & 0xffffff;
            d.rectangles[step.rectangle].fillColour = colour;
            if (step.named)
                markDesignCanvasStale(*step.named);
            else
                markDesignCanvasStale();
        }
        // The pending repaint must take in every request made since the last one, and it clears
        // stale.
        redrawStaleDesignCanvas();
        EXPECT_FALSE(designView().stale) << c.name;
        EXPECT_EQ(backBuffer.image(), fresh()) << c.name;
    }
    // A repaint made at once with what an edit named also shows what the
    // pending requests asked for.
    d.rectangles[0].fillColour = 0x00ff00;
    markDesignCanvasStale(first);
    d.rectangles[1].fillColour = 0xff00ff;
    // The request naming first is still pending, so this repaint must show rectangle 0's change as
    // well as the one named here.
    redrawDesignCanvas(second);
    EXPECT_EQ(backBuffer.image(), fresh());
    d.rectangles[0].fillColour = 0x808000;
    markDesignCanvasStale();
    d.rectangles[1].fillColour = 0x008080;
    // The pending request named nothing, so this repaint must look at every object, not only
    // second.
    redrawDesignCanvas(second);
    EXPECT_EQ(backBuffer.image(), fresh());
    designView() = DesignView{};
}

}  // namespace
}  // namespace pelvanto
