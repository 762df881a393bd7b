/*
 * Builds, in memory, an EMF or a placeable WMF that holds a single stretch-blit record. That
 * record carries a BMP's information header, colour table and pixel bits unchanged. dibOf checks
 * the BMP file header and locates the two DIB parts as pointers into the caller's bytes, so the
 * input must outlive each call. Writer appends little-endian fields and patches size fields once
 * the total length is known. Each writer emits its header, drawing records and end record in a
 * fixed order, because the counts and offsets written are derived from that layout.
 */
#include "imaging/metafile_writer.h"

#include <cstring>

namespace pelvanto {

namespace {

// The BMP file header ahead of the information header. A pixel offset minus these 14 bytes is the
// information header plus the colour table.
constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kSourceCopy = 0x00CC0020;

struct Dib {
    int width = 0, height = 0;
    std::int32_t ppmX = 0, ppmY = 0;
    std::size_t infoSize = 0;  // information header and colour table
    std::size_t bitsSize = 0;
    const std::uint8_t* info = nullptr;
    const std::uint8_t* bits = nullptr;
};

// Yields nullopt for bytes without the 'BM' mark, for a width or height of zero or less, and for a
// pixel offset before the editor header's end or past the data. A top-down BMP, whose height is
// negative, is therefore refused.
std::optional<Dib> dibOf(const PictureBytes& bmp) {
    if (bmp.size() < kEditorHeaderSize || bmp[0] != 'B' || bmp[1] != 'M') return std::nullopt;
    Dib d;
    d.width = readInt32(bmp, PictureField::Width);
    d.height = readInt32(bmp, PictureField::Height);
    d.ppmX = readInt32(bmp, PictureField::PixelsPerMetreX);
    d.ppmY = readInt32(bmp, PictureField::PixelsPerMetreY);
    const std::int32_t offset = readInt32(bmp, PictureField::PixelOffset);
    if (d.width <= 0 || d.height <= 0 || offset < static_cast<std::int32_t>(kEditorHeaderSize) ||
        static_cast<std::size_t>(offset) > bmp.size())
        return std::nullopt;
    d.infoSize = static_cast<std::size_t>(offset) - kFileHeader;
    d.bitsSize = bmp.size() - static_cast<std::size_t>(offset);
    d.info = bmp.data() + kFileHeader;
    d.bits = bmp.data() + offset;
    // Both parts must be whole multiples of four bytes, which keeps the WMF word counts below
    // exact.
    if (d.infoSize % 4 || d.bitsSize % 4) return std::nullopt;
    return d;
}

struct Writer {
    PictureBytes bytes;
    // Little-endian: the low byte first. u32 writes the low half, then the high half.
    void u16(std::uint32_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    void raw(const std::uint8_t* p, std::size_t n) { bytes.insert(bytes.end(), p, p + n); }
    // Overwrites four bytes already written, so a size can be filled in after the rest of the file
    // exists.
    void set32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
};

// Hundredths of a millimetre across `pixels` at that resolution (96 dpi without one).
std::int32_t hundredthsOfMm(int pixels, std::int32_t ppm) {
    // Example: 96 pixels at 3780 give 9 600 000 / 3780 = 2539 after truncation, just under the
    // 2540 hundredths of one inch.
    if (ppm <= 0) ppm = 3780;
    // Computed in long long so that pixels × 100000 cannot overflow int.
    return static_cast<std::int32_t>(static_cast<long long>(pixels) * 100000 / ppm);
}

}  // namespace

std::optional<PictureBytes> enhancedMetafileOf(const PictureBytes& bmp) {
    const auto d = dibOf(bmp);
    if (!d) return std::nullopt;
    Writer w;
    // EMR_HEADER
    w.u32(1);
    // Record type, then record size in bytes. The 88 bytes end with the reference device sizes,
    // with no description or palette after them.
    w.u32(88);
    // Bounds in device pixels are inclusive, hence width − 1 and height − 1.
    for (std::uint32_t v : {0u, 0u, std::uint32_t(d->width - 1), std::uint32_t(d->height - 1)}) w.u32(v);
    // Frame in hundredths of a millimetre, inclusive as well.
    for (std::int32_t v :
         {0, 0, hundredthsOfMm(d->width, d->ppmX) - 1, hundredthsOfMm(d->height, d->ppmY) - 1})
        w.u32(static_cast<std::uint32_t>(v));
    w.u32(0x464D4520);  // " EMF"
    w.u32(0x00010000);
    // Remembers where the total file size goes, so it can be patched after all three records are
    // written.
    const std::size_t sizeAt = w.bytes.size();
    w.u32(0);  // file size, set below
    // Three records: this header, the stretch record and the end-of-file record.
    w.u32(3);  // records
    w.u16(1);  // handles
    w.u16(0);
    w.u32(0);  // no description
    w.u32(0);
    w.u32(0);     // no palette
    w.u32(1920);  // reference device in pixels and millimetres, at 96 dpi
    w.u32(1080);
    w.u32(508);
    w.u32(286);
    // EMR_STRETCHDIBITS
    const std::uint32_t fixed = 80;
    // Offsets inside this record count from its start. The information part follows the 80 fixed
    // bytes and the bits follow the information part, so the record size is 80 + info + bits.
    w.u32(81);
    w.u32(static_cast<std::uint32_t>(fixed + d->infoSize + d->bitsSize));
    for (std::uint32_t v : {0u, 0u, std::uint32_t(d->width - 1), std::uint32_t(d->height - 1)}) w.u32(v);
    w.u32(0);  // destination x, y
    w.u32(0);
    w.u32(0);  // source x, y, width, height
    w.u32(0);
    w.u32(static_cast<std::uint32_t>(d->width));
    w.u32(static_cast<std::uint32_t>(d->height));
    w.u32(fixed);
    w.u32(static_cast<std::uint32_t>(d->infoSize));
    w.u32(static_cast<std::uint32_t>(fixed + d->infoSize));
    w.u32(static_cast<std::uint32_t>(d->bitsSize));
    w.u32(0);  // DIB_RGB_COLORS
    w.u32(kSourceCopy);
    // The destination size equals the source size, so the picture is drawn 1:1 at its own size.
    w.u32(static_cast<std::uint32_t>(d->width));
    w.u32(static_cast<std::uint32_t>(d->height));
    w.raw(d->info, d->infoSize);
    w.raw(d->bits, d->bitsSize);
    // EMR_EOF
    w.u32(14);
    // A 20-byte end record with no palette entries, a palette offset of 16, and a last field that
    // repeats the record size.
    w.u32(20);
    w.u32(0);
    w.u32(16);
    w.u32(20);
    // Now that every byte is written, the file size is known and is patched into the header.
    w.set32(sizeAt, static_cast<std::uint32_t>(w.bytes.size()));
    return w.bytes;
}

std::optional<PictureBytes> windowsMetafileOf(const PictureBytes& bmp) {
    const auto d = dibOf(bmp);
    // WMF coordinates are 16-bit, so a side beyond 32767 yields nullopt.
    if (!d || d->width > 32767 || d->height > 32767) return std::nullopt;
    // WMF sizes count 16-bit words. The info and bits sizes are multiples of four, so halving them
    // is exact.
    const std::size_t dibWords = (d->infoSize + d->bitsSize) / 2;
    const std::size_t stretchWords = 14 + dibWords;  // 28 bytes before the bitmap
    // The record size field is 32 bits, read as signed; larger records are refused.
    if (stretchWords > 0x7fffffff) return std::nullopt;
    Writer w;
    // The placeable header: the picture's box at 96 units an inch.
    w.u32(0x9AC6CDD7);
    w.u16(0);
    w.u16(0);
    w.u16(0);
    w.u16(static_cast<std::uint32_t>(d->width));
    w.u16(static_cast<std::uint32_t>(d->height));
    w.u16(96);
    w.u32(0);
    std::uint16_t checksum = 0;
    // Checksum: the XOR of the ten 16-bit words written so far, which are the key, the handle, the
    // box, the units per inch and the reserved field.
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<std::uint16_t>(w.bytes[i] | (w.bytes[i + 1] << 8));
    w.u16(checksum);
    // META_HEADER: memory metafile, version 3.
    const std::size_t headerAt = w.bytes.size();
    w.u16(1);
    w.u16(9);
    w.u16(0x0300);
    w.u32(0);  // size in words, set below
    w.u16(0);
    // The largest record in words is the stretch record.
    w.u32(static_cast<std::uint32_t>(stretchWords));
    w.u16(0);
    // META_SETWINDOWORG, META_SETWINDOWEXT
    w.u32(5);
    w.u16(0x020B);
    w.u16(0);
    w.u16(0);
    w.u32(5);
    w.u16(0x020C);
    // Extent in the record's parameter order: height first, then width.
    w.u16(static_cast<std::uint32_t>(d->height));
    w.u16(static_cast<std::uint32_t>(d->width));
    // META_STRETCHDIB
    w.u32(static_cast<std::uint32_t>(stretchWords));
    w.u16(0x0F43);
    w.u32(kSourceCopy);
    w.u16(0);  // DIB_RGB_COLORS
    // The eight parameters in reverse: source height, width, y and x, then destination height,
    // width, y and x. Both source and destination are the whole picture at the origin.
    for (int v : {d->height, d->width, 0, 0, d->height, d->width, 0, 0}) w.u16(static_cast<std::uint32_t>(v));
    w.raw(d->info, d->infoSize);
    w.raw(d->bits, d->bitsSize);
    // META_EOF
    w.u32(3);
    w.u16(0);
    // The size in words is counted from META_HEADER, so the 22-byte placeable header is left out.
    w.set32(headerAt + 6, static_cast<std::uint32_t>((w.bytes.size() - headerAt) / 2));
    return w.bytes;
}

}  // namespace pelvanto
