#pragma once
// The pictures of the windows (scripts/screens) are taken through
// grabScreen, so a check can look at each window as it is drawn: the layout
// test walks every picture in each language with layoutProblems.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace pelvanto {

// Runs the inspector (if one is set) on `window`, then grabs its picture.
QImage grabScreen(QWidget& window);

using ScreenInspector = std::function<void(QWidget& window)>;
// Sets the inspector; the one set before.
ScreenInspector setScreenInspector(ScreenInspector inspector);

// What a user would see wrong in the shown window, one text per fault,
// naming the control ("标签1: caption "Width:" needs 58 px, has 50"):
// - a caption wider than its control (a word-wrapped label: taller);
// - a shown control that reaches outside its parent;
// - two shown controls of a parent that cover each other (frames, boards,
//   group boxes, pages and tab controls may hold others);
// - a caption, tab, list entry, window title or menu item that shows a
//   translation key instead of its text;
// - text drawn smaller than 8 points;
// - a tab row wider than its tab control (a tab cut or scrolled away);
// - a combo box whose text is cut by its box, or whose glyphs lose rows
//   to the edge of its field;
// - a window that keeps fitting its captions once shown (never at rest).
std::vector<std::string> layoutProblems(QWidget& window);

// The characters that the captions of one language pack must not hold.
struct ForeignScript {
    bool cjk = false;           // any CJK ideograph, CJK punctuation or full-width form
    std::u32string characters;  // and these (the simplified-only forms, for Traditional)
};

// Every caption, tab, list entry, group title, column title, window title and
// menu item of the shown window that holds a character of `foreign`, one text
// per fault ("标签1: caption "宽度:" is not in the pack's script"). Controls
// marked with kOwnScriptProperty, and those inside them, are not looked at.
std::vector<std::string> foreignScriptProblems(QWidget& window, const ForeignScript& foreign);

// Whether `text` is a translation key ("MaConMoManConWinMenuTitle12"): 15
// to 31 ASCII letters and digits, beginning with a capital and ending in a
// number.
bool looksLikeTranslationKey(const QString& text);

}  // namespace pelvanto
