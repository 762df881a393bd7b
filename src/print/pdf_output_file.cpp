#include "print/pdf_output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace pelvanto {

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode the finished file gets: that of the PDF it replaces, else what a
// newly written file gets under the process's umask.
mode_t finishedMode(const std::string& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

PdfOutputFile::~PdfOutputFile() { discard(); }

bool PdfOutputFile::create(const std::string& target) {
    discard();
    target_ = target;
    error_.clear();
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error_ = "cannot write to " + target + ": it is a folder";
        return false;
    }
    std::string pattern = folderOf(target) + "/." + nameOf(target) + ".XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkstemp opens with O_CREAT | O_EXCL: never an existing file or a link.
    const int fd = mkstemp(buffer.data());
    if (fd < 0) {
        error_ = "cannot write to " + target + ": " + std::strerror(errno);
        return false;
    }
    fchmod(fd, finishedMode(target));
    close(fd);
    work_.assign(buffer.data());
    return true;
}

bool PdfOutputFile::commit() {
    if (work_.empty()) return false;
    struct stat st {};
    // The printer reopens the file by name; only the regular file it wrote
    // may take the target's place.
    if (lstat(work_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        error_ = "cannot write to " + target_ + ": the output was not completed";
        discard();
        return false;
    }
    if (std::rename(work_.c_str(), target_.c_str()) != 0) {
        error_ = "cannot write to " + target_ + ": " + std::strerror(errno);
        discard();
        return false;
    }
    work_.clear();
    return true;
}

void PdfOutputFile::discard() {
    if (work_.empty()) return;
    unlink(work_.c_str());
    work_.clear();
}

}  // namespace pelvanto
