#include "windows/window_place.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <array>
#include <cmath>
#include <cstdint>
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

// The window's place on the root of its own screen and its size, in the
// server's pixels.
struct ServerGeometry {
    int x = 0;
    int y = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t border = 0;
};

std::optional<ServerGeometry> serverGeometryOf(xcb_connection_t* connection, xcb_window_t id) {
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    if (!geometry) return std::nullopt;
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        &std::free);
    if (!place) return std::nullopt;
    return ServerGeometry{place->dst_x, place->dst_y, geometry->width, geometry->height,
                          geometry->border_width};
}

// A configure notice of the window at `geometry`, as a window manager sends
// one: 32 bytes, as every event on the wire.
std::array<char, 32> configureNotice(xcb_window_t id, const ServerGeometry& geometry) {
    std::array<char, 32> wire{};
    auto* notice = reinterpret_cast<xcb_configure_notify_event_t*>(wire.data());
    notice->response_type = XCB_CONFIGURE_NOTIFY;
    notice->event = id;
    notice->window = id;
    notice->above_sibling = XCB_NONE;
    notice->x = static_cast<std::int16_t>(geometry.x);
    notice->y = static_cast<std::int16_t>(geometry.y);
    notice->width = geometry.width;
    notice->height = geometry.height;
    notice->border_width = geometry.border;
    return wire;
}

// Tells Qt the window's place the way a window manager does, by a
// configure notice sent to the window itself: nothing is asked of the
// manager. Qt takes the place as the notice comes back from the server.
bool tellPlace(const QWindow& window) {
    xcb_connection_t* connection = xConnection();
    if (!connection) return false;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Read and told with the server held: a manager's move or resize in
    // between would reach Qt before the notice, which would undo it.
    xcb_grab_server(connection);
    const std::optional<ServerGeometry> geometry = serverGeometryOf(connection, id);
    if (geometry)
        xcb_send_event(connection, false, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       configureNotice(id, *geometry).data());
    xcb_ungrab_server(connection);
    xcb_flush(connection);
    return geometry.has_value();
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
    const std::optional<ServerGeometry> geometry =
        serverGeometryOf(connection, static_cast<xcb_window_t>(window.winId()));
    if (!geometry) return std::nullopt;
    const qreal ratio = window.devicePixelRatio();
    return QPoint(static_cast<int>(std::lround(geometry->x / ratio)),
                  static_cast<int>(std::lround(geometry->y / ratio)));
}

bool keepPlaceAsServerSays(QWidget& window) {
    QWindow* handle = nativeWindowOf(window);
    if (!handle || !handle->isVisible()) return false;
    const std::optional<QPoint> place = serverPlaceOf(*handle);
    if (!place || *place == handle->position()) return false;
    // A maximized or full-screen window stands where its manager put it: a
    // place asked of Qt would end the state (the window falls back to its
    // normal size), so Qt is only told where it stands.
    if (handle->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)) return tellPlace(*handle);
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
