#pragma once
// Alt and a letter, as the menus take them, in every window of the program:
// a button, check box, option, box caption, group title or tab that shows
// the letter in brackets ("下一步(N)", "OK(O)", "宽度(W):") or marks it with
// "&" takes Alt with that letter. A button is pressed (a check box or option
// toggled), a box caption gives the focus to its box (its buddy, else the
// control beside it or after it), a group title to the first control in
// the group, a tab turns to its page. Where several shown controls of a
// window share the letter, Alt with it moves the focus from one to the next,
// pressing none, as a menu's shared letter does. The captions are read as
// the window shows them at the key, so a caption set by code takes its
// letter at once and in every language pack. A window with a menu bar
// leaves Alt to its menus. Alt with a letter that nothing takes (no enabled
// control shows it, no menu or shortcut has it) is dropped: it is never
// typed into the box that has the focus.
#include <QChar>
#include <QString>

namespace pelvanto {

// The letter or digit `caption` shows as its key: "&X" or an upper-case
// letter or digit in brackets, "(X)" or "（X）"; a null QChar when none.
QChar mnemonicLetterOf(const QString& caption);

// Once a process: Alt with a letter in every window without a menu bar.
void installMnemonicKeys();

}  // namespace pelvanto
