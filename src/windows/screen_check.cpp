#include "windows/screen_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTreeWidget>

#include "windows/caption_fit.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// A control may pass its parent's edge by this much: the frame of a tab
// page or group box hides it.
constexpr int kSlack = 2;

ScreenInspector& inspector() {
    static ScreenInspector i;
    return i;
}

std::string nameOf(const QWidget& w) {
    const QString name = w.objectName();
    return name.isEmpty() ? std::string(w.metaObject()->className()) : name.toStdString();
}

std::string quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

std::string rectText(const QRect& r) {
    return "(" + std::to_string(r.x()) + ", " + std::to_string(r.y()) + ", " + std::to_string(r.width()) +
           " × " + std::to_string(r.height()) + ")";
}

bool isDefined(const QWidget& w) { return w.property(kControlKindProperty).isValid(); }

// Controls that hold others or lie under them by design.
bool isHolder(const QWidget& w) {
    if (!isDefined(w)) return false;
    switch (static_cast<ControlKind>(w.property(kControlKindProperty).toInt())) {
        case ControlKind::Shape:
        case ControlKind::Board:
        case ControlKind::PictureBox:
        case ControlKind::GroupBox:
        case ControlKind::Page:
        case ControlKind::TabPages:
            return true;
        default:
            return false;
    }
}

bool movesInItsParent(const QWidget& w) {
    if (!isDefined(w)) return false;
    switch (static_cast<ControlKind>(w.property(kControlKindProperty).toInt())) {
        case ControlKind::Board:
        case ControlKind::PictureBox:
        case ControlKind::Page:
            return true;
        default:
            return false;
    }
}

// A defined control or the spin arrows the builder puts beside an edit box.
bool isChecked(const QWidget& w) { return isDefined(w) || w.objectName().endsWith(".spin"); }

void checkText(std::vector<std::string>& out, const QWidget& w, const QString& what, const QString& text) {
    if (looksLikeTranslationKey(text))
        out.push_back(nameOf(w) + ": " + what.toStdString() + " shows the key " + quoted(text));
}

void checkTexts(std::vector<std::string>& out, QWidget& w) {
    if (auto* label = qobject_cast<QLabel*>(&w)) checkText(out, w, "caption", label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) checkText(out, w, "caption", button->text());
    if (auto* group = qobject_cast<QGroupBox*>(&w)) checkText(out, w, "title", group->title());
    if (auto* tabs = qobject_cast<QTabWidget*>(&w))
        for (int i = 0; i < tabs->count(); ++i) checkText(out, w, "tab", tabs->tabText(i));
    if (auto* combo = qobject_cast<QComboBox*>(&w))
        for (int i = 0; i < combo->count(); ++i) checkText(out, w, "entry", combo->itemText(i));
    if (auto* tree = qobject_cast<QTreeWidget*>(&w); tree && tree->headerItem())
        for (int i = 0; i < tree->columnCount(); ++i)
            checkText(out, w, "column", tree->headerItem()->text(i));
}

void checkMenu(std::vector<std::string>& out, QWidget& owner, const QList<QAction*>& actions) {
    for (QAction* a : actions) {
        checkText(out, owner, "menu item", a->text());
        if (QMenu* sub = a->menu(); sub && sub != &owner) checkMenu(out, owner, sub->actions());
    }
}

void checkPlace(std::vector<std::string>& out, QWidget& w) {
    if (!isChecked(w)) return;
    if (isDefined(w) && captionWidthNeeded(w) > 0 && !captionFits(w))
        out.push_back(nameOf(w) + ": caption " +
                      quoted(qobject_cast<QLabel*>(&w) ? qobject_cast<QLabel*>(&w)->text()
                                                       : qobject_cast<QAbstractButton*>(&w)->text()) +
                      " needs " + std::to_string(captionWidthNeeded(w)) + " px, the control has " +
                      std::to_string(w.width()) + " × " + std::to_string(w.height()));
    QWidget* parent = w.parentWidget();
    // A collapsed area (no width or height) shows none of its controls.
    if (!parent || movesInItsParent(w) || parent->width() == 0 || parent->height() == 0) return;
    if (w.width() == 0 || w.height() == 0) return;
    if (!parent->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(w.geometry()))
        out.push_back(nameOf(w) + " " + rectText(w.geometry()) + " reaches outside " + nameOf(*parent) + " " +
                      rectText(parent->rect()));
}

void checkNeighbours(std::vector<std::string>& out, QWidget& parent) {
    std::vector<QWidget*> shown;
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && !w->isWindow() && w->isVisible() && isChecked(*w) && !isHolder(*w))
            shown.push_back(w);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const QRect a = shown[i]->geometry(), b = shown[j]->geometry();
            // One control lying exactly over another stands in for it.
            if (a == b) continue;
            const QRect both = a & b;
            if (both.width() >= 2 && both.height() >= 2)
                out.push_back(nameOf(*shown[i]) + " " + rectText(shown[i]->geometry()) + " covers " +
                              nameOf(*shown[j]) + " " + rectText(shown[j]->geometry()));
        }
}

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x303F) ||  // radicals, CJK symbols and punctuation
           (c >= 0x3040 && c <= 0x31FF) ||  // kana, bopomofo
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool keepsItsOwnScript(const QWidget& w) {
    for (const QWidget* p = &w; p; p = p->isWindow() ? nullptr : p->parentWidget())
        if (p->property(kOwnScriptProperty).toBool() || p->inherits("pelvanto::FontBox")) return true;
    return false;
}

void checkScript(std::vector<std::string>& out, const QWidget& w, const char* what, const QString& text,
                 const ForeignScript& foreign) {
    for (const char32_t c : text.toStdU32String())
        if ((foreign.cjk && isCjk(c)) || foreign.characters.find(c) != std::u32string::npos) {
            out.push_back(nameOf(w) + ": " + what + " " + quoted(text) + " is not in the pack's script");
            return;
        }
}

void checkMenuScript(std::vector<std::string>& out, const QWidget& owner, const QList<QAction*>& actions,
                     const ForeignScript& foreign) {
    for (QAction* a : actions) {
        checkScript(out, owner, "menu item", a->text(), foreign);
        if (QMenu* sub = a->menu(); sub && sub != &owner)
            checkMenuScript(out, owner, sub->actions(), foreign);
    }
}

}  // namespace

std::vector<std::string> foreignScriptProblems(QWidget& window, const ForeignScript& foreign) {
    std::vector<std::string> out;
    checkScript(out, window, "title", window.windowTitle(), foreign);
    if (auto* menu = qobject_cast<QMenu*>(&window)) checkMenuScript(out, window, menu->actions(), foreign);
    for (QMenuBar* bar : window.findChildren<QMenuBar*>())
        checkMenuScript(out, window, bar->actions(), foreign);
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* w : all) {
        if (!w->isVisible() || keepsItsOwnScript(*w)) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) checkScript(out, *w, "caption", label->text(), foreign);
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            checkScript(out, *w, "caption", button->text(), foreign);
        if (auto* group = qobject_cast<QGroupBox*>(w)) checkScript(out, *w, "title", group->title(), foreign);
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) checkScript(out, *w, "tab", tabs->tabText(i), foreign);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                checkScript(out, *w, "entry", combo->itemText(i), foreign);
        if (auto* tree = qobject_cast<QTreeWidget*>(w); tree && tree->headerItem())
            for (int i = 0; i < tree->columnCount(); ++i)
                checkScript(out, *w, "column", tree->headerItem()->text(i), foreign);
    }
    return out;
}

QImage grabScreen(QWidget& window) {
    if (inspector()) inspector()(window);
    return window.grab().toImage();
}

ScreenInspector setScreenInspector(ScreenInspector i) {
    ScreenInspector old = std::move(inspector());
    inspector() = std::move(i);
    return old;
}

bool looksLikeTranslationKey(const QString& text) {
    static const QRegularExpression key("^[A-Z][A-Za-z0-9]{13,29}[0-9]$");
    return key.match(text).hasMatch() && text.contains(QRegularExpression("[a-z]"));
}

std::vector<std::string> layoutProblems(QWidget& window) {
    std::vector<std::string> out;
    checkText(out, window, "title", window.windowTitle());
    if (auto* menu = qobject_cast<QMenu*>(&window)) checkMenu(out, window, menu->actions());
    for (QMenuBar* bar : window.findChildren<QMenuBar*>()) checkMenu(out, window, bar->actions());
    QList<QWidget*> all = window.findChildren<QWidget*>();
    all.prepend(&window);
    for (QWidget* w : all) {
        if (!w->isVisible()) continue;
        checkTexts(out, *w);
        if (w != &window) checkPlace(out, *w);
        checkNeighbours(out, *w);
    }
    return out;
}

}  // namespace pelvanto
