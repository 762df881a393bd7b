/*
 * Builds the pointer pictures of the drawing tools. drawCursor paints a small cross on a 32 by 32
 * transparent pixmap and then has drawSketch add a sketch of the tool's kind below and to the
 * right of it. toolCursor checks the code's range and keeps each finished cursor in a static map,
 * so a kind's picture is painted only the first time it is asked for.
 */
#include "canvas/tool_cursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

#include "core/object_types.h"

namespace pelvanto {

namespace {

// Draws within about x 12 ... 28 and y 14 ... 28, using the painter's one-pixel black pen. A code
// with no case here draws nothing, so its cursor shows only the cross.
void drawSketch(QPainter& p, int32_t tool) {
    const QRect box(12, 14, 16, 12);
    switch (tool) {
        case ObjectType::Barcode:
            // Eight bars, at x 12, 14, ... 26. Every third one (i 0, 3, 6) is two pixels wide, so
            // the bar at 12 touches the bar at 14.
            for (int x = 12, i = 0; x < 28; x += 2, ++i) p.fillRect(x, 14, i % 3 == 0 ? 2 : 1, 9, Qt::black);
            p.drawLine(12, 26, 15, 26);
            p.drawLine(18, 26, 21, 26);
            p.drawLine(24, 26, 27, 26);
            break;
        case ObjectType::Line:
            p.drawLine(12, 14, 28, 28);
            break;
        case ObjectType::Curve: {
            QPainterPath path(QPointF(12, 24));
            path.cubicTo(16, 10, 22, 34, 28, 16);
            p.drawPath(path);
            break;
        }
        case ObjectType::Circle:
            p.drawEllipse(box);
            break;
        case ObjectType::Rectangle:
            p.drawRect(box);
            break;
        case ObjectType::Diamond:
            p.drawPolygon(QPolygon({{12, 20}, {20, 14}, {28, 20}, {20, 26}}));
            break;
        case ObjectType::Polygon:
            p.drawPolygon(QPolygon({{12, 22}, {17, 14}, {27, 16}, {24, 27}, {15, 27}}));
            break;
        case ObjectType::FilledRectangle:
            p.fillRect(box, Qt::black);
            break;
        case ObjectType::Paragraph:
            p.drawLine(12, 14, 18, 14);
            p.drawLine(15, 14, 15, 22);
            for (int y = 16; y <= 26; y += 3) p.drawLine(20, y, 28, y);
            break;
        case ObjectType::Text:
            p.drawLine(13, 14, 25, 14);
            p.drawLine(19, 14, 19, 27);
            break;
        case ObjectType::Picture:
            p.drawRect(box);
            p.drawLine(13, 24, 18, 18);
            p.drawLine(18, 18, 22, 22);
            p.drawLine(22, 22, 27, 16);
            break;
        case ObjectType::DataSource:
            p.drawRect(box);
            p.drawLine(12, 18, 28, 18);
            p.drawLine(12, 22, 28, 22);
            p.drawLine(20, 14, 20, 26);
            break;
        default:
            break;
    }
}

QCursor drawCursor(int32_t tool) {
    // A new QPixmap's content is undefined, so it is filled transparent before any painting. Only
    // the drawn lines then show.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(9, 5, 9, 15);  // the cross, centred at about (9, 10)
    p.drawLine(4, 10, 14, 10);
    // Antialiasing is turned off before the sketch, so its lines and bars fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    drawSketch(p, tool);
    // Ends the painter, so all painting is finished before the pixmap is turned into a cursor.
    p.end();
    // Hot spot (0, 0): a click lands at the picture's top-left pixel, not at the cross.
    return QCursor(picture, 0, 0);
}

}  // namespace

QCursor toolCursor(int32_t tool) {
    // Codes outside Barcode ... DataSource get the plain arrow and are never put in the map.
    if (tool < ObjectType::Barcode || tool > ObjectType::DataSource) return QCursor(Qt::ArrowCursor);
    static std::map<int32_t, QCursor> cursors;
    auto it = cursors.find(tool);
    // The first request for a code paints and stores its cursor. Later requests return the stored
    // cursor without painting again.
    if (it == cursors.end()) it = cursors.emplace(tool, drawCursor(tool)).first;
    return it->second;
}

}  // namespace pelvanto
