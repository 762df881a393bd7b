#pragma once
// GroupFrame: the group box of the window definitions. Its title sits in the
// gap of its frame line at the top left, half the title's height down, the
// way the definitions place their controls, in every widget style (some
// styles put the title above the frame and push the frame into the first
// row of controls).
#include <QGroupBox>

namespace pelvanto {

class GroupFrame : public QGroupBox {
  public:
    using QGroupBox::QGroupBox;

    // The frame's top edge below the group's top: half the title's height
    // (0 without a title).
    int frameTop() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pelvanto
