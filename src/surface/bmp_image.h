// The board snapshot format: a BMP file in memory with a 14-byte file header
// and a 40-byte information header (54 bytes), then 24-bit pixels as blue,
// green, red bytes, rows from the bottom up, each row padded to 4 bytes.
// Picture export and the picture pixel routines rely on exactly this layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QImage;
class QRect;

namespace pelvanto {

inline constexpr std::size_t kBmpHeaderSize = 54;

// Bytes of one stored row of a 24-bit picture of the given width.
std::size_t bmpRowStride(int width);

// The image in the snapshot format (an empty image gives a 0 x 0 BMP).
std::vector<std::uint8_t> encodeBmp24(const QImage& image);

// Reads a 24-bit uncompressed BMP as written above (either row order); other
// BMP kinds are left to the general picture reader (std::nullopt).
std::optional<QImage> decodeBmp24(const std::vector<std::uint8_t>& bytes);
// The part `part` of such a picture (pixels counted from its top left), cut
// to the picture: a null image when they do not meet. Only the part is read,
// so showing a window's worth of a large picture costs that much.
std::optional<QImage> decodeBmp24(const std::vector<std::uint8_t>& bytes, const QRect& part);

// Width and height stored in a snapshot header; std::nullopt when the bytes
// hold no 54-byte BMP header.
std::optional<std::pair<int, int>> bmpSize(const std::vector<std::uint8_t>& bytes);

}  // namespace pelvanto
