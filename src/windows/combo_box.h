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
// when the list is made, and so is the size of its items' icons: Qt makes
// the list at once when that size is set, which for the many boxes of a
// window that is built costs more than building them.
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

    // The size the box and its list draw the items' icons at (Qt's
    // iconSize() is the list's, and holds it once the list is made).
    void setItemIconSize(QSize size);
    QSize itemIconSize() const { return itemIconSize_.isValid() ? itemIconSize_ : iconSize(); }

    void showPopup() override;

  signals:
    void chosen(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void initStyleOption(QStyleOptionComboBox* option) const override;

  private:
    // Gives the list made already the least width and the icon size.
    void fitMadeList();

    int leastListWidth_ = -1;
    QSize itemIconSize_;
};

// The size `combo` draws its items' icons at.
QSize itemIconSizeOf(const QComboBox& combo);

}  // namespace pelvanto
