// maximized_place_check: a window shown maximized on the X screen of $DISPLAY
// (under the window manager the journey started), whose place Qt has wrong
// (as a manager that placed its frame and told nobody leaves it), is set
// right by the place check and stays maximized at its size. Exits 1 with the
// fault printed.
#include <xcb/xcb.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "windows/window_place.h"

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's size as the server has it (its own pixels).
QSize serverSize(const QWindow& window) {
    xcb_connection_t* connection = xConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), &std::free);
    return geometry ? QSize(geometry->width, geometry->height) : QSize();
}

// A configure notice to the window itself with a place where it does not
// stand: Qt takes it as the manager's word.
void misplace(const QWindow& window, QPoint place, QSize size) {
    xcb_connection_t* connection = xConnection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    char wire[32] = {};
    auto* notice = reinterpret_cast<xcb_configure_notify_event_t*>(wire);
    notice->response_type = XCB_CONFIGURE_NOTIFY;
    notice->event = id;
    notice->window = id;
    notice->x = static_cast<std::int16_t>(place.x());
    notice->y = static_cast<std::int16_t>(place.y());
    notice->width = static_cast<std::uint16_t>(size.width());
    notice->height = static_cast<std::uint16_t>(size.height());
    xcb_send_event(connection, false, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, wire);
    xcb_flush(connection);
}

int fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (!xConnection()) return fail("not on an X screen");
    QWidget widget;
    widget.setWindowTitle("maximized");
    widget.resize(400, 300);
    widget.move(50, 50);
    widget.showMaximized();
    QWindow* window = widget.windowHandle();
    // Maximized by the manager: larger than its normal size on the server.
    const auto maximized = [&] {
        const QSize size = serverSize(*window);
        return (window->windowStates() & Qt::WindowMaximized) && size.width() > 400 && size.height() > 300;
    };
    // Settled: maximized, and Qt's place the server's.
    const auto settled = [&] {
        const std::optional<QPoint> place = pelvanto::serverPlaceOf(*window);
        return maximized() && place && *place == window->position();
    };
    if (!QTest::qWaitForWindowExposed(&widget, 20000) || !QTest::qWaitFor(settled, 20000))
        return fail("the window was never maximized where Qt had it");
    const QSize size = serverSize(*window);
    const std::optional<QPoint> place = pelvanto::serverPlaceOf(*window);
    if (!place) return fail("no place from the server");
    // Told again while the manager may still be sending its own notices.
    const QPoint wrong = *place + QPoint(37, 23);
    bool misplaced = false;
    for (int tries = 0; tries < 20 && !misplaced; ++tries) {
        misplace(*window, wrong * window->devicePixelRatio(), size);
        misplaced = QTest::qWaitFor([&] { return window->position() == wrong; }, 1000);
    }
    if (!misplaced) return fail("Qt never took the wrong place");

    if (!pelvanto::keepPlaceAsServerSays(widget)) return fail("the place check saw nothing to set right");
    if (!QTest::qWaitFor([&] { return window->position() == *place; }, 20000))
        return fail("Qt's place was not set right");
    // A window that falls back to its normal size does so at once: it has
    // the manager's answer well within this.
    if (QTest::qWaitFor([&] { return !maximized() || serverSize(*window) != size; }, 3000))
        return fail("the window is no longer maximized");
    std::printf("maximized at %dx%d, its place set right to %d,%d\n", size.width(), size.height(), place->x(),
                place->y());
    return 0;
}
