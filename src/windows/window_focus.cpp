#include "windows/window_focus.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace pelvanto {

namespace {

constexpr const char* kInstalledProperty = "pvWindowFocusReturn";

bool isOwnWindow(const QWidget& w) {
    if (!w.isWindow()) return false;
    switch (w.windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            return false;
        default:
            return true;
    }
}

class FocusReturn : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !isOwnWindow(*window)) return false;
        if (type == QEvent::Show) {
            // A window shown now takes the focus itself: nothing returns.
            ++shown_;
            QWidget* active = QApplication::activeWindow();
            if (active && active != window && !openers_.contains(window)) {
                openers_.insert(window, active);
                connect(window, &QObject::destroyed, this, [this, window] { openers_.remove(window); });
            }
            return false;
        }
        const QPointer<QWidget> opener = openers_.take(window);
        if (!opener) return false;
        const int shown = shown_;
        const QPointer<QWidget> closed(window);
        // After the code that closed it has run: it may open another window.
        QTimer::singleShot(0, opener, [this, opener, closed, shown] {
            if (!opener || !opener->isVisible() || shown_ != shown) return;
            QWidget* active = QApplication::activeWindow();
            if (active && active != closed && active->isVisible()) return;
            opener->activateWindow();
        });
        return false;
    }

  private:
    QHash<QWidget*, QPointer<QWidget>> openers_;
    int shown_ = 0;
};

}  // namespace

void installWindowFocusReturn() {
    if (!qApp || qApp->property(kInstalledProperty).toBool()) return;
    qApp->setProperty(kInstalledProperty, true);
    qApp->installEventFilter(new FocusReturn(qApp));
}

}  // namespace pelvanto
