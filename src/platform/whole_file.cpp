#include "platform/whole_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/work_file.h"

namespace pelvanto {

bool writeAllBytes(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeWholeFile(const std::string& path, std::string_view bytes, LinkAtTarget link) {
    if (path.empty()) return false;
    struct stat st {};
    if (link == LinkAtTarget::WriteThrough && ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path.c_str(), nullptr);
        if (!resolved) return false;  // a link to nowhere
        const std::string target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
        return writeWholeFile(target, bytes, LinkAtTarget::Replace);
    }
    // A file the new one replaces keeps its permissions.
    const bool replacesFile = ::lstat(path.c_str(), &st) == 0;
    // Only a file or a link is replaced: a folder, a device (/dev/full), a
    // pipe or a socket would be taken by the new file, and the write said done.
    if (replacesFile && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    const unsigned mode = replacesFile && S_ISREG(st.st_mode) ? (st.st_mode & 07777) : newFileMode();
    removeStaleWorkFiles(path);
    WorkFile work = createWorkFile(path, mode);
    if (work.fd < 0) return false;
    bool ok = writeAllBytes(work.fd, bytes.data(), bytes.size()) && ::fsync(work.fd) == 0;
    ok = ok && std::rename(work.path.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(work.path.c_str());
    // Closed only now: the lock shows the file is in use until it is in place.
    ok = (::close(work.fd) == 0) && ok;
    return ok;
}

}  // namespace pelvanto
