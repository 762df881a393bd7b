#include "windows/button_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace pelvanto {

namespace {

// Set on the application by the first copy of the toolkit that installs the
// key (the auxiliary dialog library runs a copy of its own): one press each.
constexpr const char* kInstalledProperty = "pvEnterPressesButton";

class EnterPressesButton : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        if (button->autoDefault() || button->isDefault()) return false;  // Qt presses these itself
        if (!key->isAutoRepeat()) button->click();
        return true;
    }
};

}  // namespace

void installEnterPressesFocusedButton() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->property(kInstalledProperty).toBool()) return;
    app->setProperty(kInstalledProperty, true);
    app->installEventFilter(new EnterPressesButton(app));
}

}  // namespace pelvanto
