#pragma once
// Writing a whole file at once: the bytes go to a temporary file beside it
// (platform/work_file.h), which replaces the file only when every byte is
// written, so a failed write leaves the old file as it was and never a
// half-written one. A file the new one replaces keeps its permissions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

// What a write does with a symbolic link at the target: an export replaces
// it with the new file (never writing where it points); a file the program
// read through the link (its settings) is written through it, in place of
// the file the link points to, keeping that file's permissions; a link to
// anything but a regular file is then refused. Either way, no link becomes
// a file of other permissions than the one it stood for.
enum class LinkAtTarget { Replace, WriteThrough };

bool writeWholeFile(const std::string& path, std::string_view bytes,
                    LinkAtTarget link = LinkAtTarget::Replace);

// Writes every byte to the open descriptor, going on after an interrupted
// write; false on an error or a write that takes nothing (a full device would
// otherwise be retried forever).
bool writeAllBytes(int fd, const void* data, std::size_t size);

inline bool writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pelvanto
