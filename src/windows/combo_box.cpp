#include "windows/combo_box.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <optional>

#include "windows/window_place.h"

namespace pelvanto {

namespace {

QRect textFieldOf(const QComboBox& combo, const QStyleOptionComboBox& opt) {
    return combo.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &combo);
}

// The rows between the box's one-pixel frame lines.
QRect roomOf(const QComboBox& combo, const QRect& field) {
    return QRect(field.left(), 1, field.width(), combo.height() - 2);
}

// The pixel row of the baseline of `text` drawn by the style in `field`:
// one line, vertically centred on the line's height (the highest ascent
// and descent of the faces its characters are drawn from).
int styleBaseline(const QFont& font, const QString& text, const QRect& field) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid()) return field.center().y();
    const qreal height = line.ascent() + line.descent();
    return static_cast<int>(std::lround(field.top() + (field.height() - height) / 2 + line.ascent()));
}

// How far (in pixels, down positive) the text is moved from where the style
// draws it so that its glyphs show whole; none when they fit the style's
// text field.
std::optional<int> textShift(const QComboBox& combo, const QStyleOptionComboBox& opt) {
    if (opt.editable || opt.currentText.isEmpty() || !opt.currentIcon.isNull()) return std::nullopt;
    const QRect field = textFieldOf(combo, opt);
    const QRect ink = QFontMetrics(combo.font()).tightBoundingRect(opt.currentText);
    const int baseline = styleBaseline(combo.font(), opt.currentText, field);
    const int top = baseline + ink.top(), bottom = baseline + ink.bottom();
    if (top >= field.top() && bottom <= field.bottom()) return std::nullopt;
    const QRect room = roomOf(combo, field);
    return room.top() + (room.height() - ink.height()) / 2 - top;
}

}  // namespace

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::activated, this, &ComboBox::chosen);
}

void ComboBox::setLeastListWidth(int width) {
    leastListWidth_ = width;
    fitMadeList();
}

void ComboBox::setItemIconSize(QSize size) {
    itemIconSize_ = size;
    fitMadeList();
    update();
}

void ComboBox::fitMadeList() {
    // A list made already (the box was opened, or asked for its view) takes
    // them now: Qt makes it in a frame of its own among the box's children.
    for (QObject* child : children())
        if (child->inherits("QComboBoxPrivateContainer")) {
            if (leastListWidth_ >= 0) view()->setMinimumWidth(leastListWidth_);
            if (itemIconSize_.isValid()) setIconSize(itemIconSize_);
            return;
        }
}

void ComboBox::showPopup() {
    // The list opens below the box as Qt has the window's place on the screen.
    keepPlaceAsServerSays(*window());
    if (leastListWidth_ >= 0) view()->setMinimumWidth(leastListWidth_);
    if (itemIconSize_.isValid()) setIconSize(itemIconSize_);
    QComboBox::showPopup();
}

void ComboBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    option->iconSize = itemIconSize();
}

QSize itemIconSizeOf(const QComboBox& combo) {
    if (const auto* box = qobject_cast<const ComboBox*>(&combo)) return box->itemIconSize();
    return combo.iconSize();
}

void ComboBox::paintEvent(QPaintEvent* event) {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    const std::optional<int> shift = textShift(*this, opt);
    if (!shift) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = textFieldOf(*this, opt);
    // The text's own rectangle would clip it to the field again.
    painter.setClipRect(roomOf(*this, field));
    style()->drawItemText(&painter, field.adjusted(1, *shift, -1, *shift),
                          QStyle::visualAlignment(opt.direction, opt.textAlignment) | Qt::TextDontClip,
                          opt.palette, opt.state & QStyle::State_Enabled, opt.currentText,
                          QPalette::ButtonText);
}

}  // namespace pelvanto
