#pragma once
// The field names of a dBase file, read straight from its header bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

struct CheckedList;

// Fills the list with the field names in header order, item values 1 … n; a
// file that is not found leaves the list as it was.
void listDbfFields(std::string_view labelFolder, std::string_view path, CheckedList& list);

// The unsigned number of the bytes, least significant first.
int64_t littleEndianValue(const std::vector<uint8_t>& bytes);
// Two hexadecimal digits per byte ("8100" for 0x81 0x00).
std::string bytesToHexText(const std::vector<uint8_t>& bytes);
// The text read in base 16 (selector 0), 8 (2) or 2 (3), from the right;
// selector 1, or flag false, reads it as a decimal number (integer part).
int64_t hexTextToNumber(std::string_view text, int baseSelector, bool flag);

}  // namespace pelvanto
