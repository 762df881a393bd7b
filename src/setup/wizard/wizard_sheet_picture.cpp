/*
 * Draws the miniature sheet into a 140 × 144 image. wizardSheetPreview lays it out on a board of
 * the same size in hundredths of a millimetre, and each result is floored back into pixels. The
 * paper is a white box with a navy outline; each cell is outlined in the chosen shape with its
 * number.
 */
#include "setup/wizard/wizard_sheet_picture.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>

#include "windows/picture_button.h"

namespace pelvanto {

namespace {
constexpr double kUnitsPerPixel = 2540.0 / 96.0;  // hundredths of a mm at 96 dpi
}

QImage wizardSheetPicture(const WizardSheet& sheet, int rows, int columns, int shape, int cornerPixels) {
    // At 26.458 units per pixel the board is 3704 × 3810 units.
    const int boardW = static_cast<int>(kSheetBoardWidth * kUnitsPerPixel);
    const int boardH = static_cast<int>(kSheetBoardHeight * kUnitsPerPixel);
    const WizardPreview p = wizardSheetPreview(sheet, rows, columns, boardW, boardH);
    QImage image(kSheetBoardWidth, kSheetBoardHeight, QImage::Format_RGB32);
    image.fill(kSkinBoardColour);
    QPainter painter(&image);
    const auto px = [](int units) { return static_cast<int>(std::floor(units / kUnitsPerPixel)); };
    // Paper edges are clamped onto the image, right and bottom never below left and top, so the
    // box cannot turn inside out.
    const int left = std::clamp(px(p.paperLeft), 0, kSheetBoardWidth - 1);
    const int top = std::clamp(px(p.paperTop), 0, kSheetBoardHeight - 1);
    const int right = std::clamp(px(p.paperRight), left, kSheetBoardWidth - 1);
    const int bottom = std::clamp(px(p.paperBottom), top, kSheetBoardHeight - 1);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), Qt::white);
    painter.setPen(QColor(0, 0, 0x80));
    painter.drawLine(left, top, right, top);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(right, bottom, left, bottom);
    painter.drawLine(left, bottom, left, top);
    painter.setBrush(Qt::NoBrush);
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    // Half the pixel size is the corner radius; a negative size counts as 0.
    const double corner = std::max(0, cornerPixels) / 2.0;
    for (const WizardCell& c : p.cells) {
        // Normalised because a mirrored cell's far corner lies left of its near one.
        const QRect r = QRect(QPoint(px(c.x0), px(c.y0)), QPoint(px(c.x1), px(c.y1))).normalized();
        if (shape == 1) {
            painter.drawEllipse(r);
        } else if (shape == 2) {
            painter.drawPolygon(
                QPolygon({QPoint(r.left(), r.center().y()), QPoint(r.center().x(), r.bottom()),
                          QPoint(r.right(), r.center().y()), QPoint(r.center().x(), r.top())}));
        } else if (shape == 3) {
            painter.drawRoundedRect(r, corner, corner);
        } else {
            painter.drawRect(r);
        }
        // The number's 40 × 20 box starts at the cell's centre.
        const QPoint centre(px((c.x0 + c.x1) / 2), px((c.y0 + c.y1) / 2));
        painter.drawText(QRect(centre, QSize(40, 20)), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(c.number));
    }
    return image;
}

}  // namespace pelvanto
