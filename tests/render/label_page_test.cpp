/*
 * Checks what drawLabelPage issues on a recording surface: a clear, a shadow and the label in its
 * shape, placed in hundredths of a millimetre, with pen and brush picked from the program settings
 * and page fields, and the drawing state it leaves behind. pageOf builds a white page with a solid
 * fill and ruler minimums of -100, which puts the label's top-left corner at 10000 units, 100 mm
 * in, at zoom 1.
 */
#include "render/label_page.h"

#include "core/records.h"
#include "render_fixture.h"

namespace pelvanto {
namespace {

using LabelPageTest = RenderTest;

LabelPage pageOf(const char* w, const char* h, int shape) {
    LabelPage page;
    page.labelWidth = w;
    page.labelHeight = h;
    page.shape = shape;
    page.cornerSize = 800;
    page.labelColour = kWhite;
    page.fillPattern = 1;
    page.patternColour = 12632256;
    page.rulerMinX = -100;
    page.rulerMinY = -100;
    page.showBackground = true;
    return page;
}

TEST_F(LabelPageTest, RectangleWithShadowAtTheDesignAreaOffset) {
    ProgramSettings settings;
    settings.pageblco = 6316128;
    drawLabelPage(surface, pageOf("90.75", "55.5", LabelShape::Rectangle), settings, 0, 0, 1.0f);
    const auto rects = surface.calls("drawRectangle");
    ASSERT_EQ(rects.size(), 2u);
    // Width 90.75 and height 55.5 come out as 9000 and 5500 units, so the label is drawn to whole
    // millimetres. The shadow is the same box moved 200 units right and down.
    EXPECT_EQ(rects[0].args, (std::vector<long long>{10200, 10200, 19200, 15700}));  // shadow
    EXPECT_EQ(rects[0].state.brushColour, 6316128);
    EXPECT_EQ(rects[1].args, (std::vector<long long>{10000, 10000, 19000, 15500}));
    EXPECT_EQ(surface.calls().front().op, "clear");
    // Left as the next drawer expects it.
    EXPECT_EQ(surface.state().penColour, 0);
    EXPECT_EQ(surface.state().brushKind, kBrushSolid);
    EXPECT_EQ(surface.state().brushColour, kWhite);
    EXPECT_EQ(surface.state().textBackground, kNoColour);
}

TEST_F(LabelPageTest, OutlineColourByPageLineAndBackground) {
    struct Case {
        int pageline;
        bool showBackground;
        Colour labelColour;
        Colour expectedPen;
        Colour expectedBrush;
    };
    // With pageline 1 the outline is black. With 0 the pen takes the fill colour, white when the
    // background is off and the label colour when it is on, so no outline stands out.
    const Case cases[] = {
        {1, true, 0x00ff00, 0, 0x00ff00},
        {1, false, 0x00ff00, 0, kWhite},
        {0, false, 0x00ff00, kWhite, kWhite},
        {0, true, 0x00ff00, 0x00ff00, 0x00ff00},
    };
    for (const Case& c : cases) {
        RecordingSurface s;
        ProgramSettings settings;
        settings.pageline = c.pageline;
        LabelPage page = pageOf("50", "30", LabelShape::Rectangle);
        page.showBackground = c.showBackground;
        page.labelColour = c.labelColour;
        drawLabelPage(s, page, settings, 0, 0, 1.0f);
        // The label is the last rectangle drawn, after the shadow.
        const auto label = s.calls("drawRectangle").back();
        EXPECT_EQ(label.state.penColour, c.expectedPen) << c.pageline << c.showBackground;
        EXPECT_EQ(label.state.brushColour, c.expectedBrush) << c.pageline << c.showBackground;
    }
}

TEST_F(LabelPageTest, DiamondShadowMovesDownOnly) {
    drawLabelPage(surface, pageOf("50", "30", LabelShape::Diamond), ProgramSettings{}, 0, 0, 1.5f);
    const auto polygons = surface.calls("drawPolygon");
    ASSERT_EQ(polygons.size(), 2u);
    // At zoom 1.5 the 50 x 30 mm diamond spans 7500 x 4500 units, with its side points at half
    // height, 2250. The shadow is the same polygon 200 units lower: the offset is not zoomed and
    // not moved sideways.
    const long long L = 15000, T = 15000;  // 100 mm at zoom 1.5
    EXPECT_EQ(polygons[0].args, (std::vector<long long>{L, T + 2450, L + 3750, T + 4700, L + 7500, T + 2450,
                                                        L + 3750, T + 200}));
    EXPECT_EQ(polygons[1].args,
              (std::vector<long long>{L, T + 2250, L + 3750, T + 4500, L + 7500, T + 2250, L + 3750, T}));
}

TEST_F(LabelPageTest, PatternsRoundedCornersAndUnknownShapes) {
    LabelPage page = pageOf("50", "30", LabelShape::RoundedRectangle);
    page.fillPattern = 6;
    page.patternColour = 0;
    drawLabelPage(surface, page, ProgramSettings{}, 0, 0, 2.0f);
    const auto rounded = surface.calls("drawRoundRectangle");
    ASSERT_EQ(rounded.size(), 2u);
    EXPECT_EQ(rounded[1].args[4], 800);  // the corner is not zoomed
    EXPECT_EQ(rounded[1].args[5], 800);
    // Pattern 6 becomes the brush kind and takes the pattern colour, while the label colour, white
    // here, goes to the text background.
    EXPECT_EQ(rounded[1].state.brushKind, 6);
    EXPECT_EQ(rounded[1].state.brushColour, 0);
    EXPECT_EQ(rounded[1].state.textBackground, kWhite);

    // Shape 1 draws an ellipse, and with pattern 1 the brush is solid in the label colour.
    page.shape = 1;
    page.fillPattern = 1;
    page.labelColour = 255;
    RecordingSurface ellipse;
    drawLabelPage(ellipse, page, ProgramSettings{}, 0, 0, 1.0f);
    ASSERT_EQ(ellipse.calls("drawEllipse").size(), 2u);
    EXPECT_EQ(ellipse.calls("drawEllipse")[1].state.brushColour, 255);
    EXPECT_EQ(ellipse.calls("drawEllipse")[1].state.brushKind, kBrushSolid);

    // Shapes 4, 5 and -1 draw nothing after the clear.
    for (int shape : {4, 5, -1}) {
        RecordingSurface s;
        page.shape = shape;
        drawLabelPage(s, page, ProgramSettings{}, 0, 0, 1.0f);
        ASSERT_EQ(s.drawingCalls().size(), 1u);
        EXPECT_EQ(s.drawingCalls()[0].op, "clear");
    }
}

TEST_F(LabelPageTest, CurrentDocumentPageAndScroll) {
    program().currentDocument.page = pageOf("10", "10", LabelShape::Rectangle);
    program().currentDocument.page.designAreaX = 5;
    // This overload reads the page from the program's current document. The expected 8500 and 9500
    // lie 1500 units left of where the 10 mm label sits without designAreaX and scroll, at 10000.
    drawLabelPage(surface, 20, 0, 1.0f);
    EXPECT_EQ(surface.calls("drawRectangle").back().args, (std::vector<long long>{8500, 10000, 9500, 11000}));
}

}  // namespace
}  // namespace pelvanto
