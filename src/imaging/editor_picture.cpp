/*
 * Reads and checks in-memory 24-bit BMP editor pictures, and builds new ones from a header
 * template. editorLayout validates a picture before an operation touches its pixels.
 * blankPictureLike makes a zero-filled output with its size fields rewritten; it reuses the one
 * buffer keepForReuse left when that buffer fits, and otherwise takes fresh storage.
 * makeEditorPicture composes a default header and passes it to blankPictureLike.
 */
#include "imaging/editor_picture.h"

#include <algorithm>

#include "platform/process_info.h"

namespace pelvanto {

// The bytes are little-endian. When the four bytes do not all lie inside the picture, the result
// is 0, which editorLayout then refuses.
std::int32_t readInt32(const PictureBytes& b, std::size_t o) {
    if (o + 4 > b.size()) return 0;
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[o]) | (static_cast<std::uint32_t>(b[o + 1]) << 8) |
        (static_cast<std::uint32_t>(b[o + 2]) << 16) | (static_cast<std::uint32_t>(b[o + 3]) << 24));
}

std::uint16_t readUint16(const PictureBytes& b, std::size_t o) {
    if (o + 2 > b.size()) return 0;
    return static_cast<std::uint16_t>(b[o] | (b[o + 1] << 8));
}

void writeInt32(PictureBytes& b, std::size_t o, std::int32_t value) {
    if (o + 4 > b.size()) return;
    const auto v = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) b[o + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::size_t editorStride(int width) {
    if (width <= 0) return 0;
    // Width 5 gives 15 + 3 = 18, masked down to 16; width 4 gives exactly 12.
    return (static_cast<std::size_t>(width) * 3 + 3) & ~static_cast<std::size_t>(3);
}

std::optional<EditorLayout> editorLayout(const PictureBytes& picture) {
    if (picture.size() < kEditorHeaderSize || picture[0] != 'B' || picture[1] != 'M') return std::nullopt;
    if (readUint16(picture, PictureField::BitCount) != 24) return std::nullopt;
    const std::int32_t w = readInt32(picture, PictureField::Width);
    const std::int32_t h = readInt32(picture, PictureField::Height);
    const std::int32_t s = readInt32(picture, PictureField::ImageSize);
    if (w <= 0 || h <= 0 || s <= 0) return std::nullopt;
    // The pixel count is capped in long long before the stride is computed.
    if (static_cast<long long>(w) * h > kMaxEditorPixels) return std::nullopt;
    EditorLayout layout{w, h, editorStride(w), static_cast<std::size_t>(s)};
    // Width 5 and height 2 need a stored size of 32 and a total length of 86; anything else is
    // refused.
    if (layout.stride * static_cast<std::size_t>(h) != layout.imageSize) return std::nullopt;
    if (picture.size() != kEditorHeaderSize + layout.imageSize) return std::nullopt;
    return layout;
}

namespace {

PictureBytes& spare() {
    static PictureBytes kept;
    return kept;
}

// Fresh storage for `bytes`, not yet touched. A large picture is asked for
// as huge pages: its first write then faults in one page of 2 MiB where it
// would fault in 512 of 4 KiB, which is most of a first operation's time.
PictureBytes freshStorage(std::size_t bytes) {
    PictureBytes fresh;
    fresh.reserve(bytes);
    if (bytes >= (std::size_t{4} << 20)) adviseHugePages(fresh.data(), bytes);
    return fresh;
}

// The kept storage when it holds `bytes` without wasting more than half of
// itself; else fresh storage (and the kept storage goes).
PictureBytes takeSpare(std::size_t bytes) {
    PictureBytes taken = std::move(spare());
    spare() = PictureBytes();
    // A kept 10 MB buffer serves a 5 MB request but not a 4 MB one, since 10 / 2 = 5 > 4.
    if (taken.capacity() < bytes || taken.capacity() / 2 > bytes) {
        // The kept buffer is released before the fresh one is reserved, so both are never held at
        // once.
        taken = PictureBytes();
        return freshStorage(bytes);
    }
    return taken;
}

}  // namespace

void keepForReuse(PictureBytes&& picture) { spare() = std::move(picture); }

std::optional<PictureBytes> blankPictureLike(const PictureBytes& headerFrom, long long width,
                                             long long height) {
    if (headerFrom.size() < kEditorHeaderSize) return std::nullopt;
    // Each side is capped first, so the product below cannot overflow long long.
    if (width <= 0 || height <= 0 || width > kMaxEditorPixels || height > kMaxEditorPixels)
        return std::nullopt;
    if (width * height > kMaxEditorPixels) return std::nullopt;
    const std::size_t stride = editorStride(static_cast<int>(width));
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    PictureBytes out = takeSpare(kEditorHeaderSize + imageSize);
    // The zeros clear any pixels and padding left in reused capacity.
    out.assign(kEditorHeaderSize + imageSize, 0);
    // The pixel offset, bit count and resolution come from the template unchanged.
    std::copy_n(headerFrom.begin(), kEditorHeaderSize, out.begin());
    writeInt32(out, PictureField::FileSize, static_cast<std::int32_t>(out.size()));
    writeInt32(out, PictureField::Width, static_cast<std::int32_t>(width));
    writeInt32(out, PictureField::Height, static_cast<std::int32_t>(height));
    writeInt32(out, PictureField::ImageSize, static_cast<std::int32_t>(imageSize));
    return out;
}

std::optional<PictureBytes> makeEditorPicture(int width, int height) {
    PictureBytes header(kEditorHeaderSize, 0);
    header[0] = 'B';
    header[1] = 'M';
    writeInt32(header, PictureField::PixelOffset, static_cast<std::int32_t>(kEditorHeaderSize));
    // Offset 14 holds the information header's size, 40, and byte 26 holds the plane count, 1.
    writeInt32(header, 14, 40);
    header[26] = 1;
    header[PictureField::BitCount] = 24;
    writeInt32(header, PictureField::PixelsPerMetreX, 3780);
    writeInt32(header, PictureField::PixelsPerMetreY, 3780);
    return blankPictureLike(header, width, height);
}

}  // namespace pelvanto
