#pragma once
// The designer's edit box: a one-line box with a tag text (the "input" mark
// of the commit protocol), a commit request on Enter or focus loss, input
// modes and a length limit that apply to what the user types or pastes, never
// to text the program sets, and optional spin arrows beside it.
#include <QLineEdit>
#include <functional>
#include <optional>
#include <string>

namespace pelvanto {

class SpinArrows;

// The mark a box carries from getting the focus until its commit.
inline constexpr const char* kInputMark = "input";

class EditBox : public QLineEdit {
    Q_OBJECT
  public:
    enum class InputMode { Any, Digits, Integer, Decimal };  // Integer and Decimal take a leading "-"

    explicit EditBox(QWidget* parent = nullptr);

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    // True when the box carries the "input" mark; the tag is cleared either
    // way, as every commit ends with an empty tag.
    bool takeMark();
    // Whether getting the focus writes the mark (on by default; boxes that
    // keep another text in their tag turn it off).
    void setMarksOnFocus(bool on) { marksOnFocus_ = on; }

    void setInputMode(InputMode mode) { mode_ = mode; }
    InputMode inputMode() const { return mode_; }
    void setUpperCase(bool on) { upperCase_ = on; }
    // The most characters typing may leave in the box; 0: no limit.
    void setLengthLimit(int limit) { lengthLimit_ = limit; }
    int lengthLimit() const { return lengthLimit_; }

    // Asked for every typed key (virtual-key code and modifier number) before
    // the box takes it; false drops the key. Enter still requests the commit
    // when it passes.
    std::function<bool(int code, int state)> keyFilter;
    // Asked for every character typed or pasted; false refuses it.
    std::function<bool(char32_t)> characterFilter;

    // Spin arrows beside the box: their steps reach spin(). With bounds set,
    // a step writes the mark and the wrapped value, then requests the commit.
    void attachSpinArrows(SpinArrows* arrows);
    SpinArrows* spinArrows() const { return arrows_; }
    void setSpinRange(double min, double max) { spinRange_ = std::pair{min, max}; }
    void spin(int step);

    // Inserts `text` at the cursor as if typed: filtered by the mode, the
    // character filter and the length limit.
    void typeText(const QString& text);

  signals:
    void focusGained();
    void focusLost();
    // Enter (also the keypad's) or focus loss: the box's commit routine runs.
    void commitRequested();
    void keyDown(int code, int state);
    void spun(int step);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

  private:
    bool acceptsCharacter(const QString& text, int position, QChar c) const;
    void pasteFiltered();
    void placeSpinArrows();

    std::string tag_;
    bool marksOnFocus_ = true;
    InputMode mode_ = InputMode::Any;
    bool upperCase_ = false;
    int lengthLimit_ = 0;
    SpinArrows* arrows_ = nullptr;
    std::optional<std::pair<double, double>> spinRange_;
};

// Whether the box holds a number from `min` to `max` (a whole one when
// `whole`), as numberInRange reads it. When it holds none the user is told
// the range and the box takes the focus with its text chosen, so the window
// keeps its page and the box is typed into again.
bool insistOnNumber(EditBox& box, double min, double max, bool whole = false);

}  // namespace pelvanto
