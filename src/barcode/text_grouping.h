#pragma once
// Text helpers of the barcode engine: grouping of human-readable texts, the
// half-width conversion and the character count.

#include <cstdint>
#include <string>

namespace pelvanto {

// Cuts the text into groups of the rule's lengths (items separated by ",")
// joined by the separator (" " when empty); what the rule leaves over is one
// more group. With grouping 0 or an empty rule the text is returned as it is;
// otherwise the caller's text is first replaced by its half-width form.
// Lengths count characters: a multi-byte character counts once.
std::string groupText(std::string& text, int32_t grouping, const std::string& separator,
                      const std::string& rule);

// Full-width digits, letters, signs and the ideographic space become ASCII.
std::string toHalfWidth(const std::string& text);

// The number of UTF-16 units of the text (an ASCII or Chinese character is 1).
int32_t countCharacters(const std::string& text);

// Byte length of the UTF-8 character that begins with this byte (1 for ASCII
// and for stray continuation bytes).
int utf8CharLength(unsigned char lead);

}  // namespace pelvanto
