#pragma once
// Code pages and GBK byte views.
//
// Every text in memory is UTF-8. Files that hold GBK texts are written in
// GB18030, which gives the same bytes as GBK for every GBK character and loses
// nothing else; the Traditional Chinese language pack uses Big5. The byte views
// answer questions asked in GBK bytes (how long, where to cut) for a UTF-8 text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

enum class CodePage { Utf8, Gb18030, Big5 };

// Converts between code pages; std::nullopt when the input holds a sequence
// that is invalid in `from` or a character that `to` cannot represent.
std::optional<std::string> convertCodePage(std::string_view text, CodePage from, CodePage to);

// Forgiving conversions for files and display: an invalid input sequence or an
// unrepresentable character becomes '?' (or U+FFFD when decoding to UTF-8).
std::string utf8ToGb18030(std::string_view utf8);
std::string gb18030ToUtf8(std::string_view bytes);
std::string utf8ToBig5(std::string_view utf8);
std::string big5ToUtf8(std::string_view bytes);

bool isValidUtf8(std::string_view bytes);

// Length of the valid UTF-8 sequence at the start of `s` (1..4), or 0 when the
// bytes there are not one (overlong forms, surrogates and values above
// U+10FFFF count as invalid). `codePoint` receives the value.
std::size_t utf8SequenceLength(std::string_view s, char32_t& codePoint);

// A text file that a user brings: UTF-8 when it is valid UTF-8 (a leading
// byte-order mark is dropped), otherwise GB18030.
std::string userTextToUtf8(std::string_view bytes);

// The UTF-8 characters of a text, one std::string_view per character; an
// invalid byte counts as one character of its own.
std::vector<std::string_view> utf8Characters(std::string_view utf8);

// GBK byte width of each character of `utf8`, in order: 1 for ASCII, 2 for a
// GBK character, 4 for a character that only GB18030 holds; an invalid UTF-8
// byte counts as one character of width 1.
std::vector<int> gbkCharWidths(std::string_view utf8);

// The number of GBK bytes of `utf8` (the sum of gbkCharWidths).
std::size_t gbkByteLength(std::string_view utf8);

// The longest leading part of `utf8` whose GBK byte length is at most n; a
// character that would straddle byte n is left out whole.
std::string gbkCut(std::string_view utf8, std::size_t n);

// Full-width to half-width folding in GBK terms: the characters of GBK
// A3A1..A3FE become the ASCII bytes 0x21..0x7E (A3A4 "￥" becomes "$", A3FE
// "￣" becomes "~"), the ideographic space A1A1 becomes a space. Every other
// character is kept.
std::string foldFullWidth(std::string_view utf8);

// The text with A-Z turned to a-z; every other byte, UTF-8 included, unchanged.
std::string asciiLower(std::string_view text);

}  // namespace pelvanto
