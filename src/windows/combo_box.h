#pragma once
// A combo box whose handler runs for the user's choice only: `chosen` is
// emitted on activation, never when the program sets the current item, so a
// window can fill its lists without running their handlers.
//
// Its text is drawn where the style draws it, unless the glyphs would reach
// out of the style's text field (a fallback face taller than the box's font,
// as the CJK face is for "□" in a low box): then the text is centred on its
// glyphs' real bounds inside the box's frame, and drawn whole.
//
// Its drop-down list is given the least width the caption fitting asks for
// when the list is made.
#include <QComboBox>

namespace pelvanto {

class ComboBox : public QComboBox {
    Q_OBJECT
  public:
    explicit ComboBox(QWidget* parent = nullptr);

    // The least width of the drop-down list. The list is made when it first
    // opens (or something asks for it), not for every box of a window that
    // is built: the width is given to it then, at once if it is made already.
    void setLeastListWidth(int width);

    void showPopup() override;

  signals:
    void chosen(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int leastListWidth_ = -1;
};

}  // namespace pelvanto
