// The canvas's view: centring and the zoom commands, a guide line pulled out
// of the ruler onto the canvas and moved with the keys, the pointer's label
// position and the wheel.
#include "canvas/ruler_widget.h"
#include "canvas_test_support.h"
#include "core/selection.h"

namespace pelvanto {
namespace {

using test::CanvasFixture;
using test::contentOf;

class CanvasView : public CanvasFixture {};

TEST_F(CanvasView, CentringAndZoomSteps) {
    // A 90 mm label at origin 0 with the ruler origin at -100.
    struct Case {
        int widthPixels;  // canvas units = pixels * 2540 / 96
        int32_t scrollX;
    };
    for (const Case& c : {Case{1134, -5}, Case{755, 45}}) {
        canvas->resize(c.widthPixels, 400);
        controller().centreLabelInView(false);
        EXPECT_EQ(canvas->scrollX(), c.scrollX) << c.widthPixels;
    }
    controller().zoomOutStep();
    EXPECT_EQ(controller().zoomText(), "75%");
    EXPECT_EQ(controller().zoomTag(), "75");
    controller().setZoomBox("30%", "30");
    controller().zoomOutStep();
    EXPECT_EQ(controller().zoomText(), "5%");
    controller().zoomOutStep();  // 25 % or below: nothing
    EXPECT_EQ(controller().zoomTag(), "5");
    controller().setZoomBox("20%", "50");  // typed but not committed: that number is lowered, not below 0
    controller().zoomOutStep();
    EXPECT_EQ(controller().zoomTag(), "50");
    controller().setZoomBox("123%", "123");
    controller().resetZoomTo100();
    EXPECT_EQ(controller().zoomText(), "100%");
    EXPECT_EQ(controller().zoomTag(), "100");
}

TEST_F(CanvasView, WheelScrollsBothBarsOneStepPerNotch) {
    const int32_t x = canvas->scrollX(), y = canvas->scrollY();
    controller().wheel(120, 0);
    EXPECT_EQ(canvas->scrollX(), x - 10);
    EXPECT_EQ(canvas->scrollY(), y - 10);
    controller().wheel(-240, 0);
    EXPECT_EQ(canvas->scrollX(), x + 10);
}

TEST_F(CanvasView, GuideLinePulledFromTheRulerAndNudged) {
    QWidget* ruler = area->horizontalRuler();
    const QPoint onCanvas = at(30, 20);
    const QPoint onRuler = ruler->mapFromGlobal(canvas->mapToGlobal(QPoint(onCanvas.x(), 0))) + QPoint(0, 5);
    const LabelDocument before = doc();
    mouse(ruler, QEvent::MouseButtonPress, onRuler, Qt::LeftButton);
    EXPECT_TRUE(state().draggingNewHorizontalGuide);
    const QPoint rulerSide = ruler->mapFromGlobal(canvas->mapToGlobal(onCanvas));
    mouse(ruler, QEvent::MouseMove, rulerSide, Qt::LeftButton);
    mouse(ruler, QEvent::MouseButtonRelease, rulerSide, Qt::LeftButton);
    ASSERT_EQ(doc().guideLines.size(), 1u);
    const GuideLine& g = doc().guideLines[0];
    EXPECT_EQ(g.orientation, 0);
    EXPECT_NEAR(g.y, mmY(onCanvas), 1e-3);
    EXPECT_EQ(g.name, "辅线1");
    EXPECT_TRUE(guideLineSelected());
    EXPECT_FALSE(state().draggingNewHorizontalGuide);
    EXPECT_EQ(doc().currentType, ObjectType::GuideLine);
    stepUndoHistory(-1);
    EXPECT_EQ(contentOf(doc()), contentOf(before));
    stepUndoHistory(1);
    ASSERT_EQ(doc().guideLines.size(), 1u);

    // A press on it selects it; the down key moves it 0.4 mm at 100 %.
    click(at(70, 10));
    EXPECT_FALSE(guideLineSelected());
    click(at(70, doc().guideLines[0].y));
    EXPECT_TRUE(guideLineSelected());
    const float y = doc().guideLines[0].y;
    key(Qt::Key_Down);
    EXPECT_NEAR(doc().guideLines[0].y, y + 0.4f, 1e-4);
    EXPECT_NEAR(program().currentGuideLine.y, y + 0.4f, 1e-4);

    // Dragged with the mouse, it follows to the release.
    hover(at(70, y + 0.4));
    EXPECT_TRUE(state().guideLineUnderPointer);
    drag(at(70, y + 0.4), at(70, 35));
    EXPECT_NEAR(doc().guideLines[0].y, mmY(at(70, 35)), 1e-3);

    controller().deleteAllGuideLines();
    EXPECT_TRUE(doc().guideLines.empty());
    EXPECT_FALSE(guideLineSelected());
}

TEST_F(CanvasView, PointerPositionShowsTheLabelMillimetres) {
    std::string shown;
    controller().hooks().showPointerPosition = [&](const std::string& x, const std::string& y) {
        shown = x + " " + y;
    };
    controller().move({truncUnits(controller().frame().labelXToScreen(12.5)),
                       truncUnits(controller().frame().labelYToScreen(90)), 0});
    EXPECT_EQ(shown, "X:12.50 Y:超出");  // below a 55 mm label
    controller().move({truncUnits(controller().frame().labelXToScreen(-0.01)), 0, 0});
    EXPECT_EQ(shown.substr(0, shown.find(' ')), "X:超出");
}

}  // namespace
}  // namespace pelvanto
