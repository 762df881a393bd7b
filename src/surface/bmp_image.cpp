#include "surface/bmp_image.h"

#include <QImage>
#include <cstring>
#include <utility>

namespace pelvanto {

namespace {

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
    return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

std::vector<std::uint8_t> encodeBmp24(const QImage& source) {
    const int w = source.isNull() ? 0 : source.width();
    const int h = source.isNull() ? 0 : source.height();
    const std::size_t stride = bmpRowStride(w);
    const std::size_t pixelBytes = stride * static_cast<std::size_t>(h);
    std::vector<std::uint8_t> out(kBmpHeaderSize + pixelBytes, 0);
    std::uint8_t* p = out.data();
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, static_cast<std::uint32_t>(out.size()));
    put32(p + 10, static_cast<std::uint32_t>(kBmpHeaderSize));
    put32(p + 14, 40);
    put32(p + 18, static_cast<std::uint32_t>(w));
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
        std::memcpy(row, bgr.constScanLine(y), rowBytes);
    }
    return out;
}

std::optional<std::pair<int, int>> bmpSize(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const auto w = static_cast<std::int32_t>(get32(bytes.data() + 18));
    const auto h = static_cast<std::int32_t>(get32(bytes.data() + 22));
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

std::optional<QImage> decodeBmp24(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < kBmpHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    const std::uint8_t* p = bytes.data();
    if (get32(p + 14) != 40 || get16(p + 28) != 24 || get32(p + 30) != 0) return std::nullopt;
    const auto w = static_cast<std::int32_t>(get32(p + 18));
    const auto rawH = static_cast<std::int32_t>(get32(p + 22));
    const std::uint32_t offset = get32(p + 10);
    if (w < 0 || rawH == INT32_MIN) return std::nullopt;
    const bool topDown = rawH < 0;
    const int h = topDown ? -rawH : rawH;
    if (static_cast<long long>(w) * h > kMaxPixels) return std::nullopt;
    const std::size_t stride = bmpRowStride(w);
    if (offset < kBmpHeaderSize || offset > bytes.size() ||
        bytes.size() - offset < stride * static_cast<std::size_t>(h))
        return std::nullopt;
    if (w == 0 || h == 0) return QImage();
    QImage bgr(w, h, QImage::Format_BGR888);
    if (bgr.isNull()) return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y) {
        const int stored = topDown ? y : h - 1 - y;
        std::memcpy(bgr.scanLine(y), p + offset + stride * static_cast<std::size_t>(stored), rowBytes);
    }
    QImage image = bgr.convertToFormat(QImage::Format_RGB32);
    return image;
}

}  // namespace pelvanto
