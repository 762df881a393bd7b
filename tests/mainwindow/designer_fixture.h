#pragma once
// The designer as the program starts it (its services, then the main window
// with every hook it installs), a few objects placed on the label, and what
// the screen shows of the canvas compared with the document drawn afresh.
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <string>

#include "app/startup.h"
#include "canvas/design_canvas.h"
#include "core/object_list.h"
#include "core/undo_history.h"
#include "main_window_fixture.h"
#include "render/label_view.h"
#include "surface/painter_surface.h"

namespace pelvanto::test {

class DesignerTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        installProgramServices();
        start();
        canvas_ = static_cast<DesignCanvas*>(w().canvas());
        ASSERT_NE(canvas_, nullptr);
    }

    // An object of the label, as a read label file brings it.
    template <class T>
    T& place(float x1, float y1, float x2, float y2) {
        LabelDocument& d = program().currentDocument;
        T& o = objectList<T>(d).emplace_back();
        o.x1 = x1, o.y1 = y1, o.x2 = x2, o.y2 = y2;
        o.width = x2 - x1, o.height = y2 - y1;
        o.layer = o.sequenceNumber = ++d.page.layerCount;
        return o;
    }
    // After placing: the designer shows the label as after opening it.
    void showPlaced() {
        Program& p = program();
        refreshObjectList(1, p.currentDocument.page.layerCount, true);
        restartUndoHistory();
        notifyRedraw();
        settle();
    }

    // The canvas pixel of a label position (millimetres).
    QPoint pixelAt(float x, float y) {
        const CanvasFrame f = canvas_->controller().frame();
        return {DesignCanvas::unitsToPixelsX(static_cast<int32_t>(f.labelXToScreen(x))),
                DesignCanvas::unitsToPixelsY(static_cast<int32_t>(f.labelYToScreen(y)))};
    }
    void click(float x, float y, Qt::KeyboardModifiers keys = {}, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseMove(canvas_, pixelAt(x, y));
        QTest::mouseClick(canvas_, button, keys, pixelAt(x, y));
        settle();
    }
    void key(int k, Qt::KeyboardModifiers keys = {}) {
        QTest::keyClick(canvas_, static_cast<Qt::Key>(k), keys);
        settle();
    }

    // What the screen shows of the canvas: the window's backing store, which
    // changes only when the canvas is repainted, unlike a grab that paints
    // the widget anew.
    QImage shownCanvas() {
        settle();
        QWidget* top = canvas_->window();
        const QPoint at = canvas_->mapTo(top, QPoint(0, 0));
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(
            top->winId(), at.x(), at.y(), canvas_->width(), canvas_->height());
        return shot.toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The document drawn afresh at the canvas's size, scroll and zoom.
    QImage freshCanvas() {
        const int32_t colour = program().systemSettings.pagecolor;
        PainterSurface board(canvas_->width(), canvas_->height(), 96, 96);
        PainterSurface back(1, 1, 96, 96);
        board.setBackgroundColour(colour);
        back.setBackgroundColour(colour);
        redrawLabelView(board, back, canvas_->scrollX(), canvas_->scrollY(),
                        canvas_->controller().zoomFactor());
        return board.image().convertToFormat(QImage::Format_RGB32);
    }
    static int differingPixels(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height() + 1;
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // The canvas on the screen is the document as it now stands.
    void expectCanvasShowsDocument(const std::string& step) {
        const QImage fresh = freshCanvas();
        const QImage shown = shownCanvas();
        EXPECT_EQ(differingPixels(shown, fresh), 0) << "after " << step;
    }

    DesignCanvas* canvas_ = nullptr;
};

}  // namespace pelvanto::test
