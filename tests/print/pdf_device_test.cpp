// The run's PDF device writes the bytes QPdfWriter writes (the creation date
// and the document's id aside) for every kind of drawing, whether its
// engine writes the rectangles itself or leaves them to Qt; and its numbers
// are Qt's.
#include "print/pdf_device.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "print/pdf_numbers.h"

namespace pelvanto {
namespace {

// Formats `value` with writePdfReal into a stack buffer one byte longer than the longest number
// text. The string takes exactly the length writePdfReal returns, so it reads only what was
// written and needs no terminator.
std::string real(double value) {
    char text[kPdfNumberMaxLength + 1];
    return std::string(text, writePdfReal(text, value));
}

// Formats `value` the same way as real(), with writePdfInteger; the string's length is the count
// writePdfInteger returns.
std::string integer(int value) {
    char text[kPdfNumberMaxLength + 1];
    return std::string(text, writePdfInteger(text, value));
}

// Every expected text ends in a space, the separator written after each number. Whole values drop
// their fraction; other values keep nine significant digits with the rest cut, not rounded. For
// example, 123.456 gives "123.456000" and 1.5 gives "1.50000000".
TEST(PdfNumbers, RealsAreWrittenAsQtWritesThem) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 "},
        {-0.0, "0 "},
        {7, "7 "},
        {-7.25, "-7.25000000 "},
        {1.5, "1.50000000 "},
        {0.25, "0.250000000 "},
        {123.456, "123.456000 "},     // nine significant digits, cut
        {0.0000000001, "0 "},         // below a billionth
        {123456789.5, "123456789 "},  // nine integer digits leave no fraction
        {4294967295.0, "4294967295 "},
        {-4294967294.5, "-4294967294 "},
        {-0.0000000001, "-0 "},    // the sign of a number too small to show stays
        {2.5e-9, "0.000000002 "},  // the fraction's leading zeros
    };
    // Streaming the value makes a failing case name the number it came from.
    for (const Case& c : cases) EXPECT_EQ(real(c.value), c.text) << c.value;
}

// The cases set the bound at 4294967295 in magnitude. That value is plain with either sign, while
// 4294967295.5 and 4294967296 are not, and neither are infinities or NaN.
TEST(PdfNumbers, RealsBeyond32BitsOrNotFiniteAreNotPlain) {
    struct Case {
        double value;
        bool plain;
    };
    const Case cases[] = {
        {0, true},
        {4294967295.0, true},
        {-4294967295.0, true},
        {4294967295.5, false},
        {4294967296.0, false},
        {-4294967296.0, false},
        {1e300, false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isPlainPdfReal(c.value), c.plain) << c.value;
}

// The int minimum is included because its magnitude has no positive int, so a writer that negates
// before printing digits would overflow there.
TEST(PdfNumbers, IntegersAreWrittenInPlainDecimal) {
    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0 "},
                          {9, "9 "},
                          {-1, "-1 "},
                          {10, "10 "},
                          {99, "99 "},
                          {100, "100 "},
                          {-909, "-909 "},
                          {1000, "1000 "},
                          {7016, "7016 "},
                          {9999, "9999 "},
                          {10000, "10000 "},
                          {1234567, "1234567 "},
                          {1000000000, "1000000000 "},
                          {2147483647, "2147483647 "},
                          {std::numeric_limits<int>::min(), "-2147483648 "}};
    for (const Case& c : cases) EXPECT_EQ(integer(c.value), c.text) << c.value;
}

// The file with what differs from one writing to the next (the creation
// date, the document's id and the ids of its metadata) blanked.
QByteArray comparable(QByteArray pdf) {
    // Latin-1 maps each byte to one character and back, so the regex replacements act on raw bytes
    // and leave every other byte of the file unchanged.
    QString text = QString::fromLatin1(pdf);
    // This matches a PDF date string from "D:" and its fourteen digits up to the closing
    // parenthesis, which takes the time-zone tail along with it.
    text.replace(QRegularExpression("D:[0-9]{14}[^)]*"), "D:DATE");
    text.replace(QRegularExpression("<[0-9a-fA-F]{32}>"), "<ID>");
    text.replace(QRegularExpression("uuid:[0-9a-fA-F-]{36}"), "uuid:ID");
    // This matches an ISO date-time, such as one in the metadata stream, with its fraction, offset
    // or trailing Z.
    text.replace(QRegularExpression("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.+-]+(Z)?"), "DATE");
    return text.toLatin1();
}

// Every compressed stream of the file inflated, one after the other: where
// two files part shows in what was drawn.
std::string inflatedStreams(const QByteArray& pdf) {
    std::string all;
    for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
        const qsizetype end = pdf.indexOf("endstream", at);
        if (end < 0) break;
        // After a stream, the next match is the "stream\n" inside "endstream\n". Its preceding
        // "end" identifies it, and it is skipped.
        if (at >= 3 && pdf.mid(at - 3, 3) == "end") continue;
        // The data begins right after the seven bytes of "stream\n".
        const QByteArray data = pdf.mid(at + 7, end - at - 7);
        QByteArray sized(4, '\0');
        sized[0] = 0x7f;  // room enough: qUncompress grows from the size it is told
        // qUncompress reads a four-byte big-endian expected size before the zlib data. It returns
        // an empty array when the data does not inflate, and that case is marked "<raw>".
        const QByteArray inflated = qUncompress(sized + data);
        all += inflated.isEmpty() ? std::string("<raw>") : inflated.toStdString();
        all += "\n--\n";
        at = end;
    }
    return all;
}

// Where two files' drawings part, with what each holds there.
std::string whereTheyPart(const QByteArray& ours, const QByteArray& qt) {
    // The inflated streams are compared byte by byte up to the shorter one's length. `at` is the
    // first index where the two differ, or that length if one is a prefix of the other.
    const std::string a = inflatedStreams(ours), b = inflatedStreams(qt);
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    // The window starts 200 characters before the parting point and shows 400. For example,
    // parting at 1000 shows characters 800 to 1199 of each; a parting before 200 shows from the
    // start.
    const std::size_t from = at < 200 ? 0 : at - 200;
    return "at " + std::to_string(at) + "\nours: " + a.substr(from, 400) + "\nQt's: " + b.substr(from, 400);
}

using Drawing = std::function<void(QPainter&)>;

// Draws `drawing` on two pages of the paged device `T` at 600 dpi and
// returns the file.
template <typename T>
QByteArray drawnPdf(const Drawing& drawing) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        T pdf(&buffer);
        pdf.setResolution(600);
        pdf.setTitle("drawing");
        // The page is 100 × 50 mm with no margins. At 600 dpi that is about 2362 × 1181 device
        // pixels, which is the painter's coordinate space for every drawing below.
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(100, 50), QPageSize::Millimeter),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter painter(&pdf);
        drawing(painter);
        // Drawing the same thing on a second page compares what the file writes for a new page,
        // not only for the first one.
        pdf.newPage();
        drawing(painter);
        painter.end();
    }
    return bytes;
}

std::vector<QRect> bars(int count) {
    std::vector<QRect> rects;
    // The x coordinate steps by 7, y cycles through 200 to 202, the width through 1 to 5 and the
    // height between 600 and 599. For example, i = 7 gives (149, 201, 3, 599).
    for (int i = 0; i < count; ++i) rects.emplace_back(100 + 7 * i, 200 + i % 3, 1 + i % 5, 600 - i % 2);
    return rects;
}

// Rectangles with fractions, signs and sizes of every kind; with `huge`
// some beyond 32 bits.
std::vector<QRectF> fractionalRects(bool huge) {
    // The fixed seed gives the same rectangles on every run, so a failing case can be repeated.
    std::mt19937 random(62);
    std::uniform_real_distribution<double> small(-3, 3), large(-5e9, 5e9);
    std::uniform_int_distribution<int> exponent(-12, 12);
    std::vector<QRectF> rects;
    // The x coordinate is up to ±3 times a power of ten from 10^-12 to 10^12, so it spans from far
    // below a billionth to far beyond 32 bits. The y coordinate stays within ±3000 and the height
    // within ±1. The width is within ±3e5, or ±5e9 for every seventh rectangle when `huge` is set,
    // and both width and height may be negative.
    for (int i = 0; i < 2000; ++i)
        rects.emplace_back(small(random) * std::pow(10.0, exponent(random)), small(random) * 1000,
                           huge && i % 7 == 0 ? large(random) : small(random) * 1e5, small(random) / 3);
    // These add values at the edges the number tests probe: a negative zero, a billionth,
    // 4294967295 itself and values just past it, and a fraction whose digits never end.
    rects.emplace_back(0.5, -0.0, 1e-9, 0.999999999);
    rects.emplace_back(4294967295.0, 4294967295.4, 2147483648.25, 1.0 / 3);
    rects.emplace_back(-1e-12, -4294967295.0, 0.000000001, 2.5e-9);
    // With `huge`, a NaN coordinate is included as well.
    if (huge) rects.emplace_back(std::numeric_limits<double>::quiet_NaN(), 1, 1, 1);
    return rects;
}

TEST(PdfDevice, WritesTheBytesQtsPdfWriterWrites) {
    // The drawings below take the engine's own writing, not only Qt's.
    ASSERT_TRUE(PdfDevice::writesAtOnce());
    const std::vector<QRect> manyBars = bars(600);  // more than Qt's pieces of 256
    const std::vector<QRectF> fractions = fractionalRects(false);
    const std::vector<QRectF> huge = fractionalRects(true);
    // The lambda is called immediately, so `picture` is a const 8 × 4 image filled once.
    const QImage picture = [] {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        return image;
    }();
    struct Case {
        const char* name;
        Drawing drawing;
    };
    const Case cases[] = {
        {"bars",
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawRects(manyBars.data(), static_cast<int>(manyBars.size()));
         }},
        {"filled rectangles",
         [](QPainter& p) {
             p.fillRect(QRect(10, 10, 300, 200), QColor(200, 30, 40));
             p.fillRect(QRect(400, 10, 1, 1), Qt::blue);
             p.fillRect(QRect(0, 0, 0, 50), Qt::blue);  // empty
         }},
        {"numbers of every kind",
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::red);
             p.drawRects(fractions.data(), static_cast<int>(fractions.size()));
         }},
        {"numbers beyond 32 bits",
         [&](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::red);
             p.drawRects(huge.data(), static_cast<int>(huge.size()));
             // The first ten small rectangles are drawn both untranslated and then moved 5e9 along
             // x. The same values land beyond 32 bits only through the transform.
             p.drawRects(fractions.data(), 10);
             p.translate(5e9, 0);
             p.drawRects(fractions.data(), 10);
         }},
        {"a fill under a transform",
         [&](QPainter& p) {
             p.translate(10.5, 20.25);
             p.rotate(33);
             p.scale(1.5, 0.75);
             p.fillRect(QRect(1, 2, 30, 40), Qt::green);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawRects(manyBars.data(), 300);
             p.drawRect(QRectF(0.125, 0.5, 9.75, 3.3));
         }},
        {"outlines with a plain pen",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 3));
             p.setBrush(Qt::yellow);
             p.drawRect(QRect(50, 50, 200, 100));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(60.5, 70.25, 20, 10));
             p.setPen(QPen(Qt::blue, 0));  // cosmetic
             p.drawRect(QRect(5, 5, 10, 10));
         }},
        {"outlines with a pen under a transform",
         [](QPainter& p) {
             p.scale(2, 3);
             p.setPen(QPen(Qt::black, 2));
             p.setBrush(Qt::gray);
             p.drawRect(QRect(50, 50, 200, 100));
             p.setPen(QPen(Qt::red, 0));
             p.drawRect(QRect(5, 5, 10, 10));
         }},
        {"a pen that is not plain",
         [](QPainter& p) {
             // The three outlines each use a pen that is not one opaque colour: a pattern brush,
             // the painter's opacity of 0.5, and a colour with alpha 128.
             p.setPen(QPen(QBrush(Qt::Dense4Pattern), 4));
             p.drawRect(QRect(50, 50, 200, 100));
             p.setOpacity(0.5);
             p.setPen(QPen(Qt::black, 2));
             p.drawRect(QRect(10, 10, 20, 20));
             p.setPen(QPen(QColor(0, 0, 0, 128), 2));
             p.drawRect(QRect(30, 10, 20, 20));
         }},
        {"brushes that are not plain",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 0, 255, 100));
             p.drawRect(QRect(0, 0, 100, 100));
             p.setBrush(QBrush(Qt::blue, Qt::DiagCrossPattern));
             p.drawRect(QRect(100, 0, 100, 100));
             QLinearGradient gradient(0, 0, 100, 0);
             gradient.setColorAt(0, Qt::white);
             gradient.setColorAt(1, Qt::black);
             p.fillRect(QRect(200, 0, 100, 100), gradient);
             p.setBrush(Qt::transparent);
             p.drawRect(QRect(300, 0, 100, 100));  // nothing to paint
         }},
        {"clips",
         [&](QPainter& p) {
             p.setClipRect(QRect(20, 20, 500, 300));
             p.fillRect(QRect(0, 0, 1000, 1000), Qt::black);
             p.setClipRect(QRect(2000, 2000, 10, 10), Qt::IntersectClip);  // nothing left
             p.fillRect(QRect(0, 0, 1000, 1000), Qt::red);
             p.setClipping(false);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawRects(manyBars.data(), 40);
         }},
        {"texts, paths and pictures",
         [&](QPainter& p) {
             p.setPen(Qt::black);
             p.setFont(QFont("DejaVu Sans", 12));
             p.drawText(QPointF(100, 300), "Part number 1");
             QPainterPath path;
             path.moveTo(0, 0);
             path.cubicTo(50, 100, 150, -20, 300, 80);
             p.drawPath(path);
             p.drawImage(QRect(500, 100, 80, 40), picture);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::black);
             p.drawRects(manyBars.data(), 20);
             p.drawText(QPointF(100, 500), "PART-100001");
         }},
        {"texts of a font again and again",
         [](QPainter& p) {
             QFont font("DejaVu Sans");
             font.setPixelSize(40);
             p.setFont(font);
             p.setPen(Qt::black);
             for (int i = 0; i < 5; ++i)
                 p.drawText(QPointF(10, 60 + 50 * i), QString("Part number %1").arg(i));
             p.setPen(QColor(10, 120, 200));
             p.drawText(QPointF(600, 60), "PART-100001");
             p.save();
             // save() and restore() keep the rotation and scaling from reaching the texts drawn
             // after them.
             p.translate(300.5, 400.25);
             p.rotate(90);
             p.drawText(QPointF(0, 0), "turned 90");
             p.rotate(17);
             p.scale(1.5, 1);
             p.drawText(QPointF(0, 0), "turned and scaled");
             p.restore();
             p.save();
             p.translate(40.5, 1300);
             p.scale(1.25, 2);
             p.setPen(QPen(Qt::darkRed, 0));  // cosmetic: the text takes the transform itself
             p.drawText(QPointF(0, 0), "under a transform");
             p.restore();
             font.setPixelSize(13);
             p.setFont(font);
             p.drawText(QPointF(10, 800), "small");
             p.setPen(Qt::NoPen);
             p.drawText(QPointF(10, 900), "no pen");
             p.setPen(QPen(QBrush(Qt::red, Qt::Dense3Pattern), 1));
             p.drawText(QPointF(10, 1000), "patterned pen");
             p.setPen(QColor(0, 0, 0, 90));
             p.drawText(QPointF(10, 1100), "translucent pen");
             p.setPen(Qt::black);
             // A 1 × 1 clip at 5000,5000 lies outside the roughly 2362 × 1181 pixel page, so the
             // last text falls wholly outside the clip.
             p.setClipRect(QRect(5000, 5000, 1, 1));
             p.drawText(QPointF(10, 1200), "clipped away");
         }},
        {"texts Qt emboldens, slants or stretches",
         [](QPainter& p) {
             QFont font("Droid Sans Fallback");
             font.setPixelSize(30);
             p.setPen(Qt::black);
             p.setFont(font);
             p.drawText(QPointF(10, 50), QString::fromUtf8("条形码 plain"));
             font.setBold(true);
             p.setFont(font);
             p.drawText(QPointF(10, 100), QString::fromUtf8("条形码 bold"));
             font.setBold(false);
             font.setItalic(true);
             p.setFont(font);
             p.drawText(QPointF(10, 150), QString::fromUtf8("条形码 italic"));
             font.setItalic(false);
             font.setStretch(150);
             p.setFont(font);
             p.drawText(QPointF(10, 200), QString::fromUtf8("条形码 stretched"));
             // Resetting the stretch before the last line checks that text drawn after the altered
             // fonts matches again.
             font.setStretch(QFont::AnyStretch);
             p.setFont(font);
             p.drawText(QPointF(10, 250), QString::fromUtf8("条形码 plain again"));
         }},
    };
    for (const Case& c : cases) {
        // Each case is written by Qt's writer and by this device from the same drawing function.
        const QByteArray qt = drawnPdf<QPdfWriter>(c.drawing);
        const QByteArray ours = drawnPdf<PdfDevice>(c.drawing);
        // The size check first confirms that Qt wrote a real file, so two empty outputs cannot
        // count as equal.
        ASSERT_GT(qt.size(), 500) << c.name;
        // Comparing with == rather than EXPECT_EQ keeps the whole files out of a failure message,
        // which shows only where their drawings part.
        EXPECT_TRUE(comparable(ours) == comparable(qt)) << c.name << "\n" << whereTheyPart(ours, qt);
    }
}

// Drawn to a file by name, with a creator and a refused resolution.
template <typename T>
QByteArray pdfFile(const QString& path) {
    {
        // The device is constructed from a file name rather than an open QIODevice, so it opens
        // and writes the file itself.
        T pdf(path);
        pdf.setResolution(300);
        pdf.setResolution(0);  // refused: the resolution stays
        // The creator is written into the file, so it takes part in the comparison.
        pdf.setCreator("pelvanto");
        QPainter painter(&pdf);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    }
    // The file is read only after the block has destroyed the painter and device, which finishes
    // the file.
    QFile file(path);
    // An unreadable file yields an empty array, which then fails the "%PDF-1.4" check or the
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PdfDevice, WritesTheFileItIsNamedAsQtsPdfWriterDoes) {
    // Both files go to a temporary folder that is removed when `dir` is destroyed.
    QTemporaryDir dir;
    const QByteArray qt = pdfFile<QPdfWriter>(dir.filePath("qt.pdf"));
    const QByteArray ours = pdfFile<PdfDevice>(dir.filePath("ours.pdf"));
    // The check is on Qt's file, so the comparison below is against a real PDF 1.4 file rather
    // than two empty reads.
    ASSERT_TRUE(qt.startsWith("%PDF-1.4"));
    EXPECT_EQ(comparable(ours), comparable(qt));
    // A negative resolution is refused like zero, and the earlier 300 stays. This device is never
    // painted on.
    PdfDevice pdf(dir.filePath("unused.pdf"));
    pdf.setResolution(300);
    pdf.setResolution(-1);
    EXPECT_EQ(pdf.resolution(), 300);
}

}  // namespace
}  // namespace pelvanto
