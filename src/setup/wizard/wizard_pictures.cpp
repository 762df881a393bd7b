/*
 * Paints the wizard's small pictures on new pixmaps: option entries with a figure at the left of a
 * beige strip and the option's name after it, the four first-page buttons and the top banner.
 * optionBoard and writeName frame every option picture alike, and drawSheet draws the little
 * labelled sheet reused by two buttons and the banner. Each function returns its own pixmap and
 * keeps no state.
 */
#include "setup/wizard/wizard_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include "windows/caption_fit.h"
#include "windows/picture_button.h"

namespace pelvanto {

namespace {

QPixmap optionBoard(int width) {
    // Always 20 pixels high and at least 1 wide, so a zero or negative width still gives a pixmap.
    QPixmap board(std::max(width, 1), 20);
    board.fill(kSkinBoardColour);
    return board;
}

void writeName(QPainter& painter, const QString& name, const QFont& font) {
    // The name starts at x 20, right of the 18-pixel figure box, in the font fontToFit picks for
    // the width left over.
    painter.setFont(fontToFit(font, name, painter.device()->width() - 20));
    painter.setPen(Qt::black);
    painter.drawText(QRect(20, 4, painter.device()->width() - 20, 16), Qt::AlignLeft | Qt::AlignTop, name);
}

// A label sheet of `w` × `h` at (x, y) with a few labels on it.
void drawSheet(QPainter& painter, int x, int y, int w, int h) {
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(x, y, w, h);
    painter.setBrush(QColor(180, 200, 235));
    // Three bands share the sheet's height less 4: for h 24 each slot is 6 pixels, giving bands 3
    // high at y + 3, + 9 and + 15.
    for (int row = 0; row < 3; ++row)
        painter.drawRect(x + 3, y + 3 + row * (h - 4) / 3, w - 6, (h - 4) / 3 - 3);
}

}  // namespace

QPixmap shapeOptionPicture(int shape, int width, const QString& name, const QFont& font) {
    QPixmap board = optionBoard(width);
    QPainter painter(&board);
    // Smoothing is on only for the curved figures, the ellipse and the rounded rectangle.
    painter.setRenderHint(QPainter::Antialiasing, shape == 1 || shape == 3);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    const QRect box(QPoint(0, 3), QPoint(18, 17));
    switch (shape) {
        case 1:
            painter.drawEllipse(box);
            break;
        case 2:
            painter.drawPolygon(QPolygon({QPoint(0, 10), QPoint(9, 17), QPoint(18, 10), QPoint(9, 3)}));
            break;
        case 3:
            painter.drawRoundedRect(box, 3, 3);  // corners 6 × 6
            break;
        default:
            painter.drawRect(box);
    }
    writeName(painter, name, font);
    return board;
}

QPixmap orientationOptionPicture(bool landscape, int width, const QString& name, const QFont& font) {
    QPixmap board = optionBoard(width);
    QPainter painter(&board);
    painter.setPen(QColor(0, 0, 128));
    painter.setBrush(Qt::white);
    // Lying: an 18 × 11 sheet with lines at y 8, 10 and 12; upright: an 11 × 18 sheet with lines
    // at y 5, 8, 11 and 14.
    painter.drawRect(landscape ? QRect(0, 5, 18, 11) : QRect(4, 1, 11, 18));
    painter.setPen(QColor(128, 128, 128));
    if (landscape)
        for (int y = 8; y <= 13; y += 2) painter.drawLine(3, y, 15, y);
    else
        for (int y = 5; y <= 16; y += 3) painter.drawLine(7, y, 12, y);
    writeName(painter, name, font);
    return board;
}

QPixmap startButtonPicture(int which) {
    QPixmap picture(32, 32);
    picture.fill(kSkinBoardColour);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (which) {
        case 0: {  // a blank label with a star of newness
            painter.setPen(QColor(0, 0, 128));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(4, 8, 22, 18, 3, 3);
            painter.setPen(QPen(QColor(220, 160, 0), 2));
            painter.drawLine(24, 2, 24, 12);
            painter.drawLine(19, 7, 29, 7);
            painter.drawLine(21, 4, 27, 10);
            painter.drawLine(27, 4, 21, 10);
            break;
        }
        case 1:  // the library: sheets stacked
            // The back sheet is drawn first so the front one, lower and further left, covers it.
            drawSheet(painter, 10, 2, 18, 24);
            drawSheet(painter, 4, 6, 18, 24);
            break;
        case 2: {  // a folder
            painter.setPen(QColor(140, 100, 0));
            painter.setBrush(QColor(250, 210, 90));
            // The folder's back with its tab, then a lighter front flap drawn over it.
            painter.drawPolygon(QPolygon({QPoint(3, 8), QPoint(12, 8), QPoint(15, 11), QPoint(29, 11),
                                          QPoint(29, 27), QPoint(3, 27)}));
            painter.setBrush(QColor(255, 230, 140));
            painter.drawPolygon(QPolygon({QPoint(3, 27), QPoint(7, 15), QPoint(31, 15), QPoint(29, 27)}));
            break;
        }
        default: {  // a clock over a label
            // A sheet at the lower left, then a clock face whose hands point up and right from its
            // centre.
            drawSheet(painter, 3, 10, 16, 20);
            painter.setPen(QColor(0, 100, 0));
            painter.setBrush(Qt::white);
            painter.drawEllipse(QPoint(22, 11), 8, 8);
            painter.drawLine(22, 11, 22, 6);
            painter.drawLine(22, 11, 26, 11);
        }
    }
    return picture;
}

QPixmap wizardBannerPicture(int width, int height) {
    QPixmap banner(std::max(width, 1), std::max(height, 1));
    QPainter painter(&banner);
    // Fades from white at the left to the skin's beige at the right edge; fillRect covers the
    // whole pixmap.
    QLinearGradient ground(0, 0, width, 0);
    ground.setColorAt(0, QColor(255, 255, 255));
    ground.setColorAt(1, kSkinBoardColour);
    painter.fillRect(banner.rect(), ground);
    drawSheet(painter, 14, 5, 26, height - 10);
    painter.setPen(QColor(160, 160, 160));
    painter.drawLine(0, height - 1, width, height - 1);
    return banner;
}

}  // namespace pelvanto
