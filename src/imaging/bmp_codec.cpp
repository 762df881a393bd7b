/*
 * Encodes a QImage as an uncompressed BMP at 4, 8, 16, 24 or 32 bits per pixel, and decodes BMP
 * bytes through Qt. At 4 and 8 bits, indexImage builds the palette: the image's own colours when
 * few enough, else a fixed palette with each pixel mapped to its nearest entry. encodeBmp fills
 * the header, writes the palette, then writes rows bottom-up, each padded to bmpStride.
 * readPictureHeaderFields reads back the depth and resolution of bytes in this layout.
 */
#include "imaging/bmp_codec.h"

#include <QImage>
#include <array>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace pelvanto {

namespace {

using Rgb = std::uint32_t;  // 0x00RRGGBB

void put16(PictureBytes& b, std::size_t o, std::uint16_t v) {
    b[o] = static_cast<std::uint8_t>(v);
    b[o + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The 16 colours of the standard 4-bit palette.
constexpr std::array<Rgb, 16> kSixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                          0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                          0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// Any count but 16 gives 256 entries: a 6×6×6 cube in steps of 51, then 40 greys from 1 × 255 / 41
// = 6 to 40 × 255 / 41 = 248, leaving black and white to the cube.
std::vector<Rgb> fixedPalette(int entries) {
    if (entries == 16) return {kSixteen.begin(), kSixteen.end()};
    std::vector<Rgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) palette.push_back(Rgb(r * 51) << 16 | Rgb(g * 51) << 8 | Rgb(b * 51));
    for (int i = 0; i < 40; ++i) {
        const Rgb v = static_cast<Rgb>((i + 1) * 255 / 41);
        palette.push_back(v << 16 | v << 8 | v);
    }
    return palette;
}

// Picks the smallest squared RGB distance; a tie keeps the lower index, since only a strictly
// smaller distance replaces the best.
int nearest(const std::vector<Rgb>& palette, Rgb c) {
    int best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = long((palette[i] >> 16) & 0xff) - long((c >> 16) & 0xff);
        const long dg = long((palette[i] >> 8) & 0xff) - long((c >> 8) & 0xff);
        const long db = long(palette[i] & 0xff) - long(c & 0xff);
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Palette indexes of every pixel (row y of the image, top-down).
struct Indexed {
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indexes;
};

// The first pass records distinct colours in order of appearance and stops when one more would
// exceed entries. The second pass maps every pixel, with seen caching each colour's index so it is
// searched only once. A short exact palette is padded with black to entries.
Indexed indexImage(const QImage& image, int entries) {
    Indexed out;
    std::unordered_map<Rgb, int> seen;
    const int w = image.width(), h = image.height();
    out.indexes.resize(static_cast<std::size_t>(w) * h);
    // Exact colours while they fit; otherwise the fixed palette.
    bool exact = true;
    for (int y = 0; y < h && exact; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const Rgb c = line[x] & 0xffffff;
            if (seen.count(c)) continue;
            if (static_cast<int>(seen.size()) == entries) {
                exact = false;
                break;
            }
            seen.emplace(c, static_cast<int>(out.palette.size()));
            out.palette.push_back(c);
        }
    }
    if (!exact) {
        out.palette = fixedPalette(entries);
        // Clearing drops the exact indexes so every colour is matched anew against the fixed
        // palette.
        seen.clear();
    }
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const Rgb c = line[x] & 0xffffff;
            auto it = seen.find(c);
            if (it == seen.end()) it = seen.emplace(c, nearest(out.palette, c)).first;
            out.indexes[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(it->second);
        }
    }
    out.palette.resize(static_cast<std::size_t>(entries), 0);
    return out;
}

}  // namespace

// Example: 300 dpi gives 300 / 2.54 × 100 = 11811.02, rounded to 11811.
std::int32_t dotsPerInchToPixelsPerMetre(std::int32_t dpi) {
    return static_cast<std::int32_t>(std::lround(dpi / 2.54 * 100.0));
}

std::optional<PictureHeaderFields> readPictureHeaderFields(const PictureBytes& bytes) {
    if (bytes.size() < kEditorHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
    return PictureHeaderFields{readUint16(bytes, PictureField::BitCount),
                               readInt32(bytes, PictureField::PixelsPerMetreX),
                               readInt32(bytes, PictureField::PixelsPerMetreY)};
}

std::size_t bmpStride(int width, int bitCount) {
    // Rows are padded to a multiple of 4 bytes. Example: width 3 at 24 bits is 72 bits, and (72 +
    // 31) / 32 × 4 = 12 bytes, of which 3 are padding.
    if (width <= 0 || bitCount <= 0) return 0;
    return (static_cast<std::size_t>(width) * bitCount + 31) / 32 * 4;
}

std::optional<PictureBytes> encodeBmp(const QImage& source, int bitCount, std::int32_t ppmX,
                                      std::int32_t ppmY) {
    if (bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    if (source.isNull()) return std::nullopt;
    const int w = source.width(), h = source.height();
    // Refused before anything is allocated, so the output size stays within kMaxEditorPixels
    // pixels.
    if (static_cast<long long>(w) * h > kMaxEditorPixels) return std::nullopt;
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::size_t stride = bmpStride(w, bitCount);
    const std::size_t paletteEntries = bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    // Pixel data follows the header and the palette, which takes 4 bytes per entry at 4 and 8 bits
    // and none otherwise.
    const std::size_t offset = kEditorHeaderSize + paletteEntries * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(h);
    PictureBytes out(offset + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    writeInt32(out, PictureField::FileSize, static_cast<std::int32_t>(out.size()));
    writeInt32(out, PictureField::PixelOffset, static_cast<std::int32_t>(offset));
    writeInt32(out, 14, 40);
    writeInt32(out, PictureField::Width, w);
    writeInt32(out, PictureField::Height, h);
    put16(out, 26, 1);
    put16(out, PictureField::BitCount, static_cast<std::uint16_t>(bitCount));
    writeInt32(out, PictureField::ImageSize, static_cast<std::int32_t>(imageSize));
    writeInt32(out, PictureField::PixelsPerMetreX, ppmX);
    writeInt32(out, PictureField::PixelsPerMetreY, ppmY);

    Indexed indexed;
    if (paletteEntries) {
        indexed = indexImage(image, static_cast<int>(paletteEntries));
        for (std::size_t i = 0; i < paletteEntries; ++i) {
            const Rgb c = indexed.palette[i];
            // Entries are stored blue, green, red; the fourth byte stays 0 from the zero-filled
            // buffer.
            out[kEditorHeaderSize + 4 * i] = static_cast<std::uint8_t>(c);
            out[kEditorHeaderSize + 4 * i + 1] = static_cast<std::uint8_t>(c >> 8);
            out[kEditorHeaderSize + 4 * i + 2] = static_cast<std::uint8_t>(c >> 16);
        }
    }
    for (int y = 0; y < h; ++y) {
        // BMP rows run bottom-up, so image row y lands in file row h - 1 - y.
        std::uint8_t* row = out.data() + offset + stride * static_cast<std::size_t>(h - 1 - y);
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const std::uint8_t* index =
            paletteEntries ? indexed.indexes.data() + static_cast<std::size_t>(y) * w : nullptr;
        for (int x = 0; x < w; ++x) {
            const QRgb c = line[x];
            switch (bitCount) {
                case 4:
                    // Even pixels take the high nibble and odd ones the low; OR works because
                    // every row starts zeroed.
                    row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index[x] : index[x] << 4);
                    break;
                case 8:
                    row[x] = index[x];
                    break;
                case 16: {
                    // Five bits per channel, red highest, top bit 0; for example, red 255 becomes
                    // 31 << 10 = 0x7C00.
                    const auto v = static_cast<std::uint16_t>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 |
                                                              (qBlue(c) >> 3));
                    row[2 * x] = static_cast<std::uint8_t>(v);
                    row[2 * x + 1] = static_cast<std::uint8_t>(v >> 8);
                    break;
                }
                default: {
                    // At 32 bits the fourth byte of each pixel stays 0.
                    const int size = bitCount / 8;
                    row[size * x] = static_cast<std::uint8_t>(qBlue(c));
                    row[size * x + 1] = static_cast<std::uint8_t>(qGreen(c));
                    row[size * x + 2] = static_cast<std::uint8_t>(qRed(c));
                }
            }
        }
    }
    return out;
}

std::optional<QImage> decodeBmp(const PictureBytes& bytes) {
    QImage image;
    // The size limit keeps the length within the int that loadFromData takes; the format is fixed
    // to BMP rather than guessed.
    if (bytes.empty() || bytes.size() > 0x7fffffffu ||
        !image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()),
                            "BMP"))
        return std::nullopt;
    return image;
}

}  // namespace pelvanto
