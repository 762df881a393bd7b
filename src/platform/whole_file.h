#pragma once
// Writing a whole file at once: the bytes go to a temporary file beside it
// (platform/work_file.h), which replaces the file only when every byte is
// written, so a failed write leaves the old file as it was and never a
// half-written one. A link at the target is replaced by the new file, never
// written through.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

bool writeWholeFile(const std::string& path, std::string_view bytes);

// Writes every byte to the open descriptor, going on after an interrupted
// write; false on an error or a write that takes nothing (a full device would
// otherwise be retried forever).
bool writeAllBytes(int fd, const void* data, std::size_t size);

inline bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pelvanto
