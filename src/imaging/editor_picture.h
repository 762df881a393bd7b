// The editor picture: a whole 24-bit BMP file in memory (54 header bytes, no
// colour table, rows bottom-up from byte 54, blue-green-red pixels, each row
// padded with zeros to a multiple of 4). Every picture operation checks its
// input against this layout first and builds its output through here, so no
// operation reads or writes outside the bytes or allocates without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelvanto {

using PictureBytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kEditorHeaderSize = 54;
// Largest picture an operation builds: beyond it the operation refuses.
inline constexpr long long kMaxEditorPixels = 80LL * 1000 * 1000;

// Header field offsets.
namespace PictureField {
inline constexpr std::size_t FileSize = 2;
inline constexpr std::size_t PixelOffset = 10;
inline constexpr std::size_t Width = 18;
inline constexpr std::size_t Height = 22;
inline constexpr std::size_t BitCount = 28;
inline constexpr std::size_t ImageSize = 34;
inline constexpr std::size_t PixelsPerMetreX = 38;
inline constexpr std::size_t PixelsPerMetreY = 42;
}  // namespace PictureField

std::int32_t readInt32(const PictureBytes& bytes, std::size_t offset);
std::uint16_t readUint16(const PictureBytes& bytes, std::size_t offset);
void writeInt32(PictureBytes& bytes, std::size_t offset, std::int32_t value);

struct EditorLayout {
    int width = 0;
    int height = 0;
    std::size_t stride = 0;  // bytes of one stored row, padding included
    std::size_t imageSize = 0;

    std::size_t rowStart(int row) const { return kEditorHeaderSize + static_cast<std::size_t>(row) * stride; }
    std::size_t pixel(int x, int row) const { return rowStart(row) + static_cast<std::size_t>(x) * 3; }
};

// Row stride of a 24-bit picture of that width (3 bytes a pixel, padded to 4).
std::size_t editorStride(int width);

// The layout of a well-formed editor picture: width and height above 0, 24
// bits, the image size equal to stride × height and the length equal to
// 54 + image size. std::nullopt for anything else (an empty picture too).
std::optional<EditorLayout> editorLayout(const PictureBytes& picture);

// A new picture of width × height with the header of `headerFrom` and every
// pixel and padding byte 0; the file size, width, height and image size
// rewritten. std::nullopt when the size is not above 0 or beyond the cap.
// It takes the storage of the picture last handed to keepForReuse when that
// fits, so an operation after an operation writes into memory that is
// already the program's instead of fresh pages the kernel faults in.
std::optional<PictureBytes> blankPictureLike(const PictureBytes& headerFrom, long long width,
                                             long long height);

// Keeps the storage of a picture that is no longer needed (the one an
// operation's result replaces) for the next blankPictureLike; one is kept.
void keepForReuse(PictureBytes&& picture);

// A fresh editor picture of width × height (black), with a complete header
// at 96 dots per inch.
std::optional<PictureBytes> makeEditorPicture(int width, int height);

}  // namespace pelvanto
