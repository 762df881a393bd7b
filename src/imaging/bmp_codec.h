// The BMP files the picture export writes: a 14-byte file header, a 40-byte
// information header, a colour table of 16 or 256 entries at 4 and 8 bits,
// then uncompressed rows bottom-up, each padded to 4 bytes; at 4, 8, 16, 24
// or 32 bits per pixel and the resolution in pixels per metre. The 24-bit
// board and editor pictures themselves come from surface/bmp_image.h
// (encodeBmp24 / decodeBmp24), which this codec reads its pixels through.
#pragma once

#include <cstdint>
#include <optional>

#include "imaging/editor_picture.h"

class QImage;

namespace pelvanto {

// dpi ÷ 2.54 × 100 rounded: 72 → 2835, 96 → 3780, 300 → 11811, 600 → 23622.
std::int32_t dotsPerInchToPixelsPerMetre(std::int32_t dpi);

struct PictureHeaderFields {
    int bitCount = 0;
    std::int32_t pixelsPerMetreX = 0;
    std::int32_t pixelsPerMetreY = 0;
};
// The bit count and resolution of a BMP header; std::nullopt without one.
std::optional<PictureHeaderFields> readPictureHeaderFields(const PictureBytes& bytes);

// Bytes of one stored row at that width and bit count.
std::size_t bmpStride(int width, int bitCount);

// The image as a BMP of `bitCount` (4, 8, 16, 24 or 32) bits with the given
// pixels per metre. At 4 and 8 bits a picture of few colours keeps them
// exactly; one of more is mapped to the nearest colour of a fixed palette
// (the 16 standard colours, or a 6 × 6 × 6 cube with 40 greys). std::nullopt
// for another bit count, a null image or one beyond the size cap.
std::optional<PictureBytes> encodeBmp(const QImage& image, int bitCount, std::int32_t pixelsPerMetreX,
                                      std::int32_t pixelsPerMetreY);

// Any BMP (as written above, or a board picture) decoded by Qt's reader.
std::optional<QImage> decodeBmp(const PictureBytes& bytes);

}  // namespace pelvanto
