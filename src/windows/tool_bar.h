#pragma once
// A toolbar control: a row of icon buttons and separators with tips, laid out
// across or upright. Buttons are counted from 0 with the separators, as the
// designer numbers them. A button is a push button, a toggle, or one of a
// group of which at most one is pressed.
#include <QIcon>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace pelvanto {

class ToolBar : public QWidget {
    Q_OBJECT
  public:
    enum class ButtonStyle { Push, Toggle, Group };

    explicit ToolBar(QWidget* parent = nullptr);

    // The index of the new button; `group` tells groups of Group buttons apart.
    int addButton(const QIcon& icon, const QString& tip, ButtonStyle style = ButtonStyle::Push,
                  int group = 0);
    int addSeparator();
    int count() const { return static_cast<int>(items_.size()); }
    // The button at `index`; nullptr for a separator or outside the bar.
    QToolButton* button(int index) const;

    // Sets the pressed state without emitting buttonClicked; pressing one
    // button of a group releases the others.
    void setPressed(int index, bool pressed);
    bool isPressed(int index) const;
    void setButtonEnabled(int index, bool enabled);
    bool isButtonEnabled(int index) const;

    void setUpright(bool upright);
    bool isUpright() const { return upright_; }
    // Size of one button and thickness of a separator along the bar.
    void setButtonSize(QSize size);
    // The bar's extent along its direction (buttons and separators).
    int length() const;

  signals:
    void buttonClicked(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Item {
        QToolButton* button = nullptr;  // nullptr: a separator
        ButtonStyle style = ButtonStyle::Push;
        int group = 0;
    };

    void clicked(int index);
    void releaseGroup(int index);
    void placeItems();

    std::vector<Item> items_;
    bool upright_ = false;
    QSize buttonSize_{23, 22};
    int separatorSize_ = 8;
};

}  // namespace pelvanto
