/*
 * Turns left presses on two stacked halves into steps: a press records its half in pressed_,
 * repaints it sunken, emits one step and starts repeat_, whose ticks emit the same step until the
 * release clears pressed_.
 */
#include "windows/spin_arrows.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace pelvanto {

namespace {
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 80;
}  // namespace

SpinArrows::SpinArrows(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);  // the box beside keeps the focus, and with it its mark
    repeat_.setSingleShot(false);
    connect(&repeat_, &QTimer::timeout, this, &SpinArrows::repeat);
}

void SpinArrows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A press above the middle is +1; one at or below it is -1.
    pressed_ = event->position().y() < height() / 2.0 ? 1 : -1;
    update();
    emit stepped(pressed_);
    // The first repeat waits 400 ms, and repeat() then cuts the interval to 80 ms.
    repeat_.start(kFirstRepeatMs);
}

void SpinArrows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = 0;
    repeat_.stop();
    update();
}

void SpinArrows::repeat() {
    // A tick after the release, or after the control was disabled, stops the timer instead of
    // stepping.
    if (!pressed_ || !isEnabled()) {
        repeat_.stop();
        return;
    }
    repeat_.setInterval(kRepeatMs);
    emit stepped(pressed_);
}

void SpinArrows::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int half = height() / 2;
    // The lower half takes the odd row, so a height of 21 gives halves of 10 and 11.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const QRect r = halves[i].adjusted(0, 0, -1, -1);
        const bool down = pressed_ == (i == 0 ? 1 : -1);
        p.fillRect(r, down ? pal.mid() : pal.button());
        p.setPen(down ? pal.dark().color() : pal.light().color());
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(down ? pal.light().color() : pal.dark().color());
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        const QPointF c = QRectF(r).center();
        // This is half the arrow's width: a quarter of the width or of twice the height, whichever
        // is less, and at least 2. A 15 by 9 rectangle gives 3.75.
        const double w = std::max(2.0, std::min(r.width(), r.height() * 2) / 4.0);
        const double dir = i == 0 ? -1 : 1;
        QPainterPath arrow;
        arrow.moveTo(c.x() - w, c.y() - dir * w / 2);
        arrow.lineTo(c.x() + w, c.y() - dir * w / 2);
        arrow.lineTo(c.x(), c.y() + dir * w / 2);
        arrow.closeSubpath();
        p.fillPath(arrow, isEnabled() ? pal.buttonText() : pal.mid());
    }
}

}  // namespace pelvanto
