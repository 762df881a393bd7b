#pragma once
// The pages of a printed PDF as grey pictures (through pdftoppm), and the
// Code 128 barcode zxing-cpp reads on a picture or in a box of a page.
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QString>
#include <string>
#include <vector>

#include "support/barcode_reading.h"

namespace pelvanto::test {

inline constexpr int kPdfPictureDpi = 200;

// Every page of `pdf`, rendered into `folder` (code128In takes the pages at
// the default resolution).
inline std::vector<QImage> pdfPages(const std::string& pdf, const QString& folder, int dpi = kPdfPictureDpi) {
    QProcess p;
    p.start("pdftoppm", {"-r", QString::number(dpi), "-gray", QString::fromStdString(pdf),
                         QDir(folder).filePath("page")});
    std::vector<QImage> pages;
    if (!p.waitForFinished(60000)) return pages;
    for (const QString& name : QDir(folder).entryList({"page*.pgm"}, QDir::Files, QDir::Name))
        pages.push_back(QImage(QDir(folder).filePath(name)).convertToFormat(QImage::Format_Grayscale8));
    return pages;
}

// The text of the Code 128 barcode on a grey picture, or empty when none is
// read.
inline std::string code128Of(const QImage& picture) {
    return barcodeText(picture, ZXing::BarcodeFormat::Code128);
}

// The same inside the box (mm from the page's corner).
inline std::string code128In(const QImage& page, double xMm, double yMm, double widthMm, double heightMm) {
    const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * kPdfPictureDpi); };
    return code128Of(page.copy(px(xMm), px(yMm), px(widthMm), px(heightMm)));
}

}  // namespace pelvanto::test
