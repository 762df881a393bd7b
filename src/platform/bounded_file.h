#pragma once
// A whole small file read from a place that someone else may fill with
// something hostile (the settings file, read by the program, the help library
// and the dialog library alike): only a regular file, opened without waiting
// (a FIFO in its place never blocks), and never more than a bound, checked
// before a byte is read and again while reading (a file that grows meanwhile).
// Plain POSIX, so the outside libraries build it in as well.
#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace pelvanto {

enum class BoundedReadStatus { Read, Missing, Unreadable, NotRegularFile, TooLarge };

struct BoundedRead {
    BoundedReadStatus status = BoundedReadStatus::Missing;
    std::string bytes;    // Read: the whole file
    struct stat info {};  // Read and TooLarge: the file as it was opened
    bool steady = false;  // Read: the file did not change while it was read
};

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes);

// The most a settings file may hold: the program's own settings take a few
// kilobytes, the longest values (eight recent file paths) a few dozen.
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

}  // namespace pelvanto
