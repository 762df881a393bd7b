#include "windows/caption_drag.h"

#include <QMouseEvent>
#include <QWindow>

#include "windows/window_place.h"

namespace pelvanto {

namespace {

class CaptionDrag : public QObject {
  public:
    explicit CaptionDrag(QWidget& caption) : QObject(&caption), caption_(caption) {}

    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                return press(*static_cast<QMouseEvent*>(event));
            case QEvent::MouseMove:
                return follow(*static_cast<QMouseEvent*>(event));
            case QEvent::MouseButtonRelease:
                if (!dragging_) return false;
                dragging_ = false;
                return true;
            default:
                return false;
        }
    }

  private:
    bool press(const QMouseEvent& e) {
        if (e.button() != Qt::LeftButton && e.button() != Qt::RightButton) return false;
        QWidget* window = caption_.window();
        // A move by the window manager starts from where Qt thinks the
        // pointer is on the screen, and a move of our own from where it
        // thinks the window is: both as the server has it.
        keepPlaceAsServerSays(*window);
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) return true;
        dragging_ = true;
        pressedAt_ = e.globalPosition().toPoint();
        startPlace_ = window->windowHandle() ? window->windowHandle()->framePosition() : window->pos();
        return true;
    }

    bool follow(const QMouseEvent& e) {
        if (!dragging_) return false;
        if (!(e.buttons() & (Qt::LeftButton | Qt::RightButton))) {
            dragging_ = false;
            return false;
        }
        caption_.window()->move(startPlace_ + e.globalPosition().toPoint() - pressedAt_);
        return true;
    }

    QWidget& caption_;
    bool dragging_ = false;
    QPoint pressedAt_, startPlace_;
};

}  // namespace

void enableCaptionDrag(QWidget& caption) { caption.installEventFilter(new CaptionDrag(caption)); }

}  // namespace pelvanto
