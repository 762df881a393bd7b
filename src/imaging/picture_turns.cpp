/*
 * Turns and mirrors editor pictures by copying whole 3-byte pixels into a new picture. Both
 * quarter turns share quarterTurn, which builds an H × W blank and fills each output pixel from a
 * source coordinate that a lambda supplies. The half turn and the left-right mirror walk the input
 * coordinates and write each pixel's opposite. The top-bottom mirror swaps whole rows inside a
 * copy of the input. rotatePictureByAngle sends whole quarter turns, within 1e-7, to those
 * functions; any other angle maps each output pixel back to its nearest input pixel.
 */
#include "imaging/picture_turns.h"

#include <cmath>
#include <cstring>

namespace pelvanto {

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kTiny = 1e-7;

// ⌊v⌋ without the library call, for the per-pixel mapping of the free turn.
long long floorOf(double v) {
    const auto i = static_cast<long long>(v);
    return i > v ? i - 1 : i;
}

// `from` and `to` are byte offsets of a pixel's first byte, as returned by pixel().
void copyPixel(const PictureBytes& in, std::size_t from, PictureBytes& out, std::size_t to) {
    out[to] = in[from];
    out[to + 1] = in[from + 1];
    out[to + 2] = in[from + 2];
}

// A quarter turn: output pixel (j, i) takes input pixel source(j, i), 0-based.
template <class Source>
std::optional<PictureBytes> quarterTurn(const PictureBytes& picture, Source source) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    auto out = blankPictureLike(picture, in->height, in->width);
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    for (int i = 0; i < o.height; ++i) {
        for (int j = 0; j < o.width; ++j) {
            const auto [sx, sy] = source(j, i, *in);
            copyPixel(picture, in->pixel(sx, sy), *out, o.pixel(j, i));
        }
    }
    return out;
}

}  // namespace

std::optional<PictureBytes> rotatePicture90(const PictureBytes& picture) {
    return quarterTurn(picture, [](int j, int i, const EditorLayout& in) {
        // Output (j, i) takes input (width − 1 − i, j). For a 3 × 2 input, output (0, 0) takes
        // input (2, 0).
        return std::pair{in.width - 1 - i, j};
    });
}

std::optional<PictureBytes> rotatePicture270(const PictureBytes& picture) {
    return quarterTurn(picture, [](int j, int i, const EditorLayout& in) {
        // Output (j, i) takes input (i, height − 1 − j).
        return std::pair{i, in.height - 1 - j};
    });
}

std::optional<PictureBytes> rotatePicture180(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    auto out = blankPictureLike(picture, in->width, in->height);
    if (!out) return std::nullopt;
    for (int r = 0; r < in->height; ++r)
        for (int x = 0; x < in->width; ++x)
            copyPixel(picture, in->pixel(in->width - 1 - x, in->height - 1 - r), *out, in->pixel(x, r));
    return out;
}

std::optional<PictureBytes> mirrorPictureTopBottom(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    // Starting from a copy keeps the header, and copying `stride` bytes per row carries each row's
    // padding along with it.
    PictureBytes out = picture;
    for (int r = 0; r < in->height; ++r)
        std::memcpy(out.data() + in->rowStart(r), picture.data() + in->rowStart(in->height - 1 - r),
                    in->stride);
    return out;
}

std::optional<PictureBytes> mirrorPictureLeftRight(const PictureBytes& picture) {
    const auto in = editorLayout(picture);
    if (!in) return std::nullopt;
    auto out = blankPictureLike(picture, in->width, in->height);
    if (!out) return std::nullopt;
    for (int r = 0; r < in->height; ++r)
        for (int x = 0; x < in->width; ++x)
            copyPixel(picture, in->pixel(in->width - 1 - x, r), *out, in->pixel(x, r));
    return out;
}

std::optional<PictureBytes> rotatePictureByAngle(const PictureBytes& picture, float degrees) {
    const auto in = editorLayout(picture);
    if (!in || !std::isfinite(degrees)) return std::nullopt;
    // fmod keeps the sign, so −450 gives −90, which the 270 test below catches.
    const float a = std::fmod(degrees, 360.0f);
    // The input is returned unchanged for a whole number of full turns.
    if (std::fabs(a) <= kTiny) return picture;
    if (std::fabs(a - 90) <= kTiny || std::fabs(a + 270) <= kTiny) return rotatePicture90(picture);
    if (std::fabs(a - 180) <= kTiny || std::fabs(a + 180) <= kTiny) return rotatePicture180(picture);
    if (std::fabs(a - 270) <= kTiny || std::fabs(a + 90) <= kTiny) return rotatePicture270(picture);

    const int w = in->width, h = in->height;
    const float theta = static_cast<float>(a / 180.0 * kPi);
    const float cxs = w / 2.0f, cys = h / 2.0f;
    // radius is half the diagonal and phi is the diagonal's angle. span takes the larger of |f(θ ±
    // φ)| times the diagonal. For a square turned 45°, cos 90° = 0 and cos 0° = 1, so the new
    // width equals the diagonal.
    const float radius = static_cast<float>(std::sqrt(double(w) * w + double(h) * h) / 2.0);
    const float phi = static_cast<float>(std::atan(double(h) / w));
    const auto span = [&](double (*f)(double)) {
        const float s1 = static_cast<float>(std::fabs(f(theta + phi)) * radius * 2);
        const float s2 = static_cast<float>(std::fabs(f(theta - phi)) * radius * 2);
        return static_cast<long long>(std::floor((s1 > s2 ? s1 : s2) + 0.5));
    };
    auto out = blankPictureLike(picture, span(std::cos), span(std::sin));
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    const float cxd = o.width / 2.0f, cyd = o.height / 2.0f;

    // Inverse mapping: each output pixel takes the nearest source pixel of
    // the point turned back by the angle. The point's polar form turned by θ
    // is the rotation matrix applied to (u, v), which is linear along a row.
    const double c = std::cos(static_cast<double>(theta)), s = std::sin(static_cast<double>(theta));
    for (int i = 0; i < o.height; ++i) {
        const double v = i - static_cast<double>(cyd);
        double u = -static_cast<double>(cxd);
        for (int j = 0; j < o.width; ++j, u += 1.0) {
            long long sx, sy;
            // The exact centre takes the floored source centre directly.
            if (std::fabs(u) <= kTiny && std::fabs(v) <= kTiny) {
                sx = static_cast<long long>(std::floor(cxs));
                sy = static_cast<long long>(std::floor(cys));
            } else {
                // Adding 0.5 before flooring picks the nearest source pixel of the point turned
                // back into the input.
                sx = floorOf(u * c - v * s + cxs + 0.5);
                sy = floorOf(u * s + v * c + cys + 0.5);
            }
            // Points that fall outside the input are skipped, so the uncovered corners keep the
            // blank output.
            if (sx < 0 || sy < 0 || sx >= w || sy >= h) continue;
            copyPixel(picture, in->pixel(static_cast<int>(sx), static_cast<int>(sy)), *out, o.pixel(j, i));
        }
    }
    return out;
}

}  // namespace pelvanto
