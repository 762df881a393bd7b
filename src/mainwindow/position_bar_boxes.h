#pragma once
// The two boxes of the position bar (左边编辑框, 顶边编辑框): focus and key
// presses remember the value from before the edit in the box's tag; Enter or
// leaving the box commits.
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>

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
    // Shows where the selection (core/selection.h) begins: a guide line's
    // coordinate in the one box that may be typed into, the other box
    // disabled; an object's corner or the page's place in both boxes,
    // enabled while the label may be edited. Several objects leave the texts.
    void showSelection();
    // Print-only use, or no label open: both boxes stay disabled.
    void setEditingAllowed(bool allowed);
    void setLabelOpen(bool open);
    // Writes a position the program shows (an empty text leaves its box):
    // an edit that began on the box's earlier value begins again on this one,
    // so a box that kept the focus meanwhile moves from what it shows.
    void show(const std::string& left, const std::string& top);

    // The canvas conversion of each axis: origin, scroll (whole mm), zoom %.
    std::function<float()> zoomPercent;
    std::function<float()> scrollX, scrollY;
    // The canvas's move of its selection (the one object, else the selected
    // guide line); unset, the bar moves the one selected object itself.
    std::function<void(int32_t dx, int32_t dy)> nudge;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void commit(QLineEdit& box, bool horizontal);
    QLineEdit& left_;
    QLineEdit& top_;
    bool editingAllowed_ = true;
    bool labelOpen_ = true;
};

}  // namespace pelvanto
