#include "print/pdf_page_engine.h"

#include <QtGui/private/qfontengine_p.h>
#include <QtGui/private/qfontsubset_p.h>
#include <QtGui/private/qtextengine_p.h>

#include <QIODevice>
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "print/pdf_numbers.h"

namespace pelvanto {

namespace {

// The members of Qt's page stream (QPdf::ByteStream, the base of QPdfPage):
// its device, the array it writes into, whether it may move to a file and
// did, and whether the device must first be put back at its end.
struct PageStreamLayout {
    QIODevice* device;
    alignas(QByteArray) unsigned char array[sizeof(QByteArray)];
    bool fileBackingEnabled;
    bool fileBackingActive;
    bool handleDirty;
};
static_assert(sizeof(PageStreamLayout) == sizeof(QPdf::ByteStream));
static_assert(alignof(PageStreamLayout) == alignof(QPdf::ByteStream));

// Qt's engine drawing QRect calls hands them on in pieces of this many.
constexpr int kQtRectPiece = 256;

bool isPlain(const QRect&) { return true; }
bool isPlain(const QRectF& r) {
    return isPlainPdfReal(r.x()) && isPlainPdfReal(r.y()) && isPlainPdfReal(r.width()) &&
           isPlainPdfReal(r.height());
}
bool isPlain(const QTransform& m) {
    return isPlainPdfReal(m.m11()) && isPlainPdfReal(m.m12()) && isPlainPdfReal(m.m21()) &&
           isPlainPdfReal(m.m22()) && isPlainPdfReal(m.dx()) && isPlainPdfReal(m.dy());
}

char* writeNumber(char* out, int value) { return writePdfInteger(out, value); }
char* writeNumber(char* out, qreal value) { return writePdfReal(out, value); }

char* writeText(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// A transform as Qt writes it ("a b c d e f cm").
char* writeMatrix(char* out, const QTransform& m) {
    for (const qreal value : {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()})
        out = writePdfReal(out, value);
    return writeText(out, "cm\n");
}

// Four upper-case hexadecimal digits.
char* writeHex(char* out, unsigned short value) {
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xf;
        *out++ = static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10);
    }
    return out;
}

// The index of `glyph` in the font's subset, added when new, as Qt's
// QFontSubset::addGlyph gives it.
qsizetype subsetIndex(QFontSubset& font, uint glyph) {
    qsizetype index = font.glyph_indices.indexOf(glyph);
    if (index < 0) {
        index = font.glyph_indices.size();
        font.glyph_indices.append(glyph);
    }
    return index;
}

}  // namespace

PdfPageEngine::PdfPageEngine() = default;

bool PdfPageEngine::writesAtOnce() {
    static const bool sameQt = std::strcmp(qVersion(), QT_VERSION_STR) == 0;
    return sameQt;
}

void PdfPageEngine::setTitle(const QString& title) { pdf()->title = title; }
void PdfPageEngine::setCreator(const QString& creator) { pdf()->creator = creator; }
void PdfPageEngine::setOutputDevice(QIODevice* device) { pdf()->outDevice = device; }

char* PdfPageEngine::bufferOf(std::size_t size) {
    if (buffer_.size() < size) buffer_.resize(size);  // it only grows: no filling on every call
    return buffer_.data();
}

void PdfPageEngine::writeBuffer(QIODevice* page, const char* start, const char* end) {
    page->write(start, end - start);
}

QIODevice* PdfPageEngine::pageDevice() const {
    if (!writesAtOnce()) return nullptr;
    const auto* d = static_cast<const QPdfEnginePrivate*>(d_ptr.data());
    if (d->currentPage == nullptr) return nullptr;
    const auto* page =
        reinterpret_cast<const unsigned char*>(static_cast<const QPdf::ByteStream*>(d->currentPage));
    bool handleDirty = false;
    std::memcpy(&handleDirty, page + offsetof(PageStreamLayout, handleDirty), sizeof handleDirty);
    if (handleDirty) return nullptr;  // Qt first puts the device back at its end
    QIODevice* device = nullptr;
    std::memcpy(&device, page + offsetof(PageStreamLayout, device), sizeof device);
    return device;
}

QIODevice* PdfPageEngine::nativeRectsDevice() {
    const QPdfEnginePrivate* d = pdf();
    // Where Qt draws nothing or draws a path, Qt's engine decides.
    if (d->clipEnabled && d->allClipped) return nullptr;
    if (!d->hasPen && !d->hasBrush) return nullptr;
    if (d->hasPen && !(d->simplePen && !d->needsTransform)) return nullptr;
    return pageDevice();
}

template <typename Rect>
bool PdfPageEngine::writeNativeRects(QIODevice* page, const Rect* rects, int rectCount) {
    const QPdfEnginePrivate* d = pdf();
    const bool fillTransform = !d->hasPen && d->needsTransform;
    if (fillTransform && !isPlain(d->stroker.matrix)) return false;
    if (!std::all_of(rects, rects + rectCount, [](const Rect& r) { return isPlain(r); })) return false;
    const char* paint = d->hasPen ? (d->hasBrush ? "B\n" : "S\n") : "f\n";
    char* const start = bufferOf(static_cast<std::size_t>(rectCount) * (4 * kPdfNumberMaxLength + 3) +
                                 6 * kPdfNumberMaxLength + 16);
    char* out = start;
    if (fillTransform) out = writeMatrix(writeText(out, "q\n"), d->stroker.matrix);
    for (int i = 0; i < rectCount; ++i) {
        const Rect& r = rects[i];
        out = writeNumber(out, r.x());
        out = writeNumber(out, r.y());
        out = writeNumber(out, r.width());
        out = writeNumber(out, r.height());
        out = writeText(out, "re\n");
    }
    out = writeText(out, paint);
    if (fillTransform) out = writeText(out, "Q\n");
    writeBuffer(page, start, out);
    return true;
}

void PdfPageEngine::drawRects(const QRect* rects, int rectCount) {
    QIODevice* page = rects != nullptr ? nativeRectsDevice() : nullptr;
    if (page == nullptr) {
        QPaintEngine::drawRects(rects, rectCount);  // on to the QRectF call, as Qt's engine does
        return;
    }
    // A QRect call's numbers are all plain.
    for (int done = 0; done < rectCount; done += kQtRectPiece)
        writeNativeRects(page, rects + done, std::min(kQtRectPiece, rectCount - done));
}

void PdfPageEngine::drawRects(const QRectF* rects, int rectCount) {
    QIODevice* page = rects != nullptr ? nativeRectsDevice() : nullptr;
    if (page == nullptr || !writeNativeRects(page, rects, rectCount)) QPdfEngine::drawRects(rects, rectCount);
}

void PdfPageEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    if (!writeGlyphs(p, textItem)) QPdfEngine::drawTextItem(p, textItem);
}

bool PdfPageEngine::writeGlyphs(const QPointF& p, const QTextItem& textItem) {
    QPdfEnginePrivate* d = pdf();
    // Where Qt draws nothing, draws outlines or registers a font, Qt's
    // engine decides.
    if (!d->hasPen || (d->clipEnabled && d->allClipped)) return false;
    if (d->stroker.matrix.type() >= QTransform::TxProject) return false;
    const auto& ti = static_cast<const QTextItemInt&>(textItem);
    QFontEngine* fe = ti.fontEngine;
    if (fe == nullptr || fe->type() == QFontEngine::Multi || fe->synthesized() != 0) return false;
    if (!d->embedFonts || fe->fsType & 0x200 || fe->fsType == 2) return false;
    const QFontEngine::FaceId faceId = fe->faceId();
    if (faceId.filename.isEmpty()) return false;
    QFontSubset* font = d->fonts.value(faceId, nullptr);
    if (font == nullptr) return false;
    QIODevice* page = pageDevice();
    if (page == nullptr) return false;

    if (d->needsTransform && !isPlain(d->stroker.matrix)) return false;

    // The glyphs first: a number Qt writes in its own way leaves the item
    // to Qt (the glyphs added to the font's subset meanwhile are the ones
    // Qt adds, in the same order).
    QVarLengthArray<glyph_t> glyphs;
    QVarLengthArray<QFixedPoint> positions;
    fe->getGlyphPositions(ti.glyphs, QTransform::fromTranslate(p.x(), p.y()), ti.flags, glyphs, positions);
    char* const start = bufferOf(static_cast<std::size_t>(glyphs.size()) * (2 * kPdfNumberMaxLength + 14) +
                                 3 * kPdfNumberMaxLength + 48);
    char* out = start;
    if (!glyphs.isEmpty()) {
        const qreal size = fe->fontDef.pixelSize;
        if (!isPlainPdfReal(size)) return false;
        out = writeText(out, "BT\n/F");
        out = writePdfInteger(out, static_cast<int>(font->object_id));
        out = writePdfReal(out, size);
        out = writeText(out, "Tf ");
        out = writePdfReal(out, 1.0);  // not stretched
        out = writeText(out, "0 0 -1 0 0 Tm\n");
        qreal lastX = 0, lastY = 0;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const qreal x = positions[i].x.toReal();
            const qreal y = positions[i].y.toReal();
            const qreal dx = x - lastX, dy = lastY - y;
            if (!isPlainPdfReal(dx) || !isPlainPdfReal(dy)) return false;
            const qsizetype g = subsetIndex(*font, glyphs[i]);
            out = writePdfReal(out, dx);
            out = writePdfReal(out, dy);
            out = writeText(out, "Td <");
            out = writeHex(out, static_cast<unsigned short>(g));
            out = writeText(out, "> Tj\n");
            lastX = x;
            lastY = y;
        }
        out = writeText(out, "ET\n");
    }
    out = writeText(out, "Q\n");

    // The text's colour is the pen's: a plain one written here as Qt's
    // setBrush writes it, any other set by Qt.
    const QBrush penBrush = d->pen.brush();
    const QColor colour = penBrush.color();
    const bool plainColour =
        penBrush.style() == Qt::SolidPattern && penBrush.isOpaque() && d->opacity == 1.0 && !d->grayscale;
    char head[2 + 9 * kPdfNumberMaxLength + 32];
    char* headEnd = writeText(head, "q\n");
    if (d->needsTransform) headEnd = writeMatrix(headEnd, d->stroker.matrix);
    if (plainColour) {
        headEnd = writeText(headEnd, "/CSp cs ");
        for (const qreal value : {colour.redF(), colour.greenF(), colour.blueF()})
            headEnd = writePdfReal(headEnd, value);
        headEnd = writeText(headEnd, "scn\n/GSa gs\n");
    }
    writeBuffer(page, head, headEnd);
    const bool hadPen = d->hasPen;
    d->hasPen = false;
    const QBrush brush = d->brush;
    d->brush = penBrush;
    if (!plainColour) setBrush();
    if (!d->currentPage->fonts.contains(font->object_id)) d->currentPage->fonts.append(font->object_id);
    d->hasPen = hadPen;
    d->brush = brush;
    writeBuffer(page, start, out);
    return true;
}

}  // namespace pelvanto
