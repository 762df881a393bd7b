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

std::optional<QImage> decodePictureFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // Non-blocking, so a FIFO or a device in the picture's place cannot hang
    // the open; only a regular file within the limit is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
        static_cast<std::uintmax_t>(st.st_size) > kMaxPictureFileBytes) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    // Our own snapshot format is read directly; everything else by content.
    const QByteArray head = file.peek(2);
    if (head == "BM") {
        // At most the size checked above, should the file grow meanwhile.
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

void PictureStore::clear() { pictures_.clear(); }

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
    auto image = decodePictureFile(path);
    return image ? add(std::move(*image)) : 0;
}

const QImage* PictureStore::find(int number) const {
    if (number == 0) return nullptr;
    auto it = pictures_.find(number);
    return it == pictures_.end() ? nullptr : &it->second;
}

void PictureStore::release(int number) { pictures_.erase(number); }

}  // namespace pelvanto
