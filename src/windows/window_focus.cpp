#include "windows/window_focus.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace pelvanto {

namespace {

constexpr const char* kInstalledProperty = "pvWindowFocusReturn";

template <class T>
using XReply = std::unique_ptr<T, decltype(&std::free)>;

// Whether a window manager runs on the X screen (it names itself on the
// root window): it gives the focus on by itself, and a request of ours could
// come after the next window opened and raise the one below over it.
bool windowManagerRuns() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;  // the offscreen platform gives no focus on either
    static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
    const XReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kCheck - 1, kCheck), nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen) return true;
    const XReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    return property && xcb_get_property_value_length(property.get()) > 0;
}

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
            if (!windowManagerRuns()) opener->activateWindow();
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
