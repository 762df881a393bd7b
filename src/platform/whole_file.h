#pragma once
// Writing a whole file at once: the bytes go to a temporary file beside it,
// which replaces the file only when every byte is written, so a failed write
// leaves the old file as it was and never a half-written one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

bool writeWholeFile(const std::string& path, std::string_view bytes);

inline bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pelvanto
