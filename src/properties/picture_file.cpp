#include "properties/picture_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "surface/picture_store.h"

namespace pelvanto {

PictureFileRead readPictureFile(const std::string& path, uintmax_t limit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return {std::nullopt, "The picture file " + path + " does not exist."};
    if (!fs::is_regular_file(status)) return {std::nullopt, path + " is not a regular file."};
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, "The picture file " + path + " cannot be read."};
    if (size > limit)
        return {std::nullopt, "The picture file " + path + " is larger than " +
                                  std::to_string(limit / (1024 * 1024)) + " MB."};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {std::nullopt, "The picture file " + path + " cannot be read."};
    // A file that grew while it was read is cut at the size checked above.
    if (!decodePicture(bytes)) return {std::nullopt, path + " is not a picture that can be read."};
    return {std::move(bytes), {}};
}

}  // namespace pelvanto
