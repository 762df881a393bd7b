#include "windows/caption_drag.h"

#include <QMouseEvent>
#include <QWindow>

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
        if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) return true;
        dragging_ = true;
        offset_ = e.globalPosition().toPoint() - window->frameGeometry().topLeft();
        return true;
    }

    bool follow(const QMouseEvent& e) {
        if (!dragging_) return false;
        if (!(e.buttons() & (Qt::LeftButton | Qt::RightButton))) {
            dragging_ = false;
            return false;
        }
        caption_.window()->move(e.globalPosition().toPoint() - offset_);
        return true;
    }

    QWidget& caption_;
    bool dragging_ = false;
    QPoint offset_;
};

}  // namespace

void enableCaptionDrag(QWidget& caption) { caption.installEventFilter(new CaptionDrag(caption)); }

}  // namespace pelvanto
