#pragma once
// Drawing barcodes, paragraphs, texts and pictures as they appear on the n-th
// label of a run: the content is worked out for label n (fixed content, a
// serial advanced by n − 1 steps, a data-source field of the label's record,
// the date or time, a typed value, or the formula value the renderer put in)
// and the object is drawn with it, without the design view's dotted frame.
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

class DrawingSurface;
class SourceConnection;
struct BarcodeObject;
struct ParagraphObject;
struct TextObject;
struct PictureObject;
struct DataSourceObject;
struct LabelPage;

// The content of each kind for label n (what the drawers below draw).
std::string barcodeContentForLabel(const std::string& labelFolder, BarcodeObject& barcode,
                                   const DataSourceObject& source, SourceConnection& connection,
                                   int labelNumber);
std::string paragraphContentForLabel(const std::string& labelFolder, const ParagraphObject& paragraph,
                                     const DataSourceObject& source, SourceConnection& connection,
                                     int labelNumber);
std::string textContentForLabel(const std::string& labelFolder, TextObject& text,
                                const DataSourceObject& source, SourceConnection& connection,
                                int labelNumber);

// `barcode` and `text` are the document's own objects: a serial's start text
// is upper-cased in them, nothing else changes. A barcode whose value for
// label n cannot fit the label (barcodeFitsLength of barcode/symbol_fit.h) is
// not drawn: the connection's refusedValue names the object and the record.
// Neither is one with characters its symbology cannot encode, nor one whose
// bound value cannot be read for label n (no empty symbol is drawn for it).
void previewDrawBarcode(const std::string& labelFolder, DrawingSurface& surface, BarcodeObject& barcode,
                        const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                        int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                        int labelNumber);
// Paragraphs and texts draw as much of their content as can show on the
// label: one half-width character for every tenth of a millimetre square.
void previewDrawParagraph(const std::string& labelFolder, DrawingSurface& surface, ParagraphObject& paragraph,
                          const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                          int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                          int labelNumber);
void previewDrawText(const std::string& labelFolder, DrawingSurface& surface, TextObject& text,
                     const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                     int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                     int labelNumber);
void previewDrawPicture(const std::string& labelFolder, DrawingSurface& surface, PictureObject& picture,
                        const DataSourceObject& source, SourceConnection& connection, int32_t scrollX,
                        int32_t scrollY, float zoom, int32_t originX, int32_t originY, int labelNumber);

// The picture of label n prepared at width × height (the surface's drawing
// unit) with its transforms applied, as picture bytes of the surface.
std::vector<uint8_t> drawPictureWithData(const std::string& labelFolder, DrawingSurface& surface,
                                         const PictureObject& picture, const DataSourceObject& source,
                                         SourceConnection& connection, int width, int height,
                                         int labelNumber);

}  // namespace pelvanto
