// The data-format rule of text and paragraph objects ("数据特殊处理"): keep a
// number of decimals, cut to a length, change letter case, or write a number
// in Chinese capital numerals or as a Chinese money amount. Applied to the
// shown text just before it is drawn, on every surface.
#pragma once

#include <string>

namespace pelvanto {

// The rule is one, two or four parts joined by "|":
//   m          mode: 0 none, 3 upper case, 4 lower case, 5/6 capital numerals
//              (traditional/simplified), 7/8 money amount (traditional/simplified)
//   2|n        the first n bytes of the text (GBK bytes: a Chinese character is 2)
//   1|n|r|t    number with n decimals; r not 0 rounds, 0 cuts; t not 0 adds
//              thousands separators
// Every other form leaves the text unchanged. Always returns a new text.
std::string applyNumberFormat(const std::string& text, const std::string& rule);

// The Chinese forms, also used on their own.
std::string chineseCapitalNumber(double value, bool traditional);
std::string chineseMoneyAmount(double value, bool traditional);

// value with `decimals` digits after the point and optional thousands separators.
std::string formatWithDecimals(double value, int decimals, bool thousands);

}  // namespace pelvanto
