#include "windows/window_focus.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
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

}  // namespace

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
    // The window named on the root, or none.
    const auto checkWindowOf = [&](xcb_window_t window) -> xcb_window_t {
        // A window that is gone answers with an error, taken here so that it
        // never reaches Qt's event queue as a warning.
        xcb_generic_error_t* error = nullptr;
        const XReply<xcb_get_property_reply_t> property(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, window, atom->atom, XCB_ATOM_WINDOW, 0, 1),
                                   &error),
            &std::free);
        std::free(error);
        if (!property ||
            xcb_get_property_value_length(property.get()) < static_cast<int>(sizeof(xcb_window_t)))
            return XCB_WINDOW_NONE;
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(property.get()));
    };
    // A manager that ended leaves its name on the root: it runs only while
    // the window it named is there and names itself (the window of a
    // manager that ended is gone, and the root keeps the old name).
    const xcb_window_t check = checkWindowOf(screen->root);
    return check != XCB_WINDOW_NONE && checkWindowOf(check) == check;
}

bool isFramedWindow(const QWidget& w) {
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

namespace {

class FocusReturn : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Hide) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !isFramedWindow(*window)) return false;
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

constexpr const char* kShownWalkProperty = "pvShownFocusWalk";

bool takesTab(QWidget& w, QWidget& window) {
    return w.window() == &window && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w.isEnabled() &&
           !w.focusProxy() && showsInItsWindow(w);
}

// Tab, Shift+Tab and a window's first focus never rest on a control that
// shows nothing (Qt walks to every visible control, also one of no size or
// one clipped away): the focus walks on in the same direction to the next
// that shows, so Tab goes round over the controls the user sees.
class ShownFocusWalk : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || walking_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            return false;
        auto* focused = qobject_cast<QWidget*>(watched);
        if (!focused || focused != QApplication::focusWidget() || showsInItsWindow(*focused)) return false;
        QWidget* window = focused->window();
        if (!window) return false;
        const bool back = reason == Qt::BacktabFocusReason;
        QWidget* next = nullptr;
        int steps = 0;
        for (QWidget* w = back ? focused->previousInFocusChain() : focused->nextInFocusChain();
             w && w != focused && ++steps < 10000;
             w = back ? w->previousInFocusChain() : w->nextInFocusChain())
            if (takesTab(*w, *window)) {
                next = w;
                break;
            }
        if (!next) return false;
        walking_ = true;
        next->setFocus(reason);
        walking_ = false;
        return false;
    }

  private:
    bool walking_ = false;
};

}  // namespace

bool showsInItsWindow(const QWidget& w) {
    if (!w.isVisible()) return false;
    QRect shown = w.rect();
    for (const QWidget* c = &w; !c->isWindow(); c = c->parentWidget()) {
        shown.translate(c->pos());
        const QWidget* parent = c->parentWidget();
        if (!parent) break;
        if (parent->property(kScrollsToFocusProperty).toBool())
            shown = parent->rect();  // scrolled into sight as it takes the focus
        else
            shown &= parent->rect();
        if (shown.isEmpty()) return false;
    }
    return !shown.isEmpty();
}

void installShownFocusWalk() {
    if (!qApp || qApp->property(kShownWalkProperty).toBool()) return;
    qApp->setProperty(kShownWalkProperty, true);
    qApp->installEventFilter(new ShownFocusWalk(qApp));
}

void installWindowFocusReturn() {
    if (!qApp || qApp->property(kInstalledProperty).toBool()) return;
    qApp->setProperty(kInstalledProperty, true);
    qApp->installEventFilter(new FocusReturn(qApp));
}

}  // namespace pelvanto
