/*
 * Turns a window table into Qt widgets, building the controls in table order under the host, and
 * gives name-based lookups over the definition and the built widgets. A control's parent is looked
 * up among the controls built before it, so a parent must come earlier in the table than its
 * children. After the controls, buildWindow calls the program's install hooks. A test driver for
 * modal windows is kept in one function-local static and run through a zero-delay timer.
 */
#include "windows/window_definition.h"

#include <map>

#include "core/translation.h"
#include "windows/button_keys.h"
#include "windows/caption_fit.h"
#include "windows/control_factory.h"
#include "windows/control_marks.h"
#include "windows/mnemonic_keys.h"
#include "windows/window_focus.h"
#include "windows/window_hints.h"
#include "windows/window_place.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A captionModule or captionWindow of 0 takes the window's own number, and an empty captionKey
// leaves the design caption untranslated.
ControlTexts textsOf(const WindowDefinition& w, const ControlDefinition& c) {
    ControlTexts t;
    t.module = c.captionModule ? c.captionModule : w.module;
    t.window = c.captionWindow ? c.captionWindow : w.window;
    t.caption = c.captionKey.empty() ? c.caption : translateText(t.module, t.window, c.captionKey, c.caption);
    return t;
}

struct Built {
    QWidget* widget;
    const ControlDefinition* definition;
};

}  // namespace

void buildWindow(const WindowDefinition& w, QWidget& host) {
    host.setObjectName(qs(w.name));
    host.resize(w.width, w.height);
    markDesignSize(host, QSize(w.width, w.height));
    host.setWindowTitle(
        qs(w.captionKey.empty() ? w.caption : translateText(w.module, w.window, w.captionKey, w.caption)));
    if (w.frameless) host.setWindowFlag(Qt::FramelessWindowHint, true);
    std::map<std::string, Built> built;
    for (const ControlDefinition& c : w.controls) {
        const Built* parent = nullptr;
        // A parent name that is unknown, or that comes later in the table, leaves parent null, and
        // the control then goes straight onto the host.
        if (!c.parent.empty()) {
            auto it = built.find(c.parent);
            if (it != built.end()) parent = &it->second;
        }
        const ControlTexts texts = textsOf(w, c);
        QWidget* widget = createControl(c, texts, parent ? parent->widget : &host);
        widget->setObjectName(qs(c.name));
        markControl(*widget, c.kind, QRect(c.x, c.y, c.width, c.height));
        if (controlProperty(c, "ownScript") == "1") widget->setProperty(kOwnScriptProperty, true);
        if (parent && parent->definition->kind == ControlKind::TabPages && c.kind == ControlKind::Page) {
            // The tab control sizes its pages itself and shows only the current one.
            addTabPage(*parent->widget, *parent->definition, textsOf(w, *parent->definition), *widget, c,
                       texts.caption);
        } else {
            widget->setGeometry(c.x, c.y, c.width, c.height);
            widget->setVisible(c.visible);
        }
        // A repeated name replaces the earlier entry, so later children attach to the most recent
        // control of that name.
        built[c.name] = {widget, &c};
    }
    installCaptionFitting(host);
    installWindowPlaceCheck();
    installWindowHints();
    installWindowFocusReturn();
    installShownFocusWalk();
    installMnemonicKeys();
    installEnterPressesFocusedButton();
}

std::string controlProperty(const ControlDefinition& control, const std::string& key,
                            const std::string& fallback) {
    // The walk runs from the back, so the last value wins: with ("a","1") then ("a","2"), key "a"
    // gives "2".
    for (auto it = control.properties.rbegin(); it != control.properties.rend(); ++it)
        if (it->first == key) return it->second;
    return fallback;
}

std::vector<std::string> controlProperties(const ControlDefinition& control, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& [k, v] : control.properties)
        if (k == key) out.push_back(v);
    return out;
}

namespace {

// In the order findChild searches (a widget's children, then each child's
// own), so that of two controls of one name the index keeps the one
// findChild gives.
void indexChildren(const QObject& parent, std::unordered_map<QString, QPointer<QWidget>>& controls) {
    for (QObject* child : parent.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty())
            controls.try_emplace(w->objectName(), w);
    for (QObject* child : parent.children()) indexChildren(*child, controls);
}

}  // namespace

ControlIndex::ControlIndex(QWidget& window) { indexChildren(window, controls_); }

QWidget* ControlIndex::find(const std::string& name) const {
    const QString key = QString::fromStdString(name);
    const auto it = controls_.find(key);
    // A null QPointer means the widget was deleted, and a changed objectName means it was renamed:
    // both give nullptr.
    if (it == controls_.end() || !it->second || it->second->objectName() != key) return nullptr;
    return it->second;
}

// Returns the first control of that name, pointing into definition.controls, so the result lives
// only as long as the definition.
const ControlDefinition* findDefinition(const WindowDefinition& definition, const std::string& name) {
    for (const ControlDefinition& c : definition.controls)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace pelvanto

#include <QPointer>
#include <QTimer>

namespace pelvanto {

namespace {
ModalWindowDriver& driver() {
    static ModalWindowDriver d;
    return d;
}
}  // namespace

ModalWindowDriver setModalWindowDriver(ModalWindowDriver d) {
    // The old driver is moved out before the new one is stored, so the caller gets back the driver
    // that was replaced.
    ModalWindowDriver old = std::move(driver());
    driver() = std::move(d);
    return old;
}

void scheduleModalWindowDriver(QWidget& window) {
    if (!driver()) return;
    QPointer<QWidget> target(&window);
    // Copying the driver here means a later setModalWindowDriver does not change a run that is
    // already scheduled.
    ModalWindowDriver d = driver();
    // A zero timer tied to the window fires once the window's modal loop processes events, and it
    // is dropped if the window is destroyed before then.
    QTimer::singleShot(0, &window, [target, d] {
        if (target) d(*target);
    });
}

}  // namespace pelvanto
