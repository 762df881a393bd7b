#pragma once
// The barcode zxing-cpp reads on a picture: its text, or the whole result
// for the tests that check the format it was read as.
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

namespace pelvanto::test {

// Only the given formats, looked for hard and at every quarter turn (the
// tests draw symbols rotated and read them from small cells).
inline ZXing::DecodeHints barcodeHints(ZXing::BarcodeFormats formats) {
    ZXing::DecodeHints hints;
    hints.setFormats(formats);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    return hints;
}

// The reading of `picture`, taken as grey.
inline ZXing::Result readBarcode(const QImage& picture, const ZXing::DecodeHints& hints) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    return ZXing::ReadBarcode(view, hints);
}

inline ZXing::Result readBarcode(const QImage& picture, ZXing::BarcodeFormats formats) {
    return readBarcode(picture, barcodeHints(formats));
}

// The symbols the tests draw hold ASCII: the bytes are the text.
inline std::string bytesOf(const ZXing::Result& result) {
    const ZXing::ByteArray& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
}

// The text of the barcode of one of `formats` on `picture`, or empty when
// none is read.
inline std::string barcodeText(const QImage& picture, ZXing::BarcodeFormats formats) {
    const ZXing::Result result = readBarcode(picture, formats);
    return result.isValid() ? bytesOf(result) : std::string();
}

// The texts of every barcode of one of `formats` on `picture`: each symbol
// read is painted over and the picture read again (zxing-cpp 1.4's own
// several-symbol reading trips over its merging of row readings).
inline std::vector<std::string> barcodeTexts(const QImage& picture, ZXing::BarcodeFormats formats) {
    QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    std::vector<std::string> texts;
    for (int found = 0; found < 100; ++found) {
        const ZXing::Result result = readBarcode(grey, formats);
        if (!result.isValid()) break;
        texts.push_back(bytesOf(result));
        const ZXing::Position& at = result.position();
        int left = grey.width(), top = grey.height(), right = 0, bottom = 0;
        for (const ZXing::PointI& p : {at.topLeft(), at.topRight(), at.bottomLeft(), at.bottomRight()}) {
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
        // The quiet zones and the rows read around the line found.
        const int pad = std::max(8, (right - left) / 8);
        for (int y = std::max(0, top - pad); y <= std::min(grey.height() - 1, bottom + pad); ++y) {
            uchar* row = grey.scanLine(y);
            for (int x = std::max(0, left - pad); x <= std::min(grey.width() - 1, right + pad); ++x)
                row[x] = 255;
        }
    }
    return texts;
}

}  // namespace pelvanto::test
