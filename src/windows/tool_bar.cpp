/*
 * Lays out tool buttons and separators in one row or column by absolute places, and keeps group
 * buttons exclusive. items_ holds both kinds in order, a separator being an item with no button,
 * and an item's index in it is the id that the click signal and every setter take. placeItems and
 * paintEvent walk items_ the same way, so a change to the extents in one must be made in the
 * other.
 */
#include "windows/tool_bar.h"

#include <QPainter>

namespace pelvanto {

ToolBar::ToolBar(QWidget* parent) : QWidget(parent) {}

int ToolBar::addButton(const QIcon& icon, const QString& tip, ButtonStyle style, int group) {
    auto* b = new QToolButton(this);
    b->setIcon(icon);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Push buttons are not checkable, so setPressed leaves them alone.
    b->setCheckable(style != ButtonStyle::Push);
    b->setFocusPolicy(Qt::NoFocus);
    // The index is taken before the push and captured by the click handler; it stays right because
    // items are only ever appended.
    const int index = count();
    items_.push_back({b, style, group});
    connect(b, &QToolButton::clicked, this, [this, index] { clicked(index); });
    b->show();
    placeItems();
    return index;
}

int ToolBar::addSeparator() {
    items_.push_back({});
    placeItems();
    return count() - 1;
}

QToolButton* ToolBar::button(int index) const {
    // Separators and out-of-range indices give nullptr, which the setters and queries below treat
    // as a no-op or as false.
    return index >= 0 && index < count() ? items_[static_cast<size_t>(index)].button : nullptr;
}

void ToolBar::clicked(int index) {
    const Item& item = items_[static_cast<size_t>(index)];
    // Only a Group button that this click checked releases the rest; clicking a checked one
    // unchecks it and leaves the others as they are.
    if (item.style == ButtonStyle::Group && item.button->isChecked()) releaseGroup(index);
    emit buttonClicked(index);
}

void ToolBar::releaseGroup(int index) {
    const Item& pressed = items_[static_cast<size_t>(index)];
    for (int i = 0; i < count(); ++i) {
        const Item& other = items_[static_cast<size_t>(i)];
        if (i != index && other.button && other.style == ButtonStyle::Group && other.group == pressed.group)
            other.button->setChecked(false);
    }
}

void ToolBar::setPressed(int index, bool pressed) {
    QToolButton* b = button(index);
    if (!b || !b->isCheckable()) return;
    b->setChecked(pressed);
    // Setting a group button to released leaves the others unchanged.
    if (pressed && items_[static_cast<size_t>(index)].style == ButtonStyle::Group) releaseGroup(index);
}

bool ToolBar::isPressed(int index) const {
    const QToolButton* b = button(index);
    return b && b->isChecked();
}

void ToolBar::setButtonEnabled(int index, bool enabled) {
    if (QToolButton* b = button(index)) b->setEnabled(enabled);
}

bool ToolBar::isButtonEnabled(int index) const {
    const QToolButton* b = button(index);
    return b && b->isEnabled();
}

void ToolBar::setUpright(bool upright) {
    upright_ = upright;
    placeItems();
}

void ToolBar::setButtonSize(QSize size) {
    buttonSize_ = size;
    placeItems();
}

int ToolBar::length() const {
    int along = 0;
    for (const Item& item : items_)
        along += item.button ? (upright_ ? buttonSize_.height() : buttonSize_.width()) : separatorSize_;
    return along;
}

void ToolBar::placeItems() {
    int along = 0;
    for (const Item& item : items_) {
        // With 24-pixel-wide buttons and a 6-pixel separator, a row of button, separator, button
        // places the buttons at x 0 and x 30.
        const int extent =
            item.button ? (upright_ ? buttonSize_.height() : buttonSize_.width()) : separatorSize_;
        if (item.button) {
            item.button->setGeometry(upright_ ? QRect(0, along, buttonSize_.width(), buttonSize_.height())
                                              : QRect(along, 0, buttonSize_.width(), buttonSize_.height()));
        }
        along += extent;
    }
    update();
}

}  // namespace pelvanto

namespace pelvanto {

void ToolBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    int along = 0;
    for (const Item& item : items_) {
        if (item.button) {
            along += upright_ ? buttonSize_.height() : buttonSize_.width();
            continue;
        }
        // An etched line across the middle of the separator's room.
        const int mid = along + separatorSize_ / 2 - 1;
        // The etched line is two pixels, Mid then Light, inset 2 pixels from each side across the
        // bar's thickness.
        const int thick = upright_ ? buttonSize_.width() : buttonSize_.height();
        p.setPen(palette().color(QPalette::Mid));
        upright_ ? p.drawLine(2, mid, thick - 3, mid) : p.drawLine(mid, 2, mid, thick - 3);
        p.setPen(palette().color(QPalette::Light));
        upright_ ? p.drawLine(2, mid + 1, thick - 3, mid + 1) : p.drawLine(mid + 1, 2, mid + 1, thick - 3);
        along += separatorSize_;
    }
}

}  // namespace pelvanto
