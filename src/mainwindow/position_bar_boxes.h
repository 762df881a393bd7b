#pragma once
// The two boxes of the position bar (左边编辑框, 顶边编辑框): focus and key
// presses remember the value from before the edit in the box's tag; Enter or
// leaving the box commits.
#include <QObject>
#include <functional>

class QLineEdit;

namespace pelvanto {

class PositionBar : public QObject {
    Q_OBJECT
  public:
    PositionBar(QLineEdit& left, QLineEdit& top);

    void commitLeft();
    void commitTop();
    // Writes the current object's corner into both boxes.
    void showCurrentObject();

    // The canvas conversion of each axis: origin, scroll (whole mm), zoom %.
    std::function<float()> zoomPercent;
    std::function<float()> scrollX, scrollY;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commit(QLineEdit& box, bool horizontal);
    QLineEdit& left_;
    QLineEdit& top_;
};

}  // namespace pelvanto
