#include "windows/window_place.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace pelvanto {

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The window of a top-level widget when it has a native window already:
// asking for it must not make one.
QWindow* nativeWindowOf(QWidget& window) {
    if (!window.isWindow() || !window.testAttribute(Qt::WA_WState_Created)) return nullptr;
    return window.windowHandle();
}

class PlaceCheck : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Expose && type != QEvent::MouseButtonPress) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window || window->parent() || !window->isExposed()) return false;
        // A press tells where the window stands (its place on the screen
        // and in the window come from the server): asked only when Qt's
        // idea disagrees.
        if (type == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            const QPointF origin = press->globalPosition() - press->position();
            if ((origin - QPointF(window->position())).manhattanLength() < 1) return false;
        }
        // The widget a window of the widgets' own kind shows.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->testAttribute(Qt::WA_WState_Created) && top->windowHandle() == window) {
                keepPlaceAsServerSays(*top);
                break;
            }
        return false;
    }
};

}  // namespace

std::optional<QPoint> serverPlaceOf(const QWindow& window) {
    xcb_connection_t* connection = xConnection();
    if (!connection || !window.handle()) return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The root of the window's own screen.
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry) return std::nullopt;
    const xcb_window_t root = geometry->root;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0),
                                        nullptr),
        &std::free);
    if (!place) return std::nullopt;
    const qreal ratio = window.devicePixelRatio();
    return QPoint(static_cast<int>(std::lround(place->dst_x / ratio)),
                  static_cast<int>(std::lround(place->dst_y / ratio)));
}

bool keepPlaceAsServerSays(QWidget& window) {
    QWindow* handle = nativeWindowOf(window);
    if (!handle || !handle->isVisible()) return false;
    const std::optional<QPoint> place = serverPlaceOf(*handle);
    if (!place || *place == handle->position()) return false;
    // The window is asked to stand where it stands: Qt takes the place at
    // once, the window manager confirms it, nothing moves.
    handle->setPosition(*place);
    return true;
}

void installWindowPlaceCheck() {
    static bool installed = false;
    if (installed || !qGuiApp) return;
    installed = true;
    qGuiApp->installEventFilter(new PlaceCheck(qGuiApp));
}

}  // namespace pelvanto
