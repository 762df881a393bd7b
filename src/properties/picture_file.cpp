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
    if (ec || !fs::exists(status)) return {std::nullopt, "图片文件 " + path + " 不存在！"};
    if (!fs::is_regular_file(status)) return {std::nullopt, path + " 不是图片文件！"};
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, "不能读取图片文件 " + path + "！"};
    if (size > limit)
        return {std::nullopt,
                "图片文件 " + path + " 大于 " + std::to_string(limit / (1024 * 1024)) + " MB，不能载入！"};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {std::nullopt, "不能读取图片文件 " + path + "！"};
    // A file that grew while it was read is cut at the size checked above.
    if (!decodePicture(bytes)) return {std::nullopt, path + " 不是能够读取的图片！"};
    return {std::move(bytes), {}};
}

}  // namespace pelvanto
