/*
 * Paints GroupFrame by hand: an etched rectangle whose top edge is frameTop() below the widget's
 * top, and the title drawn over a gap cut out of that edge, kTitleLeft pixels from the left.
 */
#include "windows/group_frame.h"

#include <QPainter>
#include <QRegion>

namespace pelvanto {

namespace {
constexpr int kTitleLeft = 8;
constexpr int kTitlePadding = 2;
}  // namespace

int GroupFrame::frameTop() const { return title().isEmpty() ? 0 : fontMetrics().height() / 2; }

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm = fontMetrics();
    const QString text = title();
    // Width is the title's advance plus padding on both sides; an empty title gives a zero-width
    // rectangle, so no gap is cut.
    const QRect titleRect(kTitleLeft, 0, text.isEmpty() ? 0 : fm.horizontalAdvance(text) + 2 * kTitlePadding,
                          fm.height());
    QRegion frameRegion(rect());
    if (!text.isEmpty()) frameRegion -= QRegion(titleRect);
    p.setClipRegion(frameRegion);
    // An etched line: a dark one with a light one inside it.
    const QRect frame = rect().adjusted(0, frameTop(), -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    // The dark rectangle is one pixel smaller and the light one is shifted one pixel right and
    // down, so both lines stay inside the widget.
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    // Clipping is lifted so the title can be drawn in the gap.
    p.setClipping(false);
    if (text.isEmpty()) return;
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text);
}

}  // namespace pelvanto
