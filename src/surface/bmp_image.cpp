/*
 * Writes and reads the board snapshot BMP in memory. encodeBmp24 builds the 54-byte header with
 * little-endian helpers and copies rows bottom up; bmp24Layout checks a header and locates the
 * pixel rows for both decoders, one reading the whole picture and one just a rectangle. Decoders
 * give std::nullopt for bytes that are not such a BMP or cannot be allocated, and a null image for
 * an empty picture.
 */
#include "surface/bmp_image.h"

#include <QImage>
#include <QRect>
#include <cstring>
#include <utility>

namespace pelvanto {

namespace {

// Low byte first, as in every BMP header field.
void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t get16(const std::uint8_t* p) { return p[0] | (static_cast<std::uint32_t>(p[1]) << 8); }
std::uint32_t get32(const std::uint8_t* p) {
    return p[0] | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}

// Pictures beyond this many pixels are refused rather than allocated.
constexpr long long kMaxPixels = 128LL * 1024 * 1024;

}  // namespace

std::size_t bmpRowStride(int width) {
    if (width <= 0) return 0;
    // Rows round up to a multiple of 4 bytes: width 5 needs 15 bytes, stored in 16.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

std::vector<std::uint8_t> encodeBmp24(const QImage& source) {
    const int w = source.isNull() ? 0 : source.width();
    const int h = source.isNull() ? 0 : source.height();
    const std::size_t stride = bmpRowStride(w);
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(h);
    // Zero-filled, so compression at offset 30 and each row's padding bytes stay 0.
    std::vector<std::uint8_t> out(kBmpHeaderSize + pixelBytes, 0);
    std::uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(out.size()));
    put32(p + 10, static_cast<std::uint32_t>(kBmpHeaderSize));
    put32(p + 14, 40);
    put32(p + 18, static_cast<std::uint32_t>(w));
    // A positive height marks rows stored bottom up.
    put32(p + 22, static_cast<std::uint32_t>(h));
    put16(p + 26, 1);
    put16(p + 28, 24);
    put32(p + 34, static_cast<std::uint32_t>(pixelBytes));
    put32(p + 38, 3780);  // 96 dpi in pixels per metre
    put32(p + 42, 3780);
    if (w == 0 || h == 0) return out;

    // Qt's converter gives the B, G, R byte order; rows are copied bottom up.
    const QImage bgr = source.convertToFormat(QImage::Format_BGR888);
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = p + kBmpHeaderSize + stride * static_cast<std::size_t>(h - 1 - y);
        // Only the row's pixel bytes are copied, neither Qt's line padding nor the BMP padding.
        std::memcpy(row, bgr.constScanLine(y), rowBytes);
    }
    return out;
}

std::optional<std::pair<int, int>> bmpSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const auto w = static_cast<std::int32_t>(get32(bytes.data() + 18));
    // Values are returned as stored, so a top-down picture reports a negative height; the header's
    // kind is not checked.
    const auto h = static_cast<std::int32_t>(get32(bytes.data() + 22));
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

namespace {

// Where the pixels of a 24-bit BMP as written above lie, or nothing for
// bytes that hold none.
struct Bmp24Layout {
    int width = 0;
    int height = 0;
    bool topDown = false;
    std::uint32_t offset = 0;
    std::size_t stride = 0;

    // The stored row of picture row y (counted from the top).
    const std::uint8_t* row(const std::vector<std::uint8_t>& bytes, int y) const {
        // Bottom-up with height 3: picture row 0 is stored row 2.
        const int stored = topDown ? y : height - 1 - y;
        return bytes.data() + offset + stride * static_cast<std::size_t>(stored);
    }
};

std::optional<Bmp24Layout> bmp24Layout(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint8_t* p = bytes.data();
    // Only a 40-byte information header, 24 bits per pixel and no compression are accepted.
    if (get32(p + 14) != 40 || get16(p + 28) != 24 || get32(p + 30) != 0) return std::nullopt;
    const auto w = static_cast<std::int32_t>(get32(p + 18));
    const auto rawH = static_cast<std::int32_t>(get32(p + 22));
    const std::uint32_t offset = get32(p + 10);
    // INT32_MIN is refused because its negation does not fit; a negative height means rows stored
    // top down.
    if (w < 0 || rawH == INT32_MIN) return std::nullopt;
    Bmp24Layout l{w, rawH < 0 ? -rawH : rawH, rawH < 0, offset, bmpRowStride(w)};
    if (static_cast<long long>(l.width) * l.height > kMaxPixels) return std::nullopt;
    // The offset is checked against the size before subtracting, so the remainder cannot wrap;
    // width 5, height -2 needs 32 bytes after it.
    if (offset < kBmpHeaderSize || offset > bytes.size() ||
        bytes.size() - offset < l.stride * static_cast<std::size_t>(l.height))
        return std::nullopt;
    return l;
}

}  // namespace

std::optional<QImage> decodeBmp24(const std::vector<std::uint8_t>& bytes) {
    const auto l = bmp24Layout(bytes);
    if (!l) return std::nullopt;
    // An empty picture is a valid answer, a null image, not std::nullopt.
    if (l->width == 0 || l->height == 0) return QImage();
    QImage bgr(l->width, l->height, QImage::Format_BGR888);
    // A null image here means the allocation failed.
    if (bgr.isNull()) return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(l->width) * 3;
    for (int y = 0; y < l->height; ++y) std::memcpy(bgr.scanLine(y), l->row(bytes, y), rowBytes);
    QImage image = bgr.convertToFormat(QImage::Format_RGB32);
    return image;
}

std::optional<QImage> decodeBmp24(const std::vector<std::uint8_t>& bytes, const QRect& part) {
    const auto l = bmp24Layout(bytes);
    if (!l) return std::nullopt;
    // Part (10, 5, 4, 4) of a 12 × 8 picture is cut to (10, 5, 2, 3).
    const QRect cut = part.intersected(QRect(0, 0, l->width, l->height));
    if (cut.isEmpty()) return QImage();
    QImage image(cut.size(), QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    for (int y = 0; y < cut.height(); ++y) {
        const std::uint8_t* from = l->row(bytes, cut.y() + y) + 3 * static_cast<std::size_t>(cut.x());
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Each pixel is built straight from its B, G, R bytes, touching only the cut's rows and
        // columns.
        for (int x = 0; x < cut.width(); ++x, from += 3) to[x] = qRgb(from[2], from[1], from[0]);
    }
    return image;
}

}  // namespace pelvanto
