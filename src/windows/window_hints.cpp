#include "windows/window_hints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

namespace pelvanto {

namespace {

class WindowHints : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Shown, a window has its native window: the hint reaches the
        // manager before the window is mapped.
        if (widget && widget->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb"))
            if (QWindow* handle = widget->windowHandle(); handle && handle->baseSize() != QSize(0, 0))
                handle->setBaseSize(QSize(0, 0));
        return false;
    }
};

}  // namespace

void installWindowHints() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new WindowHints(qApp));
}

}  // namespace pelvanto
