/*
 * PictureButton draws one of four pictures, picked by currentState from enabled, down, checked and
 * the hot_ flag that enter and leave set. Without pictures it falls back to QPushButton's own
 * painting. In skin mode, setSkin keeps the caption and font and marks every picture stale.
 * statePicture then paints a stale one through skinButtonImage only when it is asked for, and a
 * resize marks all four stale again. setStatePicture leaves skin mode, replacing pictures one
 * state at a time.
 */
#include "windows/picture_button.h"

#include <QEnterEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace pelvanto {

PictureButton::PictureButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
    // Enter in a box of the window commits the box; it must not press a button.
    setAutoDefault(false);
}

void PictureButton::setStatePicture(State state, const QPixmap& picture) {
    if (skinned_) {
        // Pictures of its own replace the skin's, state by state.
        for (State s : {State::Normal, State::Hot, State::Pressed, State::Disabled}) statePicture(s);
        skinned_ = false;
    }
    // The slot is the enum's order, Normal 0 to Disabled 3, matching the four-entry arrays.
    pictures_[static_cast<size_t>(state)] = picture;
    update();
}

const QPixmap& PictureButton::statePicture(State state) const {
    const auto i = static_cast<size_t>(state);
    // A const getter, it fills the mutable cache the first time a stale picture is asked for.
    if (skinned_ && skinStale_[i]) {
        pictures_[i] = skinButtonImage(size(), state, skinCaption_, skinFont_);
        skinStale_[i] = false;
    }
    return pictures_[i];
}

PictureButton::State PictureButton::currentState() const {
    if (!isEnabled()) return State::Disabled;
    // A checked checkable button shows its pressed picture even when not held down.
    if (isDown() || (isCheckable() && isChecked())) return State::Pressed;
    if (hot_) return State::Hot;
    return State::Normal;
}

void PictureButton::paintEvent(QPaintEvent* event) {
    if (!hasPictures()) {
        QPushButton::paintEvent(event);
        return;
    }
    const QPixmap& own = statePicture(currentState());
    QPainter p(this);
    // A state without its own picture shows the normal one.
    p.drawPixmap(rect(), own.isNull() ? statePicture(State::Normal) : own);
    if (hasFocus()) {
        // Keyboard users still need to see which button Enter presses.
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(3, 3, -4, -4));
    }
}

void PictureButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void PictureButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

namespace {

struct SkinColours {
    QColor top, bottom, border, inner, text;
};

SkinColours skinColours(PictureButton::State state) {
    switch (state) {
        case PictureButton::State::Hot:
            return {{255, 255, 255}, {236, 235, 230}, {0, 60, 116}, {248, 179, 48}, {0, 0, 0}};
        case PictureButton::State::Pressed:
            return {{222, 220, 210}, {242, 241, 236}, {0, 60, 116}, {210, 208, 197}, {0, 0, 0}};
        case PictureButton::State::Disabled:
            return {{245, 244, 234}, {245, 244, 234}, {201, 199, 186}, {245, 244, 234}, {161, 161, 146}};
        case PictureButton::State::Normal:
            break;
    }
    return {{255, 255, 255}, {236, 235, 230}, {0, 60, 116}, {214, 208, 197}, {0, 0, 0}};
}

}  // namespace

QPixmap skinButtonImage(QSize size, PictureButton::State state, const QString& caption, const QFont& font) {
    // expandedTo gives a button of zero size a 1 × 1 image to paint on.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(kSkinBoardColour);
    const SkinColours c = skinColours(state);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel antialiased border on whole pixels.
    const QRectF face = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The radius is at most 3 and at most a quarter of the shorter side. A 96 × 26 face (95 × 25
    // after the inset) gets 3, and an 8 × 8 one (7 × 7) gets 1.75.
    const double radius = std::min(3.0, std::min(face.width(), face.height()) / 4);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, c.top);
    gradient.setColorAt(1, c.bottom);
    p.setPen(QPen(c.border, 1));
    p.setBrush(gradient);
    p.drawRoundedRect(face, radius, radius);
    // The inner ring is drawn only when the face is over 6 pixels each way; the hot state draws it
    // 2 pixels thick.
    if (face.width() > 6 && face.height() > 6) {
        p.setPen(QPen(c.inner, state == PictureButton::State::Hot ? 2 : 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font);
    p.setPen(c.text);
    QRect textArea = image.rect();
    // A pressed caption shifts 1 pixel right and down.
    if (state == PictureButton::State::Pressed) textArea.translate(1, 1);
    // A mnemonic is drawn as the program's plain buttons draw theirs: "(&I)"
    // reads "(I)".
    p.drawText(textArea, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextHideMnemonic, caption);
    p.end();
    return QPixmap::fromImage(image);
}

void PictureButton::setSkin(const QString& caption, const QFont& font) {
    skinned_ = true;
    skinCaption_ = caption;
    skinFont_ = font;
    setText(caption);
    paintSkin();
}

void PictureButton::paintSkin() {
    // Only marking them stale defers the painting until a picture is asked for.
    skinStale_.fill(true);
    update();
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    if (skinned_) paintSkin();
}

void paintSkinButtonImages(PictureButton& button, const std::string& caption, const QFont& font) {
    // A font equal to a default QFont means none was given, so the button's own font is used.
    button.setSkin(QString::fromStdString(caption), font == QFont() ? button.font() : font);
}

}  // namespace pelvanto
