#pragma once
// The field names of a dBase file, read straight from its header bytes, and
// the check of its header against the file's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

struct CheckedList;

// Fills the list with the field names in header order, item values 1 … n; a
// file that is not found leaves the list as it was.
void listDbfFields(std::string_view labelFolder, std::string_view path, CheckedList& list);

// Why the dBase file open on `fd` cannot be read as its header says, naming
// it as `shown`: a header cut short, or more records counted than the file
// holds (a copy broken off, a full disk, a writer that crashed); empty when
// the file holds every record its header counts.
std::string dbfHeaderRefusal(int fd, std::string_view shown);
// The same for the file at `path`, refused as well when it is no regular
// file (sourceFileReason) or cannot be opened.
std::string dbfFileRefusal(const std::string& path, std::string_view shown);

// The unsigned number of the bytes, least significant first.
int64_t littleEndianValue(const std::vector<uint8_t>& bytes);
// Two hexadecimal digits per byte ("8100" for 0x81 0x00).
std::string bytesToHexText(const std::vector<uint8_t>& bytes);
// The text read in base 16 (selector 0), 8 (2) or 2 (3), from the right;
// selector 1, or flag false, reads it as a decimal number (integer part).
int64_t hexTextToNumber(std::string_view text, int baseSelector, bool flag);

}  // namespace pelvanto
