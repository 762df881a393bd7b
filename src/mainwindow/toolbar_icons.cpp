#include "mainwindow/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>

namespace pelvanto {

namespace {

// One colour per strip, so the rows read apart at a glance.
QColor stripColour(const std::string& toolbar) {
    if (toolbar == "文件工具栏") return QColor(36, 92, 168);
    if (toolbar == "对象工具栏") return QColor(40, 128, 72);
    if (toolbar == "颜色工具栏") return QColor(150, 90, 20);
    if (toolbar == "格式工具栏") return QColor(110, 60, 150);
    if (toolbar == "查看工具栏") return QColor(30, 120, 130);
    return QColor(160, 40, 50);
}

// The glyph: the tip's first character, or its number for the rotations.
QString glyph(const std::string& tip) {
    const QString text = QString::fromStdString(tip);
    if (!text.isEmpty() && text.front().isDigit()) return text;
    const QString stripped = text.startsWith("标签对象") ? text.mid(4) : text;
    return stripped.left(1);
}

}  // namespace

QIcon toolbarIcon(const std::string& toolbar, int, const std::string& tip) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = stripColour(toolbar);
    p.setPen(colour.darker(130));
    p.setBrush(colour.lighter(185));
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = p.font();
    const QString g = glyph(tip);
    font.setPixelSize(g.size() > 2 ? 7 : (g.size() > 1 ? 8 : 11));
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour.darker(160));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, g);
    return QIcon(pixmap);
}

}  // namespace pelvanto
