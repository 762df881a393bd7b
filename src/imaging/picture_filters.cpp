/*
 * Three filters over a picture in the editor layout, each working on a copy. Bytes outside the
 * region a filter reaches keep their values, and every output byte is computed from the unchanged
 * input, so earlier results never feed later ones. A picture editorLayout cannot read gives
 * std::nullopt.
 */
#include "imaging/picture_filters.h"

#include <algorithm>
#include <cstdlib>

namespace pelvanto {

std::optional<PictureBytes> softenPicture(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    PictureBytes out = picture;
    const int w = in->width, h = in->height;
    // A picture under 3 pixels in either direction has no inner pixel and comes back unchanged.
    if (w < 3 || h < 3) return out;
    // Sums of three bytes along each row first, then three such sums down
    // the columns: the same nine-byte sum with a third of the reads. Three
    // rows of sums are kept, reused as the window moves up.
    const std::size_t inner = static_cast<std::size_t>(w - 2) * 3;
    std::vector<int> sums(3 * inner);
    // Row sums go into slot r % 3, so once row r + 1 is summed, the three slots hold rows r - 1, r
    // and r + 1; their order does not matter to the total.
    const auto rowSums = [&](int r) {
        const std::uint8_t* p = picture.data() + in->rowStart(r);
        int* s = sums.data() + static_cast<std::size_t>(r % 3) * inner;
        for (std::size_t i = 0; i < inner; ++i) s[i] = p[i] + p[i + 3] + p[i + 6];
    };
    rowSums(0);
    rowSums(1);
    for (int r = 1; r < h - 1; ++r) {
        rowSums(r + 1);
        const int* a = sums.data();
        const int* b = a + inner;
        const int* c = b + inner;
        std::uint8_t* o = out.data() + in->pixel(1, r);
        // The nine same-channel bytes are averaged with truncation: a sum of 1000 gives 111.
        for (std::size_t i = 0; i < inner; ++i) o[i] = static_cast<std::uint8_t>((a[i] + b[i] + c[i]) / 9);
    }
    return out;
}

std::optional<PictureBytes> sharpenPicture(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    PictureBytes out = picture;
    const std::size_t inner = in->width > 2 ? static_cast<std::size_t>(in->width - 2) * 3 : 0;
    for (int r = 1; r < in->height - 1; ++r) {
        const std::uint8_t* a = picture.data() + in->pixel(1, r);
        const std::uint8_t* b = picture.data() + in->pixel(0, r - 1);
        std::uint8_t* o = out.data() + in->pixel(1, r);
        for (std::size_t i = 0; i < inner; ++i) {
            // Pushes each inner byte away from the byte one pixel left in row r - 1. For example,
            // 100 against 60 gives 120, and 250 against 100 gives 325, clamped to 255; the
            // division truncates toward zero. The first and last rows and columns are untouched.
            const int v = a[i] + (a[i] - b[i]) / 2;
            o[i] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        }
    }
    return out;
}

std::optional<PictureBytes> embossPicture(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    PictureBytes out = picture;
    const std::size_t inner = static_cast<std::size_t>(in->width - 1) * 3;
    for (int r = 0; r < in->height - 1; ++r) {
        const std::uint8_t* a = picture.data() + in->rowStart(r);
        const std::uint8_t* b = picture.data() + in->pixel(1, r + 1);
        std::uint8_t* o = out.data() + in->rowStart(r);
        for (std::size_t i = 0; i < inner; ++i) {
            // Takes the difference from the byte one pixel right in row r + 1, centred on 128:
            // equal bytes give 128, and 10 against 200 gives 62. The last row and column keep
            // their values.
            const int v = std::abs(a[i] - b[i] + 128);
            o[i] = static_cast<std::uint8_t>(std::min(v, 255));
        }
    }
    return out;
}

}  // namespace pelvanto
