/*
 * Writes a BMP held in memory under a chosen name, encoding it by the name's ending: as the bytes
 * themselves, through a Qt image writer, or as a metafile. A save dialog's answer first gets an
 * ending from its chosen filter when the name has none.
 */
#include "imaging/picture_files.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <iterator>

#include "imaging/bmp_codec.h"
#include "imaging/metafile_writer.h"
#include "platform/whole_file.h"

namespace pelvanto {

namespace {

// The accepted endings, in the same order as the save dialog's filters.
constexpr std::string_view kExtensions[] = {".bmp", ".jpg", ".png", ".tif", ".wmf", ".emf"};

// Matches the suffix with letter case counting and returns the first match, or an empty view when
// none matches.
std::string_view extensionOf(std::string_view path) {
    for (std::string_view e : kExtensions)
        if (path.size() >= e.size() && path.substr(path.size() - e.size()) == e) return e;
    return {};
}

// Copies the resolution from the header only when it is positive, then encodes the picture into a
// memory buffer; a failed decode or write gives std::nullopt.
std::optional<PictureBytes> encodedByQt(const PictureBytes& bmp, const char* format) {
    auto image = decodeBmp(bmp);
    const auto fields = readPictureHeaderFields(bmp);
    if (!image || !fields) return std::nullopt;
    if (fields->pixelsPerMetreX > 0) image->setDotsPerMeterX(fields->pixelsPerMetreX);
    if (fields->pixelsPerMetreY > 0) image->setDotsPerMeterY(fields->pixelsPerMetreY);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(*image)) return std::nullopt;
    const QByteArray& data = buffer.data();
    return PictureBytes(data.begin(), data.end());
}

}  // namespace

bool hasPictureExtension(std::string_view path) { return !extensionOf(path).empty(); }

// Example: "out/label" with index 3 becomes "out/label.png", and index 0 or 7 adds ".bmp". A dot
// in a folder name does not count, because only the part after the last slash is checked.
std::string pathOfChosenPictureType(const std::string& path, int filterIndex) {
    // A name with an ending of its own keeps it (the save refuses one that
    // is no picture type).
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (path.empty() || name.find('.') != std::string_view::npos) return path;
    const int count = static_cast<int>(std::size(kExtensions));
    return path + std::string(kExtensions[filterIndex >= 1 && filterIndex <= count ? filterIndex - 1 : 0]);
}

bool savePictureByExtension(const std::string& path, const PictureBytes& bmp) {
    const std::string_view e = extensionOf(path);
    std::optional<PictureBytes> encoded;
    if (e == ".bmp")
        encoded = bmp;
    else if (e == ".jpg")
        encoded = encodedByQt(bmp, "jpeg");
    else if (e == ".png")
        encoded = encodedByQt(bmp, "png");
    else if (e == ".tif")
        encoded = encodedByQt(bmp, "tiff");
    else if (e == ".wmf")
        encoded = windowsMetafileOf(bmp);
    else if (e == ".emf")
        encoded = enhancedMetafileOf(bmp);
    // An unknown ending leaves nothing encoded, and an empty encoding is refused as well, so
    // neither case writes a file.
    return encoded && !encoded->empty() && writeWholeFile(path, *encoded);
}

}  // namespace pelvanto
