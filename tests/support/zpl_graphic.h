/*
 * Reads a ZPL file back into pictures so a printed stream can be checked. Each ~DG header's byte
 * counts fix the picture's size. Its hex data is expanded into a text row of two hex digits per
 * byte, and each full row is then turned into pixels. Graphics are read in file order. A bad
 * header or a graphic cut short ends the reading, and the pages read before it are kept.
 */
#pragma once
// The pages of a ZPL stream as a raster label printer's driver writes it
// (each page one graphic stored with ~DG, in hex with ZPL's run-length
// compression, then printed with ^XG) as grey pictures, black where a dot
// is printed. Only that form of graphic is read.
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <string>
#include <vector>

namespace pelvanto::test {

inline std::vector<QImage> zplPages(const std::string& path) {
    std::vector<QImage> pages;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return pages;
    const std::string data = file.readAll().toStdString();
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    size_t at = 0;
    while ((at = data.find("~DG", at)) != std::string::npos) {
        // ~DGname,total bytes,bytes a row,data
        const size_t first = data.find(',', at);
        const size_t second = first == std::string::npos ? first : data.find(',', first + 1);
        const size_t third = second == std::string::npos ? second : data.find(',', second + 1);
        if (third == std::string::npos) break;
        const long total = std::stol(data.substr(first + 1, second - first - 1));
        const long perRow = std::stol(data.substr(second + 1, third - second - 1));
        // The picture is eight pixels per byte of a row wide: 4 bytes a row and 40 in all give a
        // 32 x 10 picture. A total that does not divide into whole rows ends the reading.
        if (perRow <= 0 || total <= 0 || total % perRow != 0) break;
        const int rows = static_cast<int>(total / perRow);
        QImage picture(static_cast<int>(perRow * 8), rows, QImage::Format_Grayscale8);
        picture.fill(255);
        // previous starts as all '0', so a ':' before any row repeats a white row.
        std::string row(static_cast<size_t>(perRow * 2), '0'), previous = row;
        size_t column = 0;
        int count = 0, y = 0;
        size_t i = third + 1;
        for (; i < data.size() && y < rows; ++i) {
            const char c = data[i];
            if (c == '^' || c == '~') break;
            // Repeat letters add up before the digit they apply to: G..Y count 1..19 and g..z
            // count 20..400 in twenties, so "hI" before F writes 43 F digits.
            if (c >= 'G' && c <= 'Y') {
                count += c - 'F';
                continue;
            }
            if (c >= 'g' && c <= 'z') {
                count += (c - 'f') * 20;
                continue;
            }
            if (isHex(c)) {
                // A count longer than what is left of the row stops at the row's end; nothing
                // carries into the next row.
                for (int n = count > 0 ? count : 1; n > 0 && column < row.size(); --n) row[column++] = c;
                count = 0;
            } else if (c == ',' || c == '!') {
                while (column < row.size()) row[column++] = c == ',' ? '0' : 'F';
            } else if (c == ':') {
                row = previous;
                column = row.size();
            } else {
                // Line breaks and any other characters are skipped without touching the row.
                continue;
            }
            if (column < row.size()) continue;
            uchar* line = picture.scanLine(y);
            for (size_t x = 0; x < row.size(); ++x) {
                // Each hex digit gives four pixels, most significant bit leftmost: 'A' (1010)
                // blackens the first and third.
                const int nibble = row[x] <= '9' ? row[x] - '0' : row[x] - 'A' + 10;
                for (int bit = 0; bit < 4; ++bit)
                    if (nibble & (8 >> bit)) line[x * 4 + bit] = 0;
            }
            previous = row;
            row.assign(row.size(), '0');
            column = 0;
            ++y;
        }
        if (y < rows) break;  // cut short
        pages.push_back(picture);
        // The next ~DG search starts at the ^ or ~ that ended this graphic.
        at = i;
    }
    return pages;
}

}  // namespace pelvanto::test
