/*
 * Resizes and skews editor pictures by copying whole 3-byte pixels from the input into a blank
 * picture made by blankPictureLike, so no pixel is ever blended. scalePicture maps each output
 * column and row back to a source index by whole-number division. The two skews share skewOf,
 * which turns an angle into a sign and the tangent of its size. The horizontal skew moves whole
 * rows sideways and the vertical skew moves single columns down the output; each offset comes from
 * that tangent. Output bytes that no source pixel reaches keep whatever blankPictureLike put
 * there.
 */
#include "imaging/picture_stretch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace pelvanto {

namespace {

constexpr double kPi = 3.1415926535;
constexpr double kTiny = 1e-7;

struct Skew {
    int sign = 1;
    double tangent = 0;
};

// Non-finite angles and sizes of 90 degrees or more give nullopt. Angles down to −1e-7 still count
// as positive, so −0 takes sign 1. For example, 45 degrees gives sign 1 and a tangent of about 1.
std::optional<Skew> skewOf(float degrees) {
    if (!std::isfinite(degrees)) return std::nullopt;
    Skew k;
    k.sign = degrees >= -kTiny ? 1 : -1;
    const float a = std::fabs(degrees);
    if (a >= 90.0f) return std::nullopt;
    k.tangent = std::tan(a * kPi / 180.0);
    return k;
}

}  // namespace

std::optional<PictureBytes> scalePicture(const PictureBytes& picture, std::int32_t x, std::int32_t y) {
    const auto in = editorLayout(picture);
    if (!in || x < 0 || y < 0) return std::nullopt;
    if (x == 0) x = 100;
    if (y == 0) y = 100;
    // The new size is truncated: a width of 3 at 50 % gives 3 × 50 / 100 = 1.
    const long long w2 = static_cast<long long>(in->width) * x / 100;
    const long long h2 = static_cast<long long>(in->height) * y / 100;
    auto out = blankPictureLike(picture, w2, h2);
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    // Source index ⌊i × 100 ÷ percent⌋ in whole numbers: the same sampling as
    // the real quotient, without its rounding dropping an index (29 ÷ 100 × 100
    // is just below 29 in floating point, which would break a 100 % copy).
    std::vector<std::size_t> sourceColumn(static_cast<std::size_t>(o.width));
    for (int c = 0; c < o.width; ++c)
        sourceColumn[c] = static_cast<std::size_t>(static_cast<long long>(c) * 100 / x) * 3;
    for (int r = 0; r < o.height; ++r) {
        const std::uint8_t* from =
            picture.data() + in->rowStart(static_cast<int>(static_cast<long long>(r) * 100 / y));
        std::uint8_t* to = out->data() + o.rowStart(r);
        for (int c = 0; c < o.width; ++c, to += 3) std::memcpy(to, from + sourceColumn[c], 3);
    }
    return out;
}

std::optional<PictureBytes> skewPictureHorizontal(const PictureBytes& picture, float degrees) {
    const auto in = editorLayout(picture);
    const auto k = skewOf(degrees);
    if (!in || !k) return std::nullopt;
    const double t = k->tangent;
    // The extra width is rounded to the nearest whole pixel: height 10 with tangent 1 gives grow
    // 10, and the output is the input width plus 10.
    const double grow = std::floor(t * in->height + 0.5);
    auto out = blankPictureLike(picture, static_cast<long long>(std::floor(in->width + t * in->height + 0.5)),
                                in->height);
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    const std::size_t rowBytes = static_cast<std::size_t>(in->width) * 3;
    for (int r = 0; r < in->height; ++r) {
        const double lean = std::floor(r * t);
        // At a positive angle, row r starts floor(r × t) pixels in. A negative angle mirrors this
        // with grow − lean, so row 0 starts farthest right. A row whose shifted span does not fit
        // in the output is left as blank output.
        const long long shift = static_cast<long long>(k->sign == 1 ? lean : grow - lean);
        if (shift < 0 || shift + in->width > o.width) continue;
        std::memcpy(out->data() + o.pixel(static_cast<int>(shift), r), picture.data() + in->rowStart(r),
                    rowBytes);
    }
    return out;
}

std::optional<PictureBytes> skewPictureVertical(const PictureBytes& picture, float degrees) {
    const auto in = editorLayout(picture);
    const auto k = skewOf(degrees);
    if (!in || !k) return std::nullopt;
    const double t = k->tangent;
    auto out = blankPictureLike(picture, in->width,
                                static_cast<long long>(std::floor(in->height + t * in->width + 0.5)));
    if (!out) return std::nullopt;
    const auto o = *editorLayout(*out);
    // The extra height the output gained over the input.
    const long long grow = o.height - in->height;
    std::vector<long long> lift(static_cast<std::size_t>(in->width));
    for (int x = 0; x < in->width; ++x) {
        // Column x uses x + 1/3 times the tangent, floored: with t = 1, x = 2 gives floor(2.33) =
        // 2. The clamp to 0 … grow keeps r + lift inside the output height.
        const auto d = static_cast<long long>(std::floor(((3.0 * x + 1) / 3.0) * t));
        lift[x] = std::clamp(k->sign == 1 ? d : grow - d, 0LL, grow);
    }
    // Row by row: neighbouring columns land in the same or the next output
    // row, so the writes stay close together.
    for (int r = 0; r < in->height; ++r) {
        const std::uint8_t* from = picture.data() + in->rowStart(r);
        for (int x = 0; x < in->width; ++x, from += 3)
            std::memcpy(out->data() + o.pixel(x, static_cast<int>(r + lift[x])), from, 3);
    }
    return out;
}

}  // namespace pelvanto
