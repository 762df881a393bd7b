/*
 * Reads a whole file into memory only when it is a regular file within a byte bound, and otherwise
 * reports why not. The open never blocks, and an fstat on the open descriptor decides the type and
 * size. The read loop stops one byte past the bound, so a file that grows is caught. A second
 * fstat after reading sets steady only when the size and modification time still match and the
 * byte count equals the size at open.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pelvanto {

BoundedRead readBoundedFile(const std::string& path, std::size_t maxBytes) {
    BoundedRead out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat st {};
        // When open fails, a stat that succeeds, or that fails for any reason other than ENOENT,
        // means the file is there but unreadable; only ENOENT gives Missing.
        out.status = ::stat(path.c_str(), &st) == 0 || errno != ENOENT ? BoundedReadStatus::Unreadable
                                                                       : BoundedReadStatus::Missing;
        return out;
    }
    if (::fstat(fd, &out.info) != 0) {
        ::close(fd);
        out.status = BoundedReadStatus::Unreadable;
        return out;
    }
    if (!S_ISREG(out.info.st_mode)) {
        ::close(fd);
        out.status = BoundedReadStatus::NotRegularFile;
        return out;
    }
    if (out.info.st_size < 0 || static_cast<unsigned long long>(out.info.st_size) > maxBytes) {
        ::close(fd);
        out.status = BoundedReadStatus::TooLarge;
        return out;
    }
    // One byte more than the bound is asked for, so a file that grew past it
    // is seen as too large, not cut.
    std::string bytes(static_cast<std::size_t>(out.info.st_size) + 1, '\0');
    std::size_t got = 0;
    bool failed = false;
    while (true) {
        // Buffer full: once it already holds more than maxBytes, stop; otherwise double it, capped
        // at maxBytes + 1. For example, a 10-byte file with a bound of 100 starts at 11 bytes and,
        // if it grew, goes to 22.
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) break;
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    struct stat after {};
    const bool stated = ::fstat(fd, &after) == 0;
    ::close(fd);
    if (failed) {
        out.status = BoundedReadStatus::Unreadable;
        return out;
    }
    if (got > maxBytes) {
        out.status = BoundedReadStatus::TooLarge;
        return out;
    }
    bytes.resize(got);
    out.steady = stated && after.st_size == out.info.st_size &&
                 after.st_mtim.tv_sec == out.info.st_mtim.tv_sec &&
                 after.st_mtim.tv_nsec == out.info.st_mtim.tv_nsec &&
                 got == static_cast<std::size_t>(out.info.st_size);
    out.bytes = std::move(bytes);
    out.status = BoundedReadStatus::Read;
    return out;
}

}  // namespace pelvanto
