// The numbered picture store that every surface shares. A picture is loaded
// from bytes or a file and is then known by its number until it is released;
// number 0 means "no picture" (the data could not be read as one).
#pragma once

#include <sys/types.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelvanto {

// Decodes picture bytes: the board snapshot format directly, every other
// format Qt reads (BMP, ICO, PNG, JPEG, GIF, TIFF, ...) through QImageReader
// with an allocation limit, so a hostile header cannot exhaust memory.
// std::nullopt when the bytes hold no readable picture.
std::optional<QImage> decodePicture(const std::vector<std::uint8_t>& bytes);

// The largest picture file that is read (as the picture page reads one).
inline constexpr std::uintmax_t kMaxPictureFileBytes = 64u * 1024 * 1024;

// The same for a file: only a regular file of at most kMaxPictureFileBytes
// is read, so a FIFO, a device or a padded file named by a label can neither
// block the caller nor exhaust memory.
std::optional<QImage> decodePictureFile(const std::string& path);

// The bytes of a picture file under the same rule (a regular file of 1 to
// kMaxPictureFileBytes bytes, opened without blocking), for a picture that
// is kept embedded; not decoded. std::nullopt when it is not read.
std::optional<std::vector<std::uint8_t>> readPictureFileBytes(const std::string& path);

// The most bytes of decoded linked pictures the store keeps for reuse.
inline constexpr std::size_t kMaxDecodedFileBytes = 512u * 1024 * 1024;

class PictureStore {
  public:
    static PictureStore& instance();

    int add(QImage image);  // 0 for a null image
    int loadBytes(const std::vector<std::uint8_t>& bytes);
    // A linked picture file is decoded once while it stays unchanged (same
    // file, size and times): a run of many labels shares its pixels.
    int loadFile(const std::string& path);
    const QImage* find(int number) const;  // nullptr when unknown or 0
    void release(int number);
    // Drops every picture (resetProgram does this). Numbers go on counting,
    // so a number kept from before never finds a later picture.
    void clear();
    std::size_t size() const { return pictures_.size(); }
    // Forgets the decoded picture files, so that the next load decodes them
    // afresh (a print run starts this way).
    void forgetDecodedFiles();

  private:
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        off_t size;
        time_t modified;
        long modifiedNs;
        time_t changed;
        long changedNs;
        bool operator==(const FileIdentity&) const = default;
    };
    struct DecodedFile {
        std::string path;
        FileIdentity identity;
        QImage image;
        std::size_t bytes;
    };
    void keepDecoded(const std::string& path, const FileIdentity& identity, const QImage& image);

    std::unordered_map<int, QImage> pictures_;
    int next_ = 1;
    std::vector<DecodedFile> decodedFiles_;  // oldest first
    std::size_t decodedBytes_ = 0;
};

}  // namespace pelvanto
