/*
 * The per-pixel colour operations share eachPixel. It validates the picture with editorLayout,
 * copies it, and runs a lambda on the three bytes of each pixel row by row, so the header and the
 * row padding carry over unchanged.
 */
#include "imaging/picture_colours.h"

#include <algorithm>

namespace pelvanto {

namespace {

// Runs `change` on the three bytes of every pixel of a copy, padding untouched.
template <class Change>
std::optional<PictureBytes> eachPixel(const PictureBytes& picture, Change change) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    PictureBytes out = picture;
    for (int r = 0; r < in->height; ++r) {
        std::uint8_t* p = out.data() + in->rowStart(r);
        for (int x = 0; x < in->width; ++x, p += 3) change(p);
    }
    return out;
}

// Integer mean of the three bytes: (10, 20, 31) gives 61 / 3 = 20.
std::uint8_t greyOf(const std::uint8_t* p) { return static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3); }

}  // namespace

std::optional<PictureBytes> greyscalePicture(const PictureBytes& picture) {
    return eachPixel(picture, [](std::uint8_t* p) { p[0] = p[1] = p[2] = greyOf(p); });
}

std::optional<PictureBytes> invertPicture(const PictureBytes& picture) {
    return eachPixel(picture, [](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(255 - p[c]);
    });
}

std::optional<PictureBytes> singleColourPicture(const PictureBytes& picture, int channel) {
    // A channel outside 1–3 gives nullopt before anything is copied.
    if (channel < 1 || channel > 3) return std::nullopt;
    return eachPixel(picture, [channel](std::uint8_t* p) {
        const std::uint8_t g = greyOf(p);
        p[0] = p[1] = p[2] = 0;
        // channel − 1 is the byte index within the pixel.
        p[channel - 1] = g;
    });
}

std::optional<PictureBytes> adjustPictureBrightness(const PictureBytes& picture, int mode) {
    if (mode != 1 && mode != 2) return std::nullopt;
    const int step = mode == 1 ? 10 : -10;
    std::uint8_t table[256];
    // The table is built once per call. For example, 250 + 10 clamps to 255 and 5 − 10 to 0; each
    // byte then becomes a table lookup.
    for (int v = 0; v < 256; ++v) table[v] = static_cast<std::uint8_t>(std::clamp(v + step, 0, 255));
    return eachPixel(picture, [&table](std::uint8_t* p) {
        for (int c = 0; c < 3; ++c) p[c] = table[p[c]];
    });
}

}  // namespace pelvanto
