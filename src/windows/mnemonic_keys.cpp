#include "windows/mnemonic_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <vector>

#include "windows/window_focus.h"

namespace pelvanto {

namespace {

// Set on the application by the first copy of the toolkit that installs the
// keys (the auxiliary dialog library runs a copy of its own): one press each.
constexpr const char* kInstalledProperty = "pvMnemonicKeys";

// A control that takes the letter; `tab` >= 0 for a tab of a tab row.
struct Target {
    QWidget* control;
    int tab = -1;
};

// (Qt leaves the options of a group that are off out of the Tab walk, yet
// they take the focus.)
bool takesFocus(const QWidget& w) {
    return w.isEnabled() && w.focusPolicy() != Qt::NoFocus && !w.focusProxy() && showsInItsWindow(w);
}

bool sameRow(const QRect& a, const QRect& b) {
    return std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1 >
           std::min(a.height(), b.height()) / 2;
}

// The box a caption names: its buddy, else the nearest control beside it to
// its right, else the nearest below it, else the next in the focus chain.
QWidget* boxOf(QLabel& label) {
    if (QWidget* buddy = label.buddy(); buddy && buddy->isVisible() && buddy->isEnabled()) return buddy;
    QWidget* beside = nullptr;
    QWidget* below = nullptr;
    const QRect at = label.geometry();
    if (QWidget* parent = label.parentWidget())
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w == &label || w->isWindow() || !takesFocus(*w)) continue;
            const QRect g = w->geometry();
            if (sameRow(g, at) && g.left() > at.left()) {
                if (!beside || g.left() < beside->x()) beside = w;
            } else if (g.top() > at.bottom() && g.left() <= at.right() && g.right() >= at.left()) {
                if (!below || g.top() < below->y()) below = w;
            }
        }
    if (beside) return beside;
    if (below) return below;
    for (QWidget* w = label.nextInFocusChain(); w && w != &label; w = w->nextInFocusChain())
        if (w->window() == label.window() && takesFocus(*w)) return w;
    return nullptr;
}

// The first control of a group, its chosen option first.
QWidget* firstInGroup(QGroupBox& group) {
    QWidget* first = nullptr;
    for (QWidget* w : group.findChildren<QWidget*>()) {
        if (!takesFocus(*w)) continue;
        if (auto* option = qobject_cast<QRadioButton*>(w); option && option->isChecked()) return option;
        if (!first) first = w;
    }
    return first;
}

// Where the focus goes for a target.
QWidget* focusOf(const Target& t) {
    if (t.tab >= 0) return t.control->focusPolicy() == Qt::NoFocus ? nullptr : t.control;
    if (auto* label = qobject_cast<QLabel*>(t.control)) return boxOf(*label);
    if (auto* group = qobject_cast<QGroupBox*>(t.control)) return firstInGroup(*group);
    return t.control->focusPolicy() == Qt::NoFocus ? nullptr : t.control;
}

std::vector<Target> targetsIn(QWidget& window, QChar letter) {
    std::vector<Target> targets;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != &window) continue;
        QString caption;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabEnabled(i) && bar->isTabVisible(i) &&
                    mnemonicLetterOf(bar->tabText(i)) == letter)
                    targets.push_back({bar, i});
            continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            caption = button->text();
        else if (auto* label = qobject_cast<QLabel*>(w))
            caption = label->text();
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            caption = group->title();
        if (!caption.isEmpty() && mnemonicLetterOf(caption) == letter) targets.push_back({w});
    }
    return targets;
}

void press(const Target& t) {
    if (t.tab >= 0) {
        static_cast<QTabBar*>(t.control)->setCurrentIndex(t.tab);
        return;
    }
    QWidget* focus = focusOf(t);
    if (focus) focus->setFocus(Qt::ShortcutFocusReason);
    // A button is pressed, as is the button a caption names.
    auto* button = qobject_cast<QAbstractButton*>(t.control);
    if (!button && qobject_cast<QLabel*>(t.control)) button = qobject_cast<QAbstractButton*>(focus);
    if (button) button->click();
}

// Shared by several: the focus moves on to the next after the one that has it.
void moveOn(const std::vector<Target>& targets) {
    const QWidget* focused = QApplication::focusWidget();
    const int n = static_cast<int>(targets.size());
    int current = -1;
    for (int i = 0; i < n; ++i) {
        const Target& t = targets[i];
        const bool here =
            t.tab >= 0 ? focused == t.control && static_cast<QTabBar*>(t.control)->currentIndex() == t.tab
                       : focused && (focused == t.control || focused == focusOf(t));
        if (here) current = i;
    }
    for (int step = 1; step <= n; ++step) {
        const Target& next = targets[(current + step + n) % n];
        QWidget* focus = focusOf(next);
        if (next.tab >= 0) static_cast<QTabBar*>(next.control)->setCurrentIndex(next.tab);
        if (!focus && next.tab < 0) continue;
        if (focus) focus->setFocus(Qt::ShortcutFocusReason);
        return;
    }
}

QChar letterOf(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return {};
    const int k = key.key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return QChar('A' + (k - Qt::Key_A));
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return QChar('0' + (k - Qt::Key_0));
    return {};
}

class MnemonicKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        const QChar letter = letterOf(*static_cast<QKeyEvent*>(event));
        if (letter.isNull()) return false;
        QWidget* window = widget->window();
        if (!window || window->windowType() == Qt::Popup) return false;
        // Alt with a letter is a key, never text: a press no caption, menu or
        // shortcut took (a disabled button's letter, a letter nobody shows)
        // ends here instead of being typed into the box that has the focus.
        if (window->findChild<QMenuBar*>()) return type == QEvent::KeyPress;
        const std::vector<Target> targets = targetsIn(*window, letter);
        if (targets.empty()) return type == QEvent::KeyPress;
        // Taken before any shortcut of the window: the key reaches this
        // filter again as a press.
        event->accept();
        if (type == QEvent::ShortcutOverride) return true;
        if (targets.size() == 1)
            press(targets.front());
        else
            moveOn(targets);
        return true;
    }
};

}  // namespace

QChar mnemonicLetterOf(const QString& caption) {
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (caption[i + 1].isLetterOrNumber()) return caption[i + 1].toUpper();
    }
    static const QRegularExpression bracketed(QStringLiteral("[(\uFF08]([A-Z0-9])[)\uFF09]"));
    const QRegularExpressionMatch m = bracketed.match(caption);
    return m.hasMatch() ? m.captured(1).at(0) : QChar();
}

void installMnemonicKeys() {
    if (!qApp || qApp->property(kInstalledProperty).toBool()) return;
    qApp->setProperty(kInstalledProperty, true);
    qApp->installEventFilter(new MnemonicKeys(qApp));
}

}  // namespace pelvanto
