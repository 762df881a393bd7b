/*
 * Tells what stands at a path from its status, and opens the path for reading only when it is a
 * regular file. openRegularFile asks fileAtPath first, then checks the opened descriptor again,
 * and reports in `found` why it returned -1.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace pelvanto {

FileAtPath fileAtPath(const std::string& path) {
    struct stat st {};
    // A failed stat counts as Unreadable only when errno is EACCES, and as Missing otherwise.
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return errno == EACCES ? FileAtPath::Unreadable : FileAtPath::Missing;
    return S_ISREG(st.st_mode) ? FileAtPath::Regular : FileAtPath::NotRegular;
}

int openRegularFile(const std::string& path, FileAtPath* found) {
    FileAtPath at = fileAtPath(path);
    int fd = -1;
    if (at == FileAtPath::Regular) {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0) {
            // The file can vanish between stat and open: ENOENT then counts as Missing, and any
            // other failure as Unreadable.
            at = errno == ENOENT ? FileAtPath::Missing : FileAtPath::Unreadable;
        } else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            at = FileAtPath::NotRegular;
            ::close(fd);
            fd = -1;
        } else {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        }
    }
    if (found) *found = at;
    return fd;
}

}  // namespace pelvanto
