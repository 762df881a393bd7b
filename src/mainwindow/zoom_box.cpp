/*
 * Builds and drives the zoom box: a preset combo, a frameless edit laid over it and an arrow
 * button that opens the combo's list. The current zoom is kept as a plain number in the edit's
 * "tag" property, while the edit's text shows that number with "%". Every change goes through
 * show; setZoom and presetChosen then call the refreshView hook that the main window sets. The
 * constructor's show(100) runs before any hook can be set. A typed zoom is checked only when Enter
 * is pressed, which the event filter catches.
 */
#include "mainwindow/zoom_box.h"

#include <QComboBox>
#include <QEvent>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "core/translation.h"
#include "mainwindow/zoom_rules.h"
#include "platform/numbers.h"
#include "platform/prompts.h"

namespace pelvanto {

ZoomBox::ZoomBox(QWidget& frame) {
    presets_ = new QComboBox(&frame);
    presets_->setObjectName("缩放系数列表组合框");
    presets_->setGeometry(0, 0, 63, 19);
    // The presets are 50, 75 and 100, then 150 to 800 in steps of 50: seventeen items, each
    // carrying its number as item data.
    for (int n : {50, 75, 100}) presets_->addItem(QString::fromStdString(zoomBoxText(n)), n);
    for (int n = 150; n <= 800; n += 50) presets_->addItem(QString::fromStdString(zoomBoxText(n)), n);
    presets_->setCurrentIndex(-1);
    edit_ = new QLineEdit(&frame);
    edit_->setObjectName("缩放编辑框");
    // The edit covers the combo except its right 12 pixels (51 to 63), where the arrow button
    // sits.
    edit_->setGeometry(1, 1, 50, 17);
    edit_->setFrame(false);
    // The filter switches the validator with the focus and catches Enter.
    edit_->installEventFilter(this);
    digits_ = new QRegularExpressionValidator(QRegularExpression("\\d{0,5}%?"), edit_);
    auto* button = new QToolButton(&frame);
    button->setObjectName("缩放按钮");
    button->setArrowType(Qt::DownArrow);
    button->setGeometry(51, 0, 12, 19);
    connect(button, &QToolButton::clicked, presets_, &QComboBox::showPopup);
    // activated fires only when the user picks an item, so changing the index from code does not
    // refresh the view.
    connect(presets_, &QComboBox::activated, this, &ZoomBox::presetChosen);
    show(100);
}

std::string ZoomBox::tag() const { return edit_->property("tag").toString().toStdString(); }

// A tag of "150" gives 1.5.
float ZoomBox::factor() const { return static_cast<float>(textToNumber(tag()) / 100.0); }

void ZoomBox::show(int n) {
    edit_->setProperty("tag", QString::number(n));
    edit_->setText(QString::fromStdString(zoomBoxText(n)));
}

void ZoomBox::setZoom(int n) {
    show(n);
    if (refreshView) refreshView();
}

// Reads the edit's text, not the tag, so "150%" gives 175.
void ZoomBox::zoomInStep() { setZoom(zoomInValue(edit_->text().toStdString())); }

void ZoomBox::zoomToFit(double canvasWidth, double canvasHeight, double labelWidth, double labelHeight) {
    setZoom(fitZoomValue(canvasWidth, canvasHeight, labelWidth, labelHeight));
}

void ZoomBox::presetChosen(int index) {
    if (index < 0) return;
    // Only a chosen preset clears the ruler markers, and it does so before the new zoom is stored.
    if (clearRulerMarkers) clearRulerMarkers();
    edit_->setProperty("tag", QString::number(presets_->itemData(index).toInt()));
    edit_->setText(presets_->itemText(index));
    if (refreshView) refreshView();
}

void ZoomBox::acceptTypedZoom() {
    const std::optional<int> n = typedZoomValue(edit_->text().toStdString());
    // After the warning, the text, the tag and the validator stay as they were.
    if (!n) {
        prompts().messageBox(translateText(8, 82, "MaConMoManConWinPubInfo18", kInvalidZoomMessage),
                             MsgStyle::Ok + MsgStyle::IconWarning, "Pelvanto:");
        return;
    }
    setZoom(*n);
    edit_->setValidator(nullptr);  // back to normal input, though it keeps the focus
}

bool ZoomBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edit_) return false;
    if (event->type() == QEvent::FocusIn) {
        // Whole numbers only while the box is being edited (the shown "%" may stay).
        edit_->setValidator(digits_);
    } else if (event->type() == QEvent::FocusOut) {
        // Input is unchecked again once the box loses focus.
        edit_->setValidator(nullptr);
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes Enter, so the edit does not also handle it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptTypedZoom();
            return true;
        }
    }
    return false;
}

}  // namespace pelvanto
