/*
 * Provides the shared frameless modal dialog. A close request from the system or Escape is
 * honoured only while systemCloseAllowed_ is set, or while closeLabelaidWindow marks the close as
 * coming from code around its call to done(Accepted). commonWindowParts supplies the outline, the
 * drag title, the close button and two boards of size 0 that every definition starts with.
 */
#include "labelaid/labelaid_window.h"

#include <QCloseEvent>
#include <QPushButton>

#include "windows/window_definition.h"

namespace pelvanto {

LabelaidWindow::LabelaidWindow(const WindowDefinition& definition) {
    buildWindow(definition, *this);
    setModal(true);
    // Enter belongs to the boxes' own handlers, never to a default button.
    for (auto* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (auto* close = findControl<QPushButton>(*this, "关闭"))
        connect(close, &QPushButton::clicked, this, [this] { closeLabelaidWindow(*this); });
}

void LabelaidWindow::runModal() {
    // The driver is scheduled before exec because exec blocks until the window is done.
    scheduleModalWindowDriver(*this);
    exec();
}

void LabelaidWindow::closeEvent(QCloseEvent* event) {
    // Otherwise the close request is ignored and the window stays open.
    if (closingByCode_ || systemCloseAllowed_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
}

// Escape counts as a close request from the system.
void LabelaidWindow::reject() {
    if (closingByCode_ || systemCloseAllowed_) QDialog::reject();
}

void closeLabelaidWindow(LabelaidWindow& window) {
    window.closingByCode_ = true;
    // The result is Accepted however the window closed, so callers tell outcomes apart by their
    // own state. The flag is cleared again right afterwards.
    window.done(QDialog::Accepted);
    window.closingByCode_ = false;
}

std::vector<ControlDefinition> commonWindowParts(int width, int height, const std::string& titleKey,
                                                 const std::string& title) {
    return {
        {ControlKind::Shape, "外形框1", "", 0, 0, width, height, "", ""},
        {ControlKind::Label, "标签", "", 8, 4, width - 40, 20, titleKey, title, 0, 0, true, {{"drag", "1"}}},
        {ControlKind::PictureButton, "关闭", "", width - 26, 4, 20, 18, "", "×", 0, 0, true, {{"skin", "0"}}},
        {ControlKind::Board, "父画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
        {ControlKind::Board, "按钮绘制画板", "", 0, 0, 0, 0, "", "", 0, 0, false},
    };
}

}  // namespace pelvanto
