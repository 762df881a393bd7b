#pragma once
// The pages of a PWG raster file (what an IPP Everywhere raster printer
// receives) as grey pictures, with the page size its header gives. Only the
// 8-bit grey pages the test printer asks for are read.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto::test {

struct PwgPage {
    QImage picture;          // grey, one pixel per dot
    double widthPoints = 0;  // PageSize of the header
    double heightPoints = 0;
    int resolution = 0;  // dots per inch across
};

// Every page of the file; empty when it is not PWG raster or is cut short.
inline std::vector<PwgPage> pwgPages(const std::string& path) {
    std::vector<PwgPage> pages;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return pages;
    const QByteArray data = file.readAll();
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.constData());
    const size_t size = static_cast<size_t>(data.size());
    if (size < 4 || data.left(4) != "RaS2") return pages;
    constexpr size_t kHeader = 1796;
    const auto word = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
               uint32_t(bytes[at + 3]);
    };
    size_t at = 4;
    while (at + kHeader <= size) {
        const size_t h = at;
        PwgPage page;
        page.resolution = static_cast<int>(word(h + 276));
        page.widthPoints = word(h + 352);
        page.heightPoints = word(h + 356);
        const int width = static_cast<int>(word(h + 372));
        const int height = static_cast<int>(word(h + 376));
        const uint32_t bitsPerPixel = word(h + 388);
        const uint32_t bytesPerLine = word(h + 392);
        at += kHeader;
        if (bitsPerPixel != 8 || bytesPerLine != static_cast<uint32_t>(width) || width <= 0 || height <= 0)
            return {};
        page.picture = QImage(width, height, QImage::Format_Grayscale8);
        int y = 0;
        while (y < height) {
            if (at >= size) return {};
            const int repeat = bytes[at++] + 1;
            uint8_t* line = page.picture.scanLine(y);
            int x = 0;
            while (x < width) {
                if (at >= size) return {};
                const uint8_t code = bytes[at++];
                if (code == 0x80) {  // the rest of the line is white
                    std::fill(line + x, line + width, uint8_t(0xff));
                    x = width;
                } else if (code < 0x80) {  // one pixel, code + 1 times
                    if (at >= size) return {};
                    const int n = std::min(code + 1, width - x);
                    std::fill(line + x, line + x + n, bytes[at++]);
                    x += n;
                } else {  // 257 - code pixels as they are
                    const int n = std::min(257 - code, width - x);
                    if (at + n > size) return {};
                    std::copy(bytes + at, bytes + at + n, line + x);
                    at += n;
                    x += n;
                }
            }
            for (int r = 1; r < repeat && y + r < height; ++r)
                std::copy(line, line + width, page.picture.scanLine(y + r));
            y += repeat;
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace pelvanto::test
