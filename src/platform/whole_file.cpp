#include "platform/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/work_file.h"

namespace pelvanto {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing (a full device) would be retried forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool writeWholeFile(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    struct stat st {};
    // A link at the target is replaced, never written through; a file the
    // new one replaces keeps its permissions.
    const bool replacesFile = ::lstat(path.c_str(), &st) == 0;
    if (replacesFile && S_ISDIR(st.st_mode)) return false;
    const unsigned mode = replacesFile && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : newFileMode();
    removeStaleWorkFiles(path);
    WorkFile work = createWorkFile(path, mode);
    if (work.fd < 0) return false;
    bool ok = writeAll(work.fd, bytes.data(), bytes.size()) && ::fsync(work.fd) == 0;
    ok = ok && std::rename(work.path.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(work.path.c_str());
    // Closed only now: the lock shows the file is in use until it is in place.
    ok = (::close(work.fd) == 0) && ok;
    return ok;
}

}  // namespace pelvanto
