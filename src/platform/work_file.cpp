#include "platform/work_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

namespace pelvanto {

namespace {

// The longest file name a folder takes on the systems we run on.
constexpr std::size_t kMaxNameBytes = 255;
constexpr std::string_view kSuffix = "XXXXXX";

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ".<name>." with the name cut (at a character boundary) so that the six
// characters mkstemp adds still fit in a file name.
std::string workStem(const std::string& target) {
    std::string name = nameOf(target);
    const std::size_t room = kMaxNameBytes - kSuffix.size() - 2;
    if (name.size() > room) {
        std::size_t cut = room;
        // Not inside a UTF-8 sequence: back over its continuation bytes.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return "." + name + ".";
}

bool isSuffix(std::string_view s) {
    if (s.size() != kSuffix.size()) return false;
    for (const char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

// Removes one leftover if nobody holds it: the lock is taken first, then the
// name is checked to still be that file, so a writer that has just made it
// (and locks it next) finds its file gone and makes another.
void removeIfUnheld(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino)
        ::unlink(path.c_str());
    ::close(fd);
}

}  // namespace

unsigned newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

WorkFile createWorkFile(const std::string& target, unsigned mode) {
    const std::string pattern = folderOf(target) + "/" + workStem(target) + std::string(kSuffix);
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string path = pattern;
        // mkstemp opens with O_CREAT | O_EXCL: never an existing file or a link.
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0) return {};
        struct stat st {};
        int rc = 0;
        while ((rc = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        // A clean-up that took the file between its making and the lock
        // removed it: it is no longer linked, so make another.
        if (rc == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            ::fchmod(fd, static_cast<mode_t>(mode & 07777));
            return {fd, path};
        }
        ::close(fd);
        if (rc != 0) return {};
    }
    errno = EAGAIN;
    return {};
}

void removeStaleWorkFiles(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string stem = workStem(target);
    if (stem.size() <= 2) return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() == stem.size() + kSuffix.size() && name.substr(0, stem.size()) == stem &&
            isSuffix(name.substr(stem.size())))
            found.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : found) removeIfUnheld(folder + "/" + name);
}

}  // namespace pelvanto
