#include "print/pdf_output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/translation.h"
#include "platform/work_file.h"

namespace pelvanto {

namespace {

// The mode the finished file gets: that of the PDF it replaces, else what a
// newly written file gets under the process's umask.
mode_t finishedMode(const std::string& target) {
    struct stat st {};
    if (lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    return static_cast<mode_t>(newFileMode());
}

}  // namespace

PdfOutputFile::~PdfOutputFile() { discard(); }

void PdfOutputFile::cannotWrite(const std::string& target, const std::string& why,
                                const std::string& whyShown) {
    error_ = "cannot write to " + target + ": " + why;
    errorShown_ =
        fillTextMarks(translateText(7, 70, "LabTriPubTriOutput2", "无法写入 %1：%2"), {target, whyShown});
}

bool PdfOutputFile::create(const std::string& target) {
    discard();
    target_ = target;
    error_.clear();
    errorShown_.clear();
    struct stat st {};
    if (stat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        cannotWrite(target, "it is a folder", translateText(7, 70, "LabTriPubTriOutput1", "它是一个文件夹"));
        return false;
    }
    // A device, a pipe or a socket at the target (/dev/full, say) takes no
    // PDF: renamed over, it would be replaced by a file, and the run said
    // to have printed.
    if (lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
        cannotWrite(target, "it is no regular file",
                    translateText(7, 70, "LabTriPubTriOutput9", "它不是普通文件"));
        return false;
    }
    // What runs to this target that were killed left behind goes first.
    removeStaleWorkFiles(target);
    WorkFile work = createWorkFile(target, finishedMode(target));
    if (work.fd < 0) {
        const std::string why = std::strerror(errno);  // the system's own words
        cannotWrite(target, why, why);
        return false;
    }
    // Held open (and locked) while the run works, so that no clean-up takes
    // it for a leftover.
    workFd_ = work.fd;
    work_ = work.path;
    return true;
}

bool PdfOutputFile::commit() {
    if (work_.empty()) return false;
    struct stat st {};
    // The printer reopens the file by name; only the regular file it wrote
    // may take the target's place.
    if (lstat(work_.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        cannotWrite(target_, "the output was not completed",
                    translateText(7, 70, "LabTriPubTriOutput3", "输出没有完成"));
        discard();
        return false;
    }
    if (std::rename(work_.c_str(), target_.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        cannotWrite(target_, why, why);
        discard();
        return false;
    }
    work_.clear();
    closeWork();
    return true;
}

void PdfOutputFile::discard() {
    if (!work_.empty()) unlink(work_.c_str());
    work_.clear();
    closeWork();
}

void PdfOutputFile::closeWork() {
    if (workFd_ >= 0) close(workFd_);
    workFd_ = -1;
}

}  // namespace pelvanto
