/*
 * Wires the set-up windows' edit boxes to their handlers. keepEnterForBoxes takes default status
 * from every push button so that Enter reaches the boxes. The spun handlers rewrite a box's text
 * through spinSettingsBox. connectSheetBox combines a textChanged filter on the box's mark, an
 * Enter commit through enteredSettingsBox and a focus-loss reset of the mark. The caller's
 * `showing` flag is captured by reference, so it must outlive the owner's connections.
 */
#include "setup/settings_box_wiring.h"

#include <QPushButton>

#include "windows/edit_box.h"

namespace pelvanto {

namespace {

constexpr int kEnterKey = 13;

}  // namespace

void keepEnterForBoxes(QWidget& window) {
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void connectSpinSteps(QObject& owner, EditBox& box, SettingsBox kind) {
    EditBox* edit = &box;
    QObject::connect(edit, &EditBox::spun, &owner, [edit, kind](int step) {
        edit->setText(QString::fromStdString(spinSettingsBox(kind, edit->text().toStdString(), step)));
    });
}

void connectEnterKey(QObject& owner, EditBox& box, std::function<void()> entered) {
    QObject::connect(&box, &EditBox::keyDown, &owner, [entered = std::move(entered)](int code, int) {
        if (code == kEnterKey) entered();
    });
}

void connectSheetBox(QObject& owner, EditBox& box, SettingsBox kind, bool& showing,
                     std::function<void()> changed) {
    EditBox* edit = &box;
    QObject::connect(edit, &EditBox::textChanged, &owner, [edit, &showing, changed] {
        // Text that changes while the box carries kInputMark runs `changed` at once, and only a
        // spin step sets that mark; other typing waits for Enter.
        if (!showing && edit->tag() == kInputMark) changed();
    });
    QObject::connect(edit, &EditBox::focusLost, &owner, [edit] { edit->setTag({}); });
    connectEnterKey(owner, box, [edit, kind, &showing, changed] {
        const QString entered = QString::fromStdString(enteredSettingsBox(kind, edit->text().toStdString()));
        if (entered != edit->text()) {
            showing = true;
            edit->setText(entered);
            showing = false;
        }
        // `changed` runs on every Enter, even when the rule leaves the text as it was.
        changed();
    });
    QObject::connect(edit, &EditBox::spun, &owner, [edit, kind](int step) {
        edit->setTag(kInputMark);
        edit->setText(QString::fromStdString(spinSettingsBox(kind, edit->text().toStdString(), step)));
    });
}

}  // namespace pelvanto
