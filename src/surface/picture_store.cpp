#include "surface/picture_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>

#include "core/program.h"
#include "surface/bmp_image.h"

namespace pelvanto {

namespace {

constexpr int kAllocationLimitMb = 256;
constexpr int kMaxSide = 32767;

std::optional<QImage> readWith(QImageReader& reader) {
    reader.setAllocationLimit(kAllocationLimitMb);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return std::nullopt;
    return image;
}

}  // namespace

std::optional<QImage> decodePicture(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    if (auto bmp = decodeBmp24(bytes)) {
        if (bmp->isNull()) return std::nullopt;
        return bmp;
    }
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QImageReader reader(&buffer);
    return readWith(reader);
}

namespace {

// The file opened for reading when it is a regular file of 1 to
// kMaxPictureFileBytes bytes (its status in `st`); -1 otherwise. Opened
// without blocking, so a FIFO or a device in the picture's place cannot hang
// the open.
int openPictureFile(const std::string& path, struct stat& st) {
    if (path.empty()) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxPictureFileBytes) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> readPictureFileBytes(const std::string& path) {
    struct stat st {};
    const int fd = openPictureFile(path, st);
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // At most the size checked above, should the file grow meanwhile.
    const QByteArray all = file.read(static_cast<qint64>(st.st_size));
    if (all.isEmpty()) return std::nullopt;
    return std::vector<std::uint8_t>(all.begin(), all.end());
}

std::optional<QImage> decodePictureFile(const std::string& path) {
    struct stat st {};
    const int fd = openPictureFile(path, st);
    if (fd < 0) return std::nullopt;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Our own snapshot format is read directly; everything else by content.
    const QByteArray head = file.peek(2);
    if (head == "BM") {
        const QByteArray all = file.read(static_cast<qint64>(st.st_size));
        std::vector<std::uint8_t> bytes(all.begin(), all.end());
        return decodePicture(bytes);
    }
    QImageReader reader(&file);
    return readWith(reader);
}

PictureStore& PictureStore::instance() {
    static PictureStore store;
    static const bool hooked = (addProgramResetHook([] { store.clear(); }), true);
    (void)hooked;
    return store;
}

void PictureStore::clear() {
    pictures_.clear();
    forgetDecodedFiles();
}

void PictureStore::forgetDecodedFiles() {
    decodedFiles_.clear();
    decodedBytes_ = 0;
}

int PictureStore::add(QImage image) {
    if (image.isNull()) return 0;
    if (next_ <= 0) next_ = 1;  // after wrapping around, never hand out 0 or a negative number
    while (pictures_.count(next_) != 0) ++next_;
    const int number = next_++;
    pictures_.emplace(number, std::move(image));
    return number;
}

int PictureStore::loadBytes(const std::vector<std::uint8_t>& bytes) {
    auto image = decodePicture(bytes);
    return image ? add(std::move(*image)) : 0;
}

int PictureStore::loadFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return 0;
    const FileIdentity identity{st.st_dev,          st.st_ino,         st.st_size,        st.st_mtim.tv_sec,
                                st.st_mtim.tv_nsec, st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
    // The same file unchanged since it was decoded: the decoded pixels are
    // shared, not decoded again for every label of a run.
    for (const DecodedFile& kept : decodedFiles_)
        if (kept.path == path && kept.identity == identity) return add(kept.image);
    std::optional<QImage> image = decodePictureFile(path);
    if (!image) return 0;
    keepDecoded(path, identity, *image);
    return add(std::move(*image));
}

void PictureStore::keepDecoded(const std::string& path, const FileIdentity& identity, const QImage& image) {
    const std::size_t bytes = static_cast<std::size_t>(image.sizeInBytes());
    if (bytes > kMaxDecodedFileBytes) return;
    std::erase_if(decodedFiles_, [&](const DecodedFile& kept) {
        if (kept.path != path) return false;
        decodedBytes_ -= kept.bytes;
        return true;
    });
    // The oldest go first while the new one would not fit.
    while (!decodedFiles_.empty() && decodedBytes_ + bytes > kMaxDecodedFileBytes) {
        decodedBytes_ -= decodedFiles_.front().bytes;
        decodedFiles_.erase(decodedFiles_.begin());
    }
    decodedFiles_.push_back({path, identity, image, bytes});
    decodedBytes_ += bytes;
}

const QImage* PictureStore::find(int number) const {
    if (number == 0) return nullptr;
    auto it = pictures_.find(number);
    return it == pictures_.end() ? nullptr : &it->second;
}

void PictureStore::release(int number) { pictures_.erase(number); }

}  // namespace pelvanto
