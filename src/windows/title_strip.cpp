#include "windows/title_strip.h"

#include <QFontInfo>
#include <QPushButton>
#include <algorithm>

#include "windows/caption_drag.h"
#include "windows/colour_picker.h"
#include "windows/control_colours.h"
#include "windows/picture_button.h"

namespace pelvanto {

namespace {

// The strip's close button: "关闭" beside it in the same parent.
QAbstractButton* closeButtonOf(QLabel& strip) {
    QWidget* parent = strip.parentWidget();
    if (!parent) return nullptr;
    for (QObject* child : parent->children())
        if (auto* button = qobject_cast<QAbstractButton*>(child);
            button && button->objectName() == QStringLiteral("关闭") && button->text() == QStringLiteral("×"))
            return button;
    return nullptr;
}

QColor stripColourOf(const QLabel& strip) {
    const uint32_t bgr = backgroundColour(strip);
    return bgr == kNoPickerColour ? qtColourOf(kTitleStripColour) : qtColourOf(bgr);
}

// A strip's text is drawn whole within it, the marks below the line (an
// underscore, a descender) included: the font is at most the strip's height
// less 4 pixels, never below 8 points (11 pixels).
constexpr int kStripTextMargin = 4;
constexpr int kSmallestStripPixels = 11;

void sizeStripText(QLabel& strip) {
    const int pixels = std::max(kSmallestStripPixels, strip.height() - kStripTextMargin);
    QFont font = strip.font();
    const int current = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    if (current <= pixels) return;
    font.setPixelSize(pixels);
    strip.setFont(font);
}

void placeStrip(QLabel& strip) {
    sizeStripText(strip);
    QWidget* parent = strip.parentWidget();
    QAbstractButton* close = closeButtonOf(strip);
    if (!parent || !close) return;
    const int left = std::max(0, strip.x());
    const int right = parent->width() - left;  // one past the strip's end
    const int size = std::max(strip.height(), 15);
    close->setGeometry(right - size, strip.y(), size, strip.height());
    strip.setGeometry(left, strip.y(), std::max(0, right - size - left), strip.height());
    styleCloseButton(*close, stripColourOf(strip));
    close->raise();
}

}  // namespace

void styleCloseButton(QAbstractButton& close, const QColor& background) {
    // Skin pictures of a picture button would hide the style.
    if (auto* picture = qobject_cast<PictureButton*>(&close); picture && picture->hasPictures())
        for (auto state : {PictureButton::State::Normal, PictureButton::State::Hot,
                           PictureButton::State::Pressed, PictureButton::State::Disabled})
            picture->setStatePicture(state, QPixmap());
    const QString sheet =
        QStringLiteral(
            "QAbstractButton { border: none; padding: 0; margin: 0; background: %1; color: "
            "white; font-weight: bold; }"
            "QAbstractButton:hover { background: %2; }"
            "QAbstractButton:pressed { background: %3; }")
            .arg(background.name(), background.lighter(150).name(), background.darker(130).name());
    if (close.styleSheet() != sheet) close.setStyleSheet(sheet);
    close.setFocusPolicy(Qt::NoFocus);
}

void fitTitleStrips(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->property(kTitleStripProperty).toBool()) placeStrip(*label);
}

}  // namespace pelvanto
