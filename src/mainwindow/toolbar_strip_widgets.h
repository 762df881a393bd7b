#pragma once
// The widgets of the toolbar strips: the grip that drags a strip board out
// of its place, and the small frameless window a floating strip lives in.
#include <QPoint>
#include <QWidget>

namespace pelvanto {

class MainWindow;

// The grip at a strip's start. A left-button drag moves the strip board
// inside its parent; on release the main window decides whether it floats.
class StripGrip : public QWidget {
    Q_OBJECT
  public:
    StripGrip(MainWindow& window, int strip, QWidget* parent);
    void setUpright(bool upright);

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    MainWindow& window_;
    int strip_;
    bool upright_ = false;
    bool dragging_ = false;
    QPoint pressGlobal_;
    QPoint boardStart_;
};

// The window of a floating strip: title row "标签" (dragging the window),
// close button "关闭", the board holder "父画板" and the frame "外形框1".
class FloatingToolbarWindow : public QWidget {
    Q_OBJECT
  public:
    FloatingToolbarWindow(MainWindow& window, int strip);
    ~FloatingToolbarWindow() override;
    // Takes the strip board (created handler): width board + 6, board at (0, 15).
    void takeBoard(QWidget& board);
    // Where the board lies in the window: inside the frame line (3, 3),
    // below the title strip (15).
    static QPoint boardOffset() { return {3, 18}; }
    QWidget& boardHolder() { return *holder_; }
    int strip() const { return strip_; }

  protected:
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void closeEvent(QCloseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    MainWindow& window_;
    int strip_;
    QWidget* title_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* holder_ = nullptr;
    QWidget* frame_ = nullptr;
    bool docked_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace pelvanto
