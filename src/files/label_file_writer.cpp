/*
 * Writes a LabelDocument to disk as a label file and keeps a backup copy on request.
 * writeLabelFile walks the document with a FileWriteWalker, which writes each value, count and
 * point list as typed values and remembers its first failure so the walk reports it.
 * copyFileReplacing makes backups: it copies into a work file beside the target and renames it
 * into place only after a full, synced copy.
 */
#include "files/label_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/label_file_format.h"
#include "files/label_password.h"
#include "platform/typed_file.h"
#include "platform/whole_file.h"
#include "platform/work_file.h"

namespace pelvanto {

namespace {

// Once ok_ turns false, every later call writes nothing and returns false, so one failed write
// makes the whole walk fail.
class FileWriteWalker {
  public:
    explicit FileWriteWalker(TypedValueFile& file) : file_(file) {}

    void operator()(const int32_t& value) {
        if (ok_) ok_ = file_.writeInt(value);
    }
    void operator()(const bool& value) {
        if (ok_) ok_ = file_.writeBool(value);
    }
    void operator()(const float& value) {
        if (ok_) ok_ = file_.writeFloat(value);
    }
    void operator()(const std::string& value) {
        if (ok_) ok_ = file_.writeText(labelFileText(value));
    }
    void operator()(const ByteBlock& value) {
        if (ok_) ok_ = file_.writeBytes(value.bytes());
    }
    void labelPassword(const std::string& value) {
        if (!ok_) return;
        const std::optional<std::string> stored = storedLabelPassword(value);
        // Without a verifier the label is not written at all: its password
        // must never reach the file in the clear.
        if (!stored) {
            ok_ = false;
            return;
        }
        ok_ = file_.writeText(*stored);
    }

    // The signature goes out as a text value, then the marker as a byte block; the reader checks
    // the signature's raw bytes first and then reads both values back.
    bool signature() {
        return ok_ = file_.writeValues(std::string(kLabelFileSignature)) &&
                     file_.writeBytes(std::string_view(labelFileMarkerBytes()));
    }
    bool headerDone(const LabelDocument&) { return ok_; }
    void beginGroup() {}
    bool endGroup() { return ok_; }

    template <class Object>
    bool count(const std::vector<Object>& list) {
        // Counts are stored as int32_t, so a longer list fails the save rather than being written
        // with a wrapped count.
        if (!ok_ || list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            return ok_ = false;
        return ok_ = file_.writeInt(static_cast<int32_t>(list.size()));
    }

    bool points(const PointList& list) {
        if (!ok_ || list.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
            return ok_ = false;
        if (!(ok_ = file_.writeInt(static_cast<int32_t>(list.size())))) return false;
        for (float value : list)
            if (!(ok_ = file_.writeFloat(value))) return false;
        return true;
    }

  private:
    TypedValueFile& file_;
    bool ok_ = true;
};

// Copies `from` to `to` through a temporary file beside `to`, renamed over it
// only once the copy is complete and on disk.
bool copyFileReplacing(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    removeStaleWorkFiles(to);
    WorkFile work = createWorkFile(to, newFileMode());
    const int out = work.fd;
    const std::string& temp = work.path;
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    std::size_t copied = 0;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0) {
            // A read interrupted by a signal is retried rather than failing the copy.
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!writeAllBytes(out, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
        copied += static_cast<std::size_t>(n);
    }
    // An empty copy is no backup of a label; the old backup stays.
    ok = ok && copied > 0;
    struct stat info {};
    // Only the source's permission bits are carried over; if fstat fails, the work file keeps the
    // mode it was created with.
    if (ok && ::fstat(in, &info) == 0) ::fchmod(out, info.st_mode & 0777);
    // Syncing before the rename means the backup name is never given to content not yet on disk.
    ok = ok && ::fsync(out) == 0;
    ::close(in);
    ok = ok && ::rename(temp.c_str(), to.c_str()) == 0;
    // On any failure the work file is removed and the old backup stays as it was.
    if (!ok) ::unlink(temp.c_str());
    // Closed (and its lock released) only once it is in place or removed.
    ok = (::close(out) == 0) && ok;
    return ok;
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

void removeStaleSaveFiles(const std::string& path) {
    removeStaleWorkFiles(path);
    removeStaleWorkFiles(path + ".bak");
}

bool writeLabelFile(const LabelDocument& document, const std::string& path) {
    removeStaleSaveFiles(path);
    TypedValueFile file;
    if (!file.create(path, labelFilePassword(), kLabelFileStrength)) return false;
    FileWriteWalker writer(file);
    if (!walkLabelDocument(writer, document)) {
        // A failed walk discards the partly written file instead of closing it.
        file.discard();
        return false;
    }
    return file.close();
}

bool makeLabelBackup(const std::string& path) {
    // Only a regular file is copied; a missing path or a directory gives false and leaves the
    // backup alone.
    return isRegularFile(path) && copyFileReplacing(path, path + ".bak");
}

bool saveLabelWithBackup(const LabelDocument& document, const std::string& path, bool makeBackup) {
    // The backup's result is ignored, so a failed backup never stops the save.
    if (makeBackup && isRegularFile(path)) makeLabelBackup(path);
    return writeLabelFile(document, path);
}

}  // namespace pelvanto
