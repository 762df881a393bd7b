#include "windows/window_hints.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "windows/window_focus.h"

namespace pelvanto {

namespace {

// The room a window manager's frame takes round a window: as it frames a
// window of the program already shown, else a title strip's and a border's
// room on the screen (a manager draws its frame in screen pixels, whatever
// the scale factor); none without a manager.
QMargins frameRoom(const QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !windowManagerRuns()) return {};
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible() || !isFramedWindow(*other)) continue;
        const QRect frame = other->frameGeometry(), inner = other->geometry();
        if (frame != inner && frame.contains(inner))
            return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom()};
    }
    const double ratio = std::max(1.0, window.devicePixelRatioF());
    const auto logical = [ratio](int pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    return {logical(6), logical(40), logical(6), logical(6)};
}

// A window never opens larger than the screen's free area (less its frame),
// nor with its frame, title strip first, off that area: a window designed
// taller than a small screen at a large scale factor had its buttons and its
// title strip beyond the screen's edges.
void fitToScreen(QWidget& window, bool place) {
    // The offscreen platform's screen is nobody's: the windows keep their
    // designed sizes there.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    if (window.isFullScreen()) return;
    // With no manager nobody maximizes a window: it keeps its size, which
    // is held to the free area like any other.
    if (window.isMaximized() && windowManagerRuns()) return;
    QScreen* screen = window.screen();
    if (!screen) return;
    const QRect free = screen->availableGeometry();
    // Most resizes are far inside the screen: no look at the frame for them.
    if (!place && window.width() <= free.width() / 2 && window.height() <= free.height() / 2) return;
    const QMargins frame = frameRoom(window);
    const QSize most(free.width() - frame.left() - frame.right(),
                     free.height() - frame.top() - frame.bottom());
    if (most.width() <= 0 || most.height() <= 0) return;
    const QSize size = window.size().boundedTo(most);
    if (size != window.size()) {
        window.setMinimumSize(window.minimumSize().boundedTo(size));
        window.resize(size);
    }
    // Placed by the program (a dialog over its owner) or by nobody (no
    // manager places it): the frame is kept on the free area as it opens.
    if (!place || (!window.testAttribute(Qt::WA_Moved) && windowManagerRuns())) return;
    const QRect inner = window.geometry();
    const int left = free.left() + frame.left(), top = free.top() + frame.top();
    const int right = free.right() - frame.right() - inner.width() + 1;
    const int bottom = free.bottom() - frame.bottom() - inner.height() + 1;
    const QPoint at(std::clamp(inner.x(), left, std::max(left, right)),
                    std::clamp(inner.y(), top, std::max(top, bottom)));
    if (at != inner.topLeft()) window.move(window.pos() + (at - inner.topLeft()));
}

class WindowHints : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Resize) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Also after it showed: its captions' fitting or its own layout may
        // grow it past the screen.
        if (widget && isFramedWindow(*widget) && !fitting_) {
            fitting_ = true;
            fitToScreen(*widget, type == QEvent::Show);
            fitting_ = false;
        }
        if (type != QEvent::Show) return false;
        // Shown, a window has its native window: the hint reaches the
        // manager before the window is mapped.
        if (widget && widget->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb"))
            if (QWindow* handle = widget->windowHandle(); handle && handle->baseSize() != QSize(0, 0))
                handle->setBaseSize(QSize(0, 0));
        return false;
    }

  private:
    bool fitting_ = false;
};

}  // namespace

void installWindowHints() {
    static bool installed = false;
    if (installed || !qApp) return;
    installed = true;
    qApp->installEventFilter(new WindowHints(qApp));
}

}  // namespace pelvanto
