/*
 * Implements the strip grip and the floating strip window; both report back to MainWindow by strip
 * index. The grip moves its parent board by the mouse's travel since the press, and on release
 * passes the board's position to MainWindow::stripDragged. The floating window lays out a frame
 * and a holder carrying a title label and a close button, then takes a board below the title.
 * While the window moves, it asks the main window whether to dock. closeEvent and the destructor
 * share the docked_ flag, so floatingWindowClosed is called for a window only once.
 */
#include "mainwindow/toolbar_strip_widgets.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWindow>

#include "core/translation.h"
#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_strips.h"
#include "windows/caption_drag.h"
#include "windows/control_colours.h"

namespace pelvanto {

StripGrip::StripGrip(MainWindow& window, int strip, QWidget* parent)
    : QWidget(parent), window_(window), strip_(strip) {
    setObjectName(QString::fromStdString(toolbarStrips()[strip].grip));
    setCursor(Qt::SizeAllCursor);
}

// The repaint switches the ridges between across and upright.
void StripGrip::setUpright(bool upright) {
    upright_ = upright;
    update();
}

void StripGrip::paintEvent(QPaintEvent*) {
    // Two raised ridges along the strip's start, across or upright.
    QPainter p(this);
    const QColor light(255, 255, 255), dark(132, 130, 132);
    // Two ridges, at offsets 3 and 6. Each is a light line followed by a dark line one pixel
    // further on: light at 3, dark at 4, light at 6, dark at 7.
    for (int i = 0; i < 2; ++i) {
        const int at = 3 + 3 * i;
        if (upright_) {
            p.setPen(light);
            p.drawLine(2, at, width() - 3, at);
            p.setPen(dark);
            p.drawLine(2, at + 1, width() - 3, at + 1);
        } else {
            p.setPen(light);
            p.drawLine(at, 2, at, height() - 3);
            p.setPen(dark);
            p.drawLine(at + 1, 2, at + 1, height() - 3);
        }
    }
}

// Raising the board keeps it drawn above its siblings while dragged. The press is kept in global
// coordinates, which do not shift as the board moves under the mouse.
void StripGrip::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QWidget* board = parentWidget();
    board->raise();
    dragging_ = true;
    pressGlobal_ = event->globalPosition().toPoint();
    boardStart_ = board->pos();
}

void StripGrip::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    // For example, a press at (100, 50) on a board at (10, 0), followed by a move to (130, 45),
    // puts the board at (40, -5).
    parentWidget()->move(boardStart_ + event->globalPosition().toPoint() - pressGlobal_);
}

void StripGrip::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) return;
    dragging_ = false;
    const QPoint at = parentWidget()->pos();
    // Gives the board's final position in its parent; the main window decides what follows.
    window_.stripDragged(strip_, at.x(), at.y());
}

// WA_DeleteOnClose makes closing delete the window, so a close runs closeEvent and then the
// destructor.
FloatingToolbarWindow::FloatingToolbarWindow(MainWindow& window, int strip)
    : QWidget(&window, Qt::Tool | Qt::FramelessWindowHint), window_(window), strip_(strip) {
    const StripDefinition& s = toolbarStrips()[strip];
    setObjectName(QString::fromStdString("FloatingToolbarWindow" + std::to_string(strip + 1)));
    setAttribute(Qt::WA_DeleteOnClose);
    const QString caption = QString::fromStdString(
        translateText(8, 82, "MaConMoManConWinFloatTitle" + std::to_string(s.number), s.floatingTitle));
    setWindowTitle(caption);
    auto* frame = new QFrame(this);
    frame->setObjectName("外形框1");
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Window 210 x 42... The frame sits 2 px inside the 210 x 46 window. The holder sits 1 px
    // inside the frame (204 x 40), where a 189-wide title and a 15-wide close button fill its
    // width.
    frame->setGeometry(2, 2, 206, 42);
    frame_ = frame;
    holder_ = new QWidget(this);
    holder_->setObjectName("父画板");
    // Inside the frame line; the title strip and its close button span it.
    holder_->setGeometry(3, 3, 204, 40);
    auto* title = new QLabel(caption, holder_);
    title->setObjectName("标签");
    title->setGeometry(0, 0, 189, 15);
    setBackgroundColour(*title, kTitleStripColour);
    setTextColour(*title, kTitleStripTextColour);
    title->installEventFilter(this);
    title_ = title;
    auto* close = new QToolButton(holder_);
    close->setObjectName("关闭");
    close->setText("×");
    close->setAutoRaise(true);
    close->setGeometry(189, 0, 15, 15);
    setBackgroundColour(*close, kTitleStripColour);
    setTextColour(*close, kTitleStripTextColour);
    // Clears the strip's upright entry before closing.
    connect(close, &QToolButton::clicked, this, [this] {
        window_.stripDocksUpright(strip_) = 0;
        this->close();
    });
    close_ = close;
    resize(210, 46);
}

// Reports only when no closeEvent has already done so, as when the window is deleted without being
// closed.
FloatingToolbarWindow::~FloatingToolbarWindow() {
    if (!docked_) window_.floatingWindowClosed(strip_);
}

// The extra 6 px are 3 on each side. Holder (3, 3) plus board (0, 15) gives boardOffset (3, 18).
// The title and close button are raised so they stay on top of the board.
void FloatingToolbarWindow::takeBoard(QWidget& board) {
    resize(board.width() + 6, height());
    board.setParent(holder_);
    board.move(0, 15);
    board.show();
    title_->raise();
    close_->raise();
}

// Keeps the insets when the width changes. A 300-wide board gives a window of 306, a frame of 302,
// a holder of 300, the close button at 285 and a title 285 wide.
void FloatingToolbarWindow::resizeEvent(QResizeEvent*) {
    frame_->resize(width() - 4, frame_->height());
    holder_->resize(frame_->width() - 2, holder_->height());
    close_->move(holder_->width() - 15, close_->y());
    title_->resize(holder_->width() - 15, title_->height());
}

void FloatingToolbarWindow::moveEvent(QMoveEvent*) {
    // Moves while hidden or already docked do not trigger a docking check.
    if (isVisible() && !docked_) window_.checkFloatingToolbarDocking(strip_);
}

// docked_ is set before reporting, so a later close or the destructor does not report again.
void FloatingToolbarWindow::closeEvent(QCloseEvent* event) {
    if (!docked_) {
        docked_ = true;
        window_.floatingWindowClosed(strip_);
    }
    event->accept();
}

bool FloatingToolbarWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != title_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return false;
            // The window system moves the window where it can; elsewhere (the
            // offscreen platform) the window follows the mouse itself.
            if (windowHandle() && windowHandle()->startSystemMove()) return true;
            dragging_ = true;
            // The offset between the mouse and the window's corner keeps the grabbed point under
            // the mouse in the MouseMove branch.
            dragOffset_ = e->globalPosition().toPoint() - pos();
            return true;
        }
        case QEvent::MouseMove:
            if (dragging_) move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
            return dragging_;
        // The release ends a hand-made drag, but returns false so the label still receives it.
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            return false;
        default:
            return false;
    }
}

}  // namespace pelvanto
