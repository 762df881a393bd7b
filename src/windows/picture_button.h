#pragma once
// A command button drawn from four state pictures: normal, hot (the mouse
// over it), pressed and disabled. Without pictures it draws as a plain
// button; a missing state falls back to the normal picture.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <array>
#include <string>

namespace pelvanto {

class PictureButton : public QPushButton {
    Q_OBJECT
  public:
    enum class State { Normal, Hot, Pressed, Disabled };

    explicit PictureButton(QWidget* parent = nullptr);

    void setStatePicture(State state, const QPixmap& picture);
    const QPixmap& statePicture(State state) const;
    bool hasPictures() const { return skinned_ || !pictures_[0].isNull(); }
    // The state the button shows now.
    State currentState() const;

    // Draws the four pictures from the skin with `caption` centred, each
    // when it is first shown or asked for, and again after a resize.
    void setSkin(const QString& caption, const QFont& font);
    bool skinned() const { return skinned_; }
    const QFont& skinFont() const { return skinFont_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void paintSkin();

    // Skin pictures are painted when first needed: a window made and resized
    // several times before it shows paints each button's once.
    mutable std::array<QPixmap, 4> pictures_;
    mutable std::array<bool, 4> skinStale_{};
    bool hot_ = false;
    bool skinned_ = false;
    QString skinCaption_;
    QFont skinFont_;
};

// The board colour behind the skin (red 239, green 237, blue 226).
inline const QColor kSkinBoardColour{239, 237, 226};

// Gives the button the skin's four state pictures with `caption` centred in
// `font` (the button's own font when left default), and that caption as its
// text.
void paintSkinButtonImages(PictureButton& button, const std::string& caption, const QFont& font = QFont());

// One state picture of the skin, for buttons drawn elsewhere (toolbar strips).
QPixmap skinButtonImage(QSize size, PictureButton::State state, const QString& caption, const QFont& font);

}  // namespace pelvanto
