#pragma once
// Reading a picture file named in the picture page into the record: only a
// regular file, no larger than the limit, that decodes as a picture. Any
// other file is refused with a reason (in the program's own Chinese, as the
// other messages of the picture page), so the old picture stays.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

// The largest picture file embedded in a label.
inline constexpr uintmax_t kPictureFileLimit = 64u * 1024 * 1024;

struct PictureFileRead {
    std::optional<std::vector<uint8_t>> bytes;  // the whole file when it is a picture
    std::string error;                          // why not, otherwise
};

PictureFileRead readPictureFile(const std::string& path, uintmax_t limit = kPictureFileLimit);

}  // namespace pelvanto
