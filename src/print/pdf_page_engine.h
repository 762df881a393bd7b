#pragma once
// Qt's PDF engine with the rectangles of a draw call and the glyphs of a
// text item written to the page in one piece. Qt writes every number and
// operator of a page with a device write of its own (five a rectangle, five
// a glyph); this engine formats them as Qt's own engine does
// (pdf_numbers.h) and hands them to the page at once, so the page holds the
// very bytes Qt would write. It does so only where Qt draws rectangles
// natively (no pen, or a plain pen without a transform), for glyphs of a
// font the file already holds and Qt draws as it is (embedded, neither
// slanted, emboldened nor stretched by Qt), and only with the Qt it was
// built against, whose page layout it knows; everything else is Qt's own
// drawing. Uses Qt's private PDF engine
// (QtGui/private/qpdf_p.h): include this from sources only.
#include <QtGui/private/qpdf_p.h>

#include <cstddef>
#include <string>

namespace pelvanto {

class PdfPageEngine final : public QPdfEngine {
  public:
    PdfPageEngine();

    void drawRects(const QRect* rects, int rectCount) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;

    // What QPdfWriter sets on its engine.
    void setTitle(const QString& title);
    void setCreator(const QString& creator);
    void setOutputDevice(QIODevice* device);

    // Whether rectangles and glyphs go to the page in one piece with this Qt.
    static bool writesAtOnce();

  private:
    QPdfEnginePrivate* pdf() { return static_cast<QPdfEnginePrivate*>(d_ptr.data()); }
    // The page's device when Qt would draw the rectangles natively and
    // straight to it; nullptr when Qt's own drawing must take them.
    QIODevice* nativeRectsDevice();
    // The page's device when nothing Qt keeps asks for its own writing.
    QIODevice* pageDevice() const;
    // Writes the text item as Qt's engine does, when its font is one the
    // file holds and Qt would draw its glyphs as they are; false (nothing
    // written) otherwise.
    bool writeGlyphs(const QPointF& p, const QTextItem& textItem);
    // The buffer, `size` bytes at least.
    char* bufferOf(std::size_t size);
    // Writes `end - start` bytes of the buffer to the page.
    static void writeBuffer(QIODevice* page, const char* start, const char* end);
    // The rectangles as Qt writes them natively: the fill's transform
    // around them when the page has none, then one "re" each and the
    // painting operator; false (nothing written) when a number is one Qt
    // writes in its own way (pdf_numbers.h).
    template <typename Rect>
    bool writeNativeRects(QIODevice* page, const Rect* rects, int rectCount);

    std::string buffer_;
};

}  // namespace pelvanto
