#pragma once
// The barcode zxing-cpp reads on a picture: its text, or the whole result
// for the tests that check the format it was read as.
#include <ZXing/ReadBarcode.h>

#include <QImage>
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

// The texts of every barcode of one of `formats` on `picture`, in the order
// zxing-cpp finds them.
inline std::vector<std::string> barcodeTexts(const QImage& picture, ZXing::BarcodeFormats formats) {
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(grey.bytesPerLine()));
    std::vector<std::string> texts;
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, barcodeHints(formats)))
        if (result.isValid()) texts.push_back(bytesOf(result));
    return texts;
}

}  // namespace pelvanto::test
