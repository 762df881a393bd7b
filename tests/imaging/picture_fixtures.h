// Small editor pictures for the tests, built pixel by pixel.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "imaging/editor_picture.h"

namespace pelvanto::test {

using Bgr = std::array<std::uint8_t, 3>;

// A width × height picture whose pixel (x, stored row r) is colour(x, r).
inline PictureBytes pictureOf(int width, int height, const std::function<Bgr(int, int)>& colour) {
    PictureBytes p = *makeEditorPicture(width, height);
    const EditorLayout l = *editorLayout(p);
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const Bgr c = colour(x, r);
            for (int k = 0; k < 3; ++k) p[l.pixel(x, r) + k] = c[k];
        }
    return p;
}

inline PictureBytes uniformPicture(int width, int height, Bgr c) {
    return pictureOf(width, height, [c](int, int) { return c; });
}

// Every pixel different: (x, r, x + r) with a few high bits mixed in.
inline PictureBytes numberedPicture(int width, int height) {
    return pictureOf(width, height, [](int x, int r) {
        return Bgr{static_cast<std::uint8_t>(x * 7 + 1), static_cast<std::uint8_t>(r * 13 + 2),
                   static_cast<std::uint8_t>(x * 3 + r * 5 + 3)};
    });
}

inline Bgr pixelAt(const PictureBytes& p, int x, int r) {
    const EditorLayout l = *editorLayout(p);
    const std::size_t o = l.pixel(x, r);
    return {p[o], p[o + 1], p[o + 2]};
}

// Writes the given bytes into every padding byte, to see that an operation
// keeps or zeroes them.
inline void fillPadding(PictureBytes& p, std::uint8_t value) {
    const EditorLayout l = *editorLayout(p);
    for (int r = 0; r < l.height; ++r)
        for (std::size_t i = static_cast<std::size_t>(l.width) * 3; i < l.stride; ++i)
            p[l.rowStart(r) + i] = value;
}

}  // namespace pelvanto::test
