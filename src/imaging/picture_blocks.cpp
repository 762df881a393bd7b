/*
 * Two block operations on the editor's 24-bit picture, both validated through editorLayout. The
 * mosaic averages 3 × 3 blocks in a copy of the input. The enlargement writes every pixel twice
 * into each of two rows of a new blank picture.
 */
#include "imaging/picture_blocks.h"

#include <cstring>

namespace pelvanto {

std::optional<PictureBytes> mosaicPicture(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    PictureBytes out = picture;
    // Block centres sit at 1, 4, 7 … up to width − 2. A width of 8 gives centres 1 and 4, covering
    // columns 0–5 and leaving 6 and 7 as they were.
    for (int y = 1; y <= in->height - 2; y += 3) {
        for (int x = 1; x <= in->width - 2; x += 3) {
            int sum[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                const std::uint8_t* p = picture.data() + in->pixel(x - 1, y + dy);
                // Nine bytes from the block's left pixel are three pixels; byte i belongs to
                // channel i mod 3.
                for (int i = 0; i < 9; ++i) sum[i % 3] += p[i];
            }
            // Integer mean of the nine values of each channel.
            const std::uint8_t mean[3] = {static_cast<std::uint8_t>(sum[0] / 9),
                                          static_cast<std::uint8_t>(sum[1] / 9),
                                          static_cast<std::uint8_t>(sum[2] / 9)};
            for (int dy = -1; dy <= 1; ++dy) {
                std::uint8_t* o = out.data() + in->pixel(x - 1, y + dy);
                for (int i = 0; i < 3; ++i) std::memcpy(o + 3 * i, mean, 3);
            }
        }
    }
    return out;
}

std::optional<PictureBytes> halvePictureResolution(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    // Computed in long long so that doubling a large side cannot overflow int before
    // blankPictureLike judges the size.
    auto out = blankPictureLike(picture, 2LL * in->width, 2LL * in->height);
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    for (int r = 0; r < in->height; ++r) {
        const std::uint8_t* p = picture.data() + in->rowStart(r);
        std::uint8_t* lower = out->data() + o.rowStart(2 * r);
        for (int x = 0; x < in->width; ++x, p += 3) {
            std::memcpy(lower + 6 * x, p, 3);
            std::memcpy(lower + 6 * x + 3, p, 3);
        }
        // Copies the finished row, padding included, one stride further on, which is output row 2r
        // + 1.
        std::memcpy(lower + o.stride, lower, o.stride);
    }
    return out;
}

}  // namespace pelvanto
