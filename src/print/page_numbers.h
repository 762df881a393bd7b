#pragma once
// Page-number texts of a printed or previewed sheet: the number in one of six
// styles between a prefix and a suffix, and whether a page shows it.
#include <cstdint>
#include <optional>
#include <string>

namespace pelvanto {

struct PageNumberSettings;

// Style 0 decimal, 1 "- n -" around prefix+number+suffix, 2 Chinese numerals,
// 3 financial capitals, 4 lower-case and 5 upper-case letters; no text for
// any other style.
std::optional<std::string> formatPageNumber(int32_t style, int32_t number, const std::string& prefix,
                                            const std::string& suffix);

// 1..26 A..Z, 27 ZA, 52 ZZ, 53 ZZA; the empty text below 1.
std::string pageNumberLetters(int32_t number, bool upperCase);

// The number in Chinese numerals (一, 十, 二十一, 一百零五 …) or in the
// financial capitals (壹, 拾, 贰拾壹, 壹佰零伍 …), one rule for both.
std::string chinesePageNumeral(int64_t number, bool financial);

// A copy of `text` when the page shows its number by the record's range
// (all, even, odd, skip pattern carried by `skipCounter`), else the empty text.
std::string pageNumberTextForPage(const PageNumberSettings& settings, const std::string& text, int32_t number,
                                  int32_t& skipCounter);

}  // namespace pelvanto
