/*
 * Qt widgets for the two rulers and the corner between them. They keep no ruler state: they paint
 * images the DesignCanvas has composed and pass pointer input to its controller. A left press on a
 * ruler starts a ruler gesture. While the button is held, each move is mapped into canvas units
 * and passed on as a canvas move. The release goes to the canvas when it falls inside the canvas,
 * and to the ruler gesture otherwise.
 */
#include "canvas/ruler_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "canvas/design_canvas.h"

namespace pelvanto {

RulerWidget::RulerWidget(bool horizontal, DesignCanvas& canvas, QWidget* parent)
    : QWidget(parent), horizontal_(horizontal), canvas_(canvas) {
    setObjectName(horizontal ? QStringLiteral("标签设计横尺") : QStringLiteral("标签设计纵尺"));
    // Tracking delivers moves with no button held, which feed rulerMove.
    setMouseTracking(true);
    // No background is painted, because paintEvent draws only the composed image.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RulerWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, horizontal_ ? canvas_.horizontalRulerImage() : canvas_.verticalRulerImage());
}

void RulerWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) canvas_.controller().rulerPress(horizontal_);
}

void RulerWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        // The global position is mapped because the event's own position is relative to the ruler,
        // not the canvas.
        const QPoint onCanvas = canvas_.mapFromGlobal(event->globalPosition().toPoint());
        canvas_.controller().move({DesignCanvas::pixelsToUnitsX(onCanvas.x()),
                                   DesignCanvas::pixelsToUnitsY(onCanvas.y()),
                                   canvasKeys(event->modifiers())});
        return;
    }
    const QPoint at = event->position().toPoint();
    // With no button held, only the coordinate along the ruler's own axis is passed on, in the
    // ruler's pixels.
    canvas_.controller().rulerMove(horizontal_, horizontal_ ? at.x() : at.y());
}

void RulerWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint onCanvas = canvas_.mapFromGlobal(event->globalPosition().toPoint());
    // The canvas rectangle is in the canvas's own coordinates, the same as the mapped point.
    if (canvas_.rect().contains(onCanvas)) {
        canvas_.controller().release({DesignCanvas::pixelsToUnitsX(onCanvas.x()),
                                      DesignCanvas::pixelsToUnitsY(onCanvas.y()),
                                      canvasKeys(event->modifiers())});
    } else {
        canvas_.controller().rulerRelease(horizontal_);
    }
}

RulerCorner::RulerCorner(DesignCanvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setObjectName(QStringLiteral("标签设计左上角"));
}

void RulerCorner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(212, 208, 200));
    painter.setPen(Qt::black);
    // The right and bottom edges get a one-pixel black line.
    painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void RulerCorner::mouseDoubleClickEvent(QMouseEvent*) { canvas_.controller().cornerDoubleClick(); }

}  // namespace pelvanto
