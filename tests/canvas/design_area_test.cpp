// The design area as the main window embeds it: its controls by name, the
// label shown on the canvas board, and the boards registered with the repaint.
#include "canvas/design_area.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QScrollBar>

#include "canvas/design_canvas.h"
#include "core/new_document.h"
#include "core/program.h"
#include "render/label_view.h"
#include "support/fresh_canvas.h"
#include "surface/painter_surface.h"

namespace pelvanto {
namespace {

// A new label, made before the design area that shows it.
struct NewLabel {
    NewLabel() {
        resetProgram();
        initNewLabelDocument(program().currentDocument);
    }
};

// A design area of 640 x 480 shown with a new label.
class ShownDesignArea : public testing::Test {
  protected:
    ShownDesignArea() {
        area.resize(640, 480);
        area.show();
    }
    NewLabel label;
    DesignArea area;
    DesignCanvas& canvas = *area.canvas();
};

TEST_F(ShownDesignArea, ShowsTheLabelOnItsCanvas) {
    EXPECT_NE(area.findChild<QWidget*>(QStringLiteral("标签设计画板")), nullptr);
    EXPECT_NE(area.findChild<QWidget*>(QStringLiteral("标签设计横尺")), nullptr);
    EXPECT_NE(area.findChild<QWidget*>(QStringLiteral("标签设计纵尺")), nullptr);
    EXPECT_NE(area.findChild<QScrollBar*>(QStringLiteral("横向滚动条1")), nullptr);
    EXPECT_EQ(designView().canvas, &area.canvas()->canvasBoard());

    notifyRedraw();
    const QImage& shown = area.canvas()->canvasImage();
    ASSERT_EQ(shown.size(), area.canvas()->size());
    // The white label lies on the design area's colour.
    const QColor corner = shown.pixelColor(0, 0);
    bool sawOther = false;
    for (int x = 0; x < shown.width() && !sawOther; x += 7)
        for (int y = 0; y < shown.height() && !sawOther; y += 7) sawOther = shown.pixelColor(x, y) != corner;
    EXPECT_TRUE(sawOther);
}

// A repaint asked for is made when the canvas is painted, but a read of its
// boards right after the request, with no event run, already shows the label
// as it now is.
TEST_F(ShownDesignArea, TheCanvasReadRightAfterAChangeShowsTheChange) {
    const QImage before = canvas.canvasImage().convertToFormat(QImage::Format_RGB32);

    LabelPage& page = program().currentDocument.page;
    page.labelWidth = "30.00";
    page.labelHeight = "20.00";
    notifyRedraw();
    const QImage read = canvas.canvasImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(read, before);
    EXPECT_EQ(read, test::freshCanvasDrawing(canvas));

    page.labelWidth = "60.00";
    area.controller().refreshRulersAndCanvas();
    const QImage painted = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(painted, read);
    EXPECT_EQ(painted, test::freshCanvasDrawing(canvas));
}

// A ruler asked for again with the same graduation shows the graduation
// alone: a pointer mark, or anything else drawn on it since, is gone.
TEST_F(ShownDesignArea, ARulerDrawnAgainShowsItsGraduationWithoutTheMarksOnIt) {
    area.controller().refreshRulersAndCanvas();
    const QImage across = canvas.horizontalRulerImage().copy();
    const QImage down = canvas.verticalRulerImage().copy();
    area.controller().refreshRulersAndCanvas();
    EXPECT_EQ(canvas.horizontalRulerImage(), across);

    area.controller().move({canvas.pixelsToUnitsX(120), canvas.pixelsToUnitsY(90), 0});
    ASSERT_NE(canvas.horizontalRulerImage(), across);
    ASSERT_NE(canvas.verticalRulerImage(), down);
    area.controller().refreshRulersAndCanvas();
    EXPECT_EQ(canvas.horizontalRulerImage(), across);
    EXPECT_EQ(canvas.verticalRulerImage(), down);

    canvas.horizontalRuler().drawLine(0, 0, canvas.pixelsToUnitsX(200), 0);
    canvas.verticalRuler().drawLine(0, 0, 0, canvas.pixelsToUnitsY(200));
    ASSERT_NE(canvas.horizontalRulerImage(), across);
    area.controller().refreshRulersAndCanvas();
    EXPECT_EQ(canvas.horizontalRulerImage(), across);
    EXPECT_EQ(canvas.verticalRulerImage(), down);
}

// While the main window lays itself out the canvas's paints are held (holds
// nest): a paint then shows the board as it stands, and the end of the last
// hold asks for the paint that shows the label as it now is.
TEST_F(ShownDesignArea, APaintHeldWhileTheWindowLaysItselfOutIsMadeWhenTheHoldEnds) {
    const auto paint = [&] { return canvas.grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage before = paint();

    LabelPage& page = program().currentDocument.page;
    page.labelWidth = "30.00";
    page.labelHeight = "20.00";
    {
        const CanvasPaintHold outer(&canvas);
        {
            const CanvasPaintHold inner(&canvas);
            notifyRedraw();
            EXPECT_EQ(paint(), before);
        }
        EXPECT_EQ(paint(), before);
        EXPECT_TRUE(designView().stale);
    }
    QDeadlineTimer deadline(30000);
    while (designView().stale && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_FALSE(designView().stale) << "the end of the hold asked for no paint";
    const QImage painted = paint();
    EXPECT_NE(painted, before);
    EXPECT_EQ(painted, test::freshCanvasDrawing(canvas));
}

}  // namespace
}  // namespace pelvanto
