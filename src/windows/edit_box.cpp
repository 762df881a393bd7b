/*
 * Implements EditBox so that every typed printable key and every paste, whether from the keyboard
 * shortcut or the context menu's rewired Paste, passes through typeText, which checks each
 * character against the input mode, the character filter, upper-casing and the length limit and
 * inserts only what passes. Enter, and focus loss that is not to a popup, emit commitRequested.
 * Getting the focus writes the input mark, which takeMark later reads and clears. event() keeps
 * attached spin arrows beside the box, and insistOnNumber sends the focus back when the text is
 * out of range.
 */
#include "windows/edit_box.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>

#include "core/translation.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "windows/key_codes.h"
#include "windows/spin_arrows.h"
#include "windows/spin_rule.h"

namespace pelvanto {

EditBox::EditBox(QWidget* parent) : QLineEdit(parent) {
    // Plain edit boxes take no dropped text, and a drop would pass the filters.
    setAcceptDrops(false);
}

// Reads and clears in one step, so a second call right after returns false.
bool EditBox::takeMark() {
    const bool marked = tag_ == kInputMark;
    tag_.clear();
    return marked;
}

// Judges one character as if inserted at `position` in `text`. For example, in Integer mode with
// text "12", '-' passes at position 0 but not at 1, and not at all once the text starts with '-'.
bool EditBox::acceptsCharacter(const QString& text, int position, QChar c) const {
    const bool digit = c >= u'0' && c <= u'9';
    const bool sign = c == u'-' && position == 0 && !text.startsWith(u'-');
    switch (mode_) {
        case InputMode::Any:
            return true;
        case InputMode::Digits:
            return digit;
        case InputMode::Integer:
            return digit || sign;
        case InputMode::Decimal:
            return digit || sign || (c == u'.' && !text.contains(u'.'));
    }
    return true;
}

void EditBox::typeText(const QString& typed) {
    if (isReadOnly()) return;
    // The selection is removed from the working copy first, so the filters and the limit see the
    // text as it will stand after the replacement.
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    QString result = text();
    result.remove(start, static_cast<int>(selectedText().size()));
    int position = start;
    QString accepted;
    // toUcs4 makes a character outside the basic plane count as one, matching the count the limit
    // check uses.
    for (const char32_t code : typed.toUcs4()) {
        if (code < 0x20 || code == 0x7f) continue;  // line breaks of a pasted text and other controls
        if (characterFilter && !characterFilter(code)) continue;
        QString piece = QString::fromUcs4(&code, 1);
        // Upper-casing may turn one character into two ('ß' into "SS"). Such a piece skips
        // acceptsCharacter and is dropped below unless the mode is Any.
        if (upperCase_) piece = piece.toUpper();
        if (piece.size() == 1 && !acceptsCharacter(result, position, piece[0])) continue;
        if (mode_ != InputMode::Any && piece.size() != 1) continue;
        const QString next = QString(result).insert(position, piece);
        // break, not continue: once a character would pass the limit, the rest are dropped too.
        // With limit 3, text "ab" and a paste of "cde", only "c" goes in.
        if (lengthLimit_ > 0 && next.toUcs4().size() > static_cast<qsizetype>(lengthLimit_)) break;
        result = next;
        position += static_cast<int>(piece.size());
        accepted += piece;
    }
    // One insert of everything accepted, which also replaces the selection already accounted for
    // above.
    if (!accepted.isEmpty()) insert(accepted);
}

void EditBox::pasteFiltered() { typeText(QGuiApplication::clipboard()->text()); }

void EditBox::keyPressEvent(QKeyEvent* event) {
    const KeyPress key = keyPressOf(*event);
    // Emitted before the filter, so listeners see keys the filter then drops.
    emit keyDown(key.code, key.state);
    if (keyFilter && !keyFilter(key.code, key.state)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        emit commitRequested();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        event->accept();
        return;
    }
    const QString text = event->text();
    // Ctrl, Alt and Meta combinations fall through to QLineEdit so its shortcuts keep working;
    // only plain printable text goes through typeText.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!text.isEmpty() && text[0].isPrint() && !command) {
        typeText(text);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (marksOnFocus_) tag_ = kInputMark;
    emit focusGained();
}

void EditBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus only for a moment.
    if (event->reason() == Qt::PopupFocusReason) return;
    emit focusLost();
    emit commitRequested();
}

void EditBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // The standard Paste would bypass the filters, so its handlers are cut and pasteFiltered
        // takes its place.
        QObject::disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &EditBox::pasteFiltered);
    }
    // A new menu is made for each request, so it deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void EditBox::attachSpinArrows(SpinArrows* arrows) {
    arrows_ = arrows;
    if (!arrows_) return;
    connect(arrows_, &SpinArrows::stepped, this, &EditBox::spin);
    placeSpinArrows();
}

void EditBox::spin(int step) {
    if (spinRange_) {
        // The mark is written before setText so the commit requested below treats the stepped
        // value as the user's input; without bounds only spun is emitted.
        tag_ = kInputMark;
        setText(QString::fromStdString(
            spinText(text().toStdString(), step, spinRange_->first, spinRange_->second)));
    }
    emit spun(step);
    if (spinRange_) emit commitRequested();
}

void EditBox::placeSpinArrows() {
    // Geometry is in parent coordinates, so the arrows are placed only when they share the box's
    // parent.
    if (!arrows_ || arrows_->parentWidget() != parentWidget()) return;
    arrows_->setGeometry(x() + width(), y(), arrows_->width(), height());
    arrows_->setHidden(isHidden());
    arrows_->setEnabled(!testAttribute(Qt::WA_ForceDisabled));
}

bool EditBox::event(QEvent* event) {
    // The base class handles the event first, so the geometry read here is already the new one.
    const bool result = QLineEdit::event(event);
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
            placeSpinArrows();
            break;
        default:
            break;
    }
    return result;
}

// For example, with min 1, max 10 and whole set, the text "3.5" fails, and the message shows 1 and
// 10 in its two marks.
bool insistOnNumber(EditBox& box, double min, double max, bool whole) {
    if (numberInRange(box.text().toStdString(), min, max, whole)) return true;
    const std::string text = whole
                                 ? translateText(7, 70, "LabTriPubTriRange2", "请输入 %1 到 %2 之间的整数。")
                                 : translateText(7, 70, "LabTriPubTriRange1", "请输入 %1 到 %2 之间的数。");
    prompts().messageBox(fillTextMarks(text, {formatNumber(min), formatNumber(max)}), MsgStyle::IconWarning);
    // What the box holds is not committed when the message takes the focus.
    box.setTag({});
    box.setFocus(Qt::OtherFocusReason);
    // Selecting all lets the next keystroke replace the rejected value.
    box.selectAll();
    return false;
}

}  // namespace pelvanto
