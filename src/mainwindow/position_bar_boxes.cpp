/*
 * Connects the two position boxes to the selection. An event filter on each box keeps the value
 * from before an edit in the box's "tag" property, and commits on Enter or when the box loses
 * focus. A commit turns the typed millimetres into a whole-unit offset through commitPositionBox
 * and moves the selection by it, through the nudge callback or nudgeSelection. It then rewrites
 * both boxes from the selection. Every commit and every show clears the tag, so the next edit
 * remembers its starting value afresh.
 */
#include "mainwindow/position_bar_boxes.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <cmath>

#include "core/program.h"
#include "core/selection.h"
#include "mainwindow/main_window_hooks.h"
#include "mainwindow/position_bar.h"
#include "platform/numbers.h"
#include "print/sheet_layout.h"

namespace pelvanto {

namespace {

// Only an empty tag takes the text, so the repeated key presses of one edit keep the value the box
// had when the edit began.
void remember(QLineEdit& box) {
    if (box.property("tag").toString().isEmpty()) box.setProperty("tag", box.text());
}

// An unset callback gives the fallback, e.g. scroll 0 and zoom 100 when the canvas has not set
// them.
float value(const std::function<float()>& f, float fallback) { return f ? f() : fallback; }

}  // namespace

PositionBar::PositionBar(QLineEdit& left, QLineEdit& top) : left_(left), top_(top) {
    left_.installEventFilter(this);
    top_.installEventFilter(this);
}

void PositionBar::commitLeft() { commit(left_, true); }
void PositionBar::commitTop() { commit(top_, false); }

void PositionBar::commit(QLineEdit& box, bool horizontal) {
    const LabelPage& page = program().currentDocument.page;
    const float origin = horizontal ? static_cast<float>(page.rulerMinX) : static_cast<float>(page.rulerMinY);
    const float scroll = horizontal ? value(scrollX, 0) : value(scrollY, 0);
    // Several objects have no one place to move from: a value typed moves
    // nothing and turns no view to one of them. A place past the longest
    // label is refused: the bar shows the selection's place again.
    if (selectionKind() == SelectionKind::Objects ||
        !(std::fabs(textToNumber(box.text().toStdString())) <= kLargestSheetLengthMm)) {
        // The tag is cleared so a refused value leaves no pending edit. The negated comparison
        // also refuses a parse result that compares false, such as NaN.
        box.setProperty("tag", QString());
        showSelection();
        return;
    }
    // The move goes from where the selection lies, whatever the box showed.
    const SelectionPosition at = selectionPosition();
    // `from` is the selection's own edge. If the object sits at 4.00 while the box showed 3.00,
    // typing 5.00 moves it by one millimetre's worth of units from 4.00.
    const PositionBoxCommit c =
        commitPositionBox(box.text().toStdString(), box.property("tag").toString().toStdString(), origin,
                          scroll, value(zoomPercent, 100), horizontal ? at.left : at.top);
    box.setText(QString::fromStdString(c.text));
    // No offset means no remembered value: only the reformatted text stays and nothing moves.
    if (c.offset) {
        const int32_t dx = horizontal ? *c.offset : 0;
        const int32_t dy = horizontal ? 0 : *c.offset;
        if (nudge)
            nudge(dx, dy);
        else
            nudgeSelection(dx, dy, value(zoomPercent, 100));
        // When the property panel hook is set, it refreshes the panel. Otherwise the bar writes
        // the current object's corner itself before showSelection rewrites both boxes.
        if (mainWindowHooks().refreshPropertyPanel)
            mainWindowHooks().refreshPropertyPanel();
        else
            showCurrentObject();
        showSelection();
    }
    box.setProperty("tag", QString());
}

void PositionBar::showCurrentObject() {
    if (const std::optional<Corner> corner = currentObjectCorner()) {
        left_.setText(QString::fromStdString(formatFixed(corner->x, 2)));
        top_.setText(QString::fromStdString(formatFixed(corner->y, 2)));
    }
}

void PositionBar::showSelection() {
    const SelectionPosition at = selectionPosition();
    const bool guideLine = selectionKind() == SelectionKind::GuideLine;
    const auto text = [](const std::optional<float>& v) { return v ? formatFixed(*v, 2) : std::string(); };
    // Boxes are written only while a label is open, and enabled only when editing is also allowed.
    // For a guide line, the box whose edge is absent stays disabled.
    if (labelOpen_) show(text(at.left), text(at.top));
    const bool usable = editingAllowed_ && labelOpen_;
    left_.setEnabled(usable && (!guideLine || at.left));
    top_.setEnabled(usable && (!guideLine || at.top));
}

void PositionBar::setEditingAllowed(bool allowed) {
    editingAllowed_ = allowed;
    showSelection();
}

void PositionBar::setLabelOpen(bool open) {
    labelOpen_ = open;
    showSelection();
}

void PositionBar::show(const std::string& left, const std::string& top) {
    // An edge the selection does not have (several objects, the other edge of
    // a guide line) shows empty, never the value of what was selected before.
    for (auto [box, text] : {std::pair{&left_, &left}, std::pair{&top_, &top}}) {
        box->setText(QString::fromStdString(*text));
        box->setProperty("tag", QString());
    }
}

bool PositionBar::eventFilter(QObject* watched, QEvent* event) {
    auto* box = watched == &left_ ? &left_ : (watched == &top_ ? &top_ : nullptr);
    if (!box) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            remember(*box);
            break;
        case QEvent::FocusOut:
            commit(*box, box == &left_);
            break;
        case QEvent::KeyPress: {
            remember(*box);
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return and keypad Enter both commit; returning true keeps the key from reaching the
            // box.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                commit(*box, box == &left_);
                return true;
            }
            break;
        }
        default:
            break;
    }
    return false;
}

}  // namespace pelvanto
