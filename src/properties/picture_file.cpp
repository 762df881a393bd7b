/*
 * Loads a chosen picture file as bytes after checks made in order: the file exists, is a regular
 * file, has a readable size within the limit, reads in full and decodes. The first check that
 * fails returns no bytes and a translated message with the path, plus the limit in whole megabytes
 * for an oversized file.
 */
#include "properties/picture_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/translation.h"
#include "surface/picture_store.h"

namespace pelvanto {

namespace {

// The pack's message with the file's path for "%1" and `size` for "%2".
std::string pictureError(const char* key, const char* text, const std::string& path,
                         const std::string& size = {}) {
    return fillTextMarks(translateText(7, 722, key, text), {path, size});
}

}  // namespace

PictureFileRead readPictureFile(const std::string& path, uintmax_t limit) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // A status error is reported the same way as a missing file.
    if (ec || !fs::exists(status))
        return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo1", "图片文件 %1 不存在！", path)};
    if (!fs::is_regular_file(status))
        return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo2", "%1 不是图片文件！", path)};
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo3", "不能读取图片文件 %1！", path)};
    // With the default limit of 64 MiB the message shows 64, and a 65 MiB file is refused.
    if (size > limit)
        return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo4", "图片文件 %1 大于 %2 MB，不能载入！",
                                           path, std::to_string(limit / (1024 * 1024)))};
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank after its size was read fails here, because reading fewer bytes than
    // requested sets the stream's failure state.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo3", "不能读取图片文件 %1！", path)};
    // A file that grew while it was read is cut at the size checked above.
    if (!decodePicture(bytes))
        return {std::nullopt, pictureError("LabTriImageTrWinOwnInfo5", "%1 不是能够读取的图片！", path)};
    return {std::move(bytes), {}};
}

}  // namespace pelvanto
