#include "platform/system_files.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <string>
#include <string_view>

namespace pelvanto {

namespace {

constexpr long kProcFileSystem = 0x9fa0;     // PROC_SUPER_MAGIC
constexpr long kSysFileSystem = 0x62656572;  // SYSFS_MAGIC

bool underSystemTree(std::string_view path) {
    for (const std::string_view tree : {"/proc", "/sys", "/dev"}) {
        if (path.substr(0, tree.size()) == tree && (path.size() == tree.size() || path[tree.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace

bool isSystemTreeFile(int fd, const std::string& path) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return true;
    if (static_cast<long>(fs.f_type) == kProcFileSystem || static_cast<long>(fs.f_type) == kSysFileSystem)
        return true;
    // The path of the descriptor itself, so a link or a renamed folder on the
    // way cannot stand between the check and the file read.
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
    if (n > 0) return underSystemTree(std::string_view(target, static_cast<std::size_t>(n)));
    if (!::realpath(path.c_str(), target)) return true;
    return underSystemTree(target);
}

}  // namespace pelvanto
