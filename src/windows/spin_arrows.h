#pragma once
// A pair of up and down arrows stacked in one small control, as beside a
// number box. A press on the upper half steps +1, on the lower half -1;
// holding the button repeats the step.
#include <QTimer>
#include <QWidget>

namespace pelvanto {

class SpinArrows : public QWidget {
    Q_OBJECT
  public:
    explicit SpinArrows(QWidget* parent = nullptr);

    // The half under the mouse while it is held: +1, -1 or 0.
    int pressedStep() const { return pressed_; }

  signals:
    void stepped(int step);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void repeat();

    int pressed_ = 0;
    QTimer repeat_;
};

}  // namespace pelvanto
