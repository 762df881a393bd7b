/*
 * Builds the design area from the canvas, two rulers, their corner box, two scroll bars and the
 * square between the bars, and lays them out by hand on every resize. The scroll bars hold the
 * canvas's scroll positions and maxima through its hooks. A user moving a bar makes the controller
 * redraw that ruler and the canvas; writes through the hooks do not echo back.
 */
#include "canvas/design_area.h"

#include <QScrollBar>
#include <algorithm>

#include "canvas/design_canvas.h"
#include "canvas/ruler_widget.h"

namespace pelvanto {

namespace {

// The canvas gives its ruler boards the same 18-pixel thickness; layOut reserves this strip above
// and to the left of the canvas.
constexpr int kRulerThickness = 18;
// The virtual sheet is 30 000 mm each way; centring may need positions
// below 0 when the view is wider than the sheet's left margin.
constexpr int kVirtualSheet = 30000;

// Positions are whole millimetres of the virtual sheet, so one arrow click scrolls 1 mm and one
// page step scrolls 10 mm.
QScrollBar* makeScrollBar(Qt::Orientation orientation, const char* name, QWidget* parent) {
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QString::fromUtf8(name));
    bar->setRange(-kVirtualSheet, kVirtualSheet);
    bar->setSingleStep(1);
    bar->setPageStep(10);
    return bar;
}

}  // namespace

DesignArea::DesignArea(QWidget* parent) : QWidget(parent) {
    canvas_ = new DesignCanvas(this);
    horizontalRuler_ = new RulerWidget(true, *canvas_, this);
    verticalRuler_ = new RulerWidget(false, *canvas_, this);
    corner_ = new RulerCorner(*canvas_, this);
    horizontalBar_ = makeScrollBar(Qt::Horizontal, "横向滚动条1", this);
    verticalBar_ = makeScrollBar(Qt::Vertical, "纵向滚动条1", this);
    scrollCorner_ = new QWidget(this);
    scrollCorner_->setObjectName(QStringLiteral("滚动条交角"));
    scrollCorner_->setAutoFillBackground(true);
    horizontalBar_->setValue(0);
    verticalBar_->setValue(0);

    canvas_->readScrollX = [this] { return horizontalBar_->value(); };
    canvas_->readScrollY = [this] { return verticalBar_->value(); };
    // Signals are blocked so that a position the controller sets does not run the scroll handlers
    // a second time.
    canvas_->writeScroll = [this](int32_t x, int32_t y) {
        const QSignalBlocker blockH(horizontalBar_);
        const QSignalBlocker blockV(verticalBar_);
        horizontalBar_->setValue(x);
        verticalBar_->setValue(y);
    };
    canvas_->readScrollMaximumX = [this] { return horizontalBar_->maximum(); };
    canvas_->readScrollMaximumY = [this] { return verticalBar_->maximum(); };
    canvas_->writeScrollMaximum = [this](int32_t x, int32_t y) {
        const QSignalBlocker blockH(horizontalBar_);
        const QSignalBlocker blockV(verticalBar_);
        // The minimum only drops to follow a new maximum and never rises. From -30000, a maximum
        // of 500 gives -30000..500, and a maximum of -40000 gives -40000..-40000.
        horizontalBar_->setRange(std::min(horizontalBar_->minimum(), x), x);
        verticalBar_->setRange(std::min(verticalBar_->minimum(), y), y);
    };
    canvas_->rulersChanged = [this] {
        horizontalRuler_->update();
        verticalRuler_->update();
    };
    // User moves reach the controller here; writes made through the hooks are blocked and do not.
    connect(horizontalBar_, &QScrollBar::valueChanged, this, [this] { controller().onHorizontalScroll(); });
    connect(verticalBar_, &QScrollBar::valueChanged, this, [this] { controller().onVerticalScroll(); });
}

CanvasController& DesignArea::controller() { return canvas_->controller(); }

QWidget* DesignArea::horizontalRuler() { return horizontalRuler_; }
QWidget* DesignArea::verticalRuler() { return verticalRuler_; }

void DesignArea::resizeEvent(QResizeEvent*) { layOut(); }

void DesignArea::layOut() {
    const int bar = horizontalBar_->sizeHint().height();
    const int vbar = verticalBar_->sizeHint().width();
    // Each side of the canvas is at least 1 pixel. An area 800 pixels wide with a 17-pixel bar
    // gives a canvas 800 - 18 - 17 = 765 pixels wide.
    const int canvasWidth = std::max(1, width() - kRulerThickness - vbar);
    const int canvasHeight = std::max(1, height() - kRulerThickness - bar);
    corner_->setGeometry(0, 0, kRulerThickness, kRulerThickness);
    horizontalRuler_->setGeometry(kRulerThickness, 0, canvasWidth, kRulerThickness);
    verticalRuler_->setGeometry(0, kRulerThickness, kRulerThickness, canvasHeight);
    canvas_->setGeometry(kRulerThickness, kRulerThickness, canvasWidth, canvasHeight);
    horizontalBar_->setGeometry(kRulerThickness, kRulerThickness + canvasHeight, canvasWidth, bar);
    verticalBar_->setGeometry(kRulerThickness + canvasWidth, kRulerThickness, vbar, canvasHeight);
    fillScrollCorner();
    // Once the widgets have their new sizes, the ruler boards follow, old markers are cleared and
    // both rulers are drawn again at the new size.
    canvas_->resizeRulers(canvasWidth, canvasHeight);
    controller().clearRulerMarkers();
    controller().drawHorizontalRuler();
    controller().drawVerticalRuler();
}

void DesignArea::fillScrollCorner() {
    // right() and bottom() are the last pixels inside each bar, so +1 puts the square just past
    // both bars.
    scrollCorner_->setGeometry(horizontalBar_->geometry().right() + 1, verticalBar_->geometry().bottom() + 1,
                               verticalBar_->width(), horizontalBar_->height());
    scrollCorner_->update();
}

}  // namespace pelvanto
