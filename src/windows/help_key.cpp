#include "windows/help_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/help_viewer.h"

namespace pelvanto {

namespace {

// A key press that reaches a widget: the main window's F1 is a menu
// shortcut and never arrives here, so one F1 opens one topic.
class HelpKeyFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        QWidget* window = helpWindowOf(static_cast<QWidget*>(watched));
        if (!window) return false;
        openWindowHelp(*window);
        return true;
    }
};

}  // namespace

void installHelpKey() {
    static bool installed = false;
    if (installed || !qApp) return;
    qApp->installEventFilter(new HelpKeyFilter(qApp));
    installed = true;
}

QWidget* helpWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (w->property("helpFile").isValid()) return w;
    return nullptr;
}

bool openWindowHelp(const QWidget& window) {
    const QVariant file = window.property("helpFile");
    if (!file.isValid()) return false;
    return openHelpTopic(file.toString(), window.property("helpTopic").toInt());
}

}  // namespace pelvanto
