#pragma once
// A value put into a message (a path, an object name, a field, a reason a
// driver or a file gives), made fit to show: characters that are not for
// showing become visible escapes, so a value cannot reorder, hide or forge
// the text around it.
#include <string>
#include <string_view>

namespace pelvanto {

// `value` with every control character (C0, DEL, C1), every character that
// steers the writing direction or hides itself (U+061C, U+200B-U+200F,
// U+2028-U+202E, U+2060-U+2069, U+FEFF) and every noncharacter written as
// \uXXXX, and every byte that is not UTF-8 text as \xNN. Everything else,
// Chinese text included, stays as it is.
std::string shownText(std::string_view value);

// A text of several lines made fit to show: each line as shownText gives
// it, its line ends ("\n", "\r\n") kept.
std::string shownLines(std::string_view text);

}  // namespace pelvanto
