#include "data/data_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "barcode/catalogue.h"
#include "barcode/dispatch.h"
#include "barcode/encodable_characters.h"
#include "barcode/symbol_fit.h"
#include "barcode/text_grouping.h"
#include "barcode/validation.h"
#include "core/data_binding.h"
#include "core/date_time.h"
#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/bound_fields.h"
#include "data/dynamic_input.h"
#include "data/record_values.h"
#include "data/serial_numbers.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "render/paragraph_objects.h"
#include "render/picture_objects.h"
#include "render/text_objects.h"
#include "surface/drawing_surface.h"

namespace pelvanto {

namespace {

// The value of the bound field for label n. A binding whose field cannot be
// resolved gives the empty text, never the object's sample content, and is
// refused on the connection: the run stops, naming the object, the source,
// the field and the record (`refused`, when given, is set then).
template <class Obj>
std::string boundValue(const std::string& labelFolder, const Obj& o, const DataSourceObject& source,
                       SourceConnection& connection, int labelNumber, bool* refused = nullptr) {
    if (!isBoundToDataSource(o)) return {};
    const bool known = source.kind >= DataSourceKind::TextFile && source.kind <= DataSourceKind::PostgreSql;
    const std::optional<std::string> field = known ? boundFieldName(o, source) : std::nullopt;
    std::string failure;
    std::string value;
    if (!known)
        failure = translateText(7, 70, "LabTriPubTriRefuse8", "该对象没有连接标签中的数据源。");
    else if (!field)
        failure = translateText(7, 70, "LabTriPubTriRefuse4", "数据源中没有这个字段。");
    else
        value = fetchDataSourceValue(labelFolder, source, connection, *field, labelNumber, &failure);
    if (failure.empty()) return value;
    const std::string fieldText = field                         ? *field
                                  : !storedFieldName(o).empty() ? storedFieldName(o)
                                  : o.dataField >= 0            ? "#" + std::to_string(o.dataField + 1)
                                                                : std::string();
    connection.refuseValue(fillTextMarks(
        translateText(7, 70, "LabTriPubTriRefuse2",
                      "对象“%1”没有第 %2 条记录的值（数据源“%3”，字段“%4”）：%5没有打印任何标签。"),
        {o.name, std::to_string(recordNumberForLabel(source, labelNumber)), source.name, fieldText,
         failure}));
    if (refused) *refused = true;
    return {};
}

// The picture of label n as a linked-file or embedded record, so that the
// design drawer draws it with no placeholder.
PictureObject pictureForLabel(const std::string& labelFolder, const PictureObject& picture,
                              const DataSourceObject& source, SourceConnection& connection, int labelNumber) {
    PictureObject copy = picture;
    switch (picture.pictureDataType) {
        case 0:
            break;
        case 2:
            copy.pictureFile = boundValue(labelFolder, picture, source, connection, labelNumber);
            copy.pictureDataType = 1;
            break;
        default:
            copy.pictureDataType = 1;
            break;
    }
    return copy;
}

// The length along a barcode's bars that its symbol may take: the label's
// side in that direction, or the barcode's box where it is longer.
double barcodeRoomMm(const BarcodeObject& barcode, const LabelPage& page) {
    const double width = std::max(textToNumber(page.labelWidth), std::fabs(double{barcode.x2} - barcode.x1));
    const double height =
        std::max(textToNumber(page.labelHeight), std::fabs(double{barcode.y2} - barcode.y1));
    if (barcode.rotation == 0 || barcode.rotation == 180) return width;
    if (barcode.rotation == 90 || barcode.rotation == 270) return height;
    return std::max(width, height);
}

// A text of label n as far as it can show on the label: one half-width
// character (a GBK byte) for every tenth of a millimetre square of the
// label, which no character in a font of one point undercuts. What lies
// beyond is never looked at, so a value of any length costs what fits.
std::string cutToLabel(std::string text, const LabelPage& page) {
    const double side = 10.0;  // tenths of a millimetre in a millimetre
    const double most = std::max(0.0, textToNumber(page.labelWidth) * side) *
                        std::max(0.0, textToNumber(page.labelHeight) * side);
    if (!(most >= 0)) return {};
    if (static_cast<double>(text.size()) <= most) return text;
    return gbkCut(text, static_cast<std::size_t>(most));
}

// The content of the barcode for label n; `refused` is set when its bound
// value cannot be read (refused on the connection).
std::string barcodeContent(const std::string& labelFolder, BarcodeObject& barcode,
                           const DataSourceObject& source, SourceConnection& connection, int labelNumber,
                           bool* refused) {
    switch (barcode.dataType) {
        case 0:
            return barcode.barcodeData;
        case 1:
            return nextSerialValue(
                barcode.serialStyle, barcode.barcodeData,
                serialOffsetForLabel(barcode.incrementMode, barcode.increment, labelNumber), "", "");
        case 2:
            return boundValue(labelFolder, barcode, source, connection, labelNumber, refused);
        case 3:
            return askDynamicInputValue(barcode.promptText, barcode.maxLength, labelNumber);
        default:
            return barcode.barcodeData;
    }
}

}  // namespace

std::string barcodeContentForLabel(const std::string& labelFolder, BarcodeObject& barcode,
                                   const DataSourceObject& source, SourceConnection& connection,
                                   int labelNumber) {
    return barcodeContent(labelFolder, barcode, source, connection, labelNumber, nullptr);
}

std::string paragraphContentForLabel(const std::string& labelFolder, const ParagraphObject& paragraph,
                                     const DataSourceObject& source, SourceConnection& connection,
                                     int labelNumber) {
    switch (paragraph.contentType) {
        case 0:
            return paragraph.content;
        case 1: {
            std::string value = boundValue(labelFolder, paragraph, source, connection, labelNumber);
            return groupText(value, paragraph.showGrouped, paragraph.groupSeparator, paragraph.groupRule);
        }
        case 2:
            return askDynamicInputValue(paragraph.promptText, paragraph.maxLength, labelNumber);
        default:
            return paragraph.content;
    }
}

std::string textContentForLabel(const std::string& labelFolder, TextObject& text,
                                const DataSourceObject& source, SourceConnection& connection,
                                int labelNumber) {
    switch (text.contentType) {
        case 0:
            return text.content;
        case 1: {
            std::string serial = nextSerialValue(
                text.serialStyle, text.content,
                serialOffsetForLabel(text.incrementMode, text.increment, labelNumber), "", "");
            return text.serialPrefix +
                   groupText(serial, text.serialGrouped, text.serialGroupSeparator, text.serialGroupRule) +
                   text.serialSuffix;
        }
        case 2:
            return formatCurrentDate(text.dateStyle, text.datePrefix, text.dateSuffix);
        case 3: {
            std::string value = boundValue(labelFolder, text, source, connection, labelNumber);
            return groupText(value, text.dataGrouped, text.dataGroupSeparator, text.dataGroupRule);
        }
        case 4:
            return formatCurrentTime(text.timeStyle, text.timePrefix, text.timeSuffix);
        case 5:
            return text.inputPrefix + askDynamicInputValue(text.promptText, text.maxLength, labelNumber) +
                   text.inputSuffix;
        default:
            return text.content;
    }
}

// Each drawer hands a copy holding the label's content as fixed content to
// the design drawer: the same drawing, without placeholder and dotted frame.

void previewDrawBarcode(const std::string& labelFolder, DrawingSurface& surface, BarcodeObject& barcode,
                        const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                        int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                        int labelNumber) {
    BarcodeObject copy = barcode;
    bool unread = false;
    copy.barcodeData = barcodeContent(labelFolder, barcode, source, connection, labelNumber, &unread);
    copy.dataType = 0;
    // A bound value that cannot be read (a record of the run past the first,
    // which the print's check reads) is refused on the connection already:
    // drawn, it would be an empty symbol, as if the label were fine.
    if (unread) return;
    if (!barcodeFitsLength(copy, barcodeRoomMm(copy, page))) {
        const int record =
            isBoundToDataSource(barcode) ? recordNumberForLabel(source, labelNumber) : labelNumber;
        connection.refuseValue(
            fillTextMarks(translateText(7, 70, "LabTriPubTriRefuse1",
                                        "条码“%1”在第 %2 条记录的数据（%3 字节）在标签上放不下，不能打印。"),
                          {barcode.name, std::to_string(record), std::to_string(copy.barcodeData.size())}));
        return;
    }
    // Characters the symbology has no bars for would be left out, and the
    // symbol would read as other data.
    if (const std::string bad = unencodableCharacters(copy); !bad.empty()) {
        const int record =
            isBoundToDataSource(barcode) ? recordNumberForLabel(source, labelNumber) : labelNumber;
        connection.refuseValue(fillTextMarks(
            translateText(7, 70, "LabTriPubTriRefuse9",
                          "条码“%1”在第 %2 条记录的数据含有 %3 不能编码的字符：%4，不能打印。"),
            {barcode.name, std::to_string(record), symbologyName(copy.symbology), describeCharacters(bad)}));
        return;
    }
    // The value the label gets (a serial grown past its digits, a field, a
    // formula, a typed or command-line value) passes the rule the barcode
    // window holds its data to: an EAN-13 of 13 digits would carry a 14th
    // and no reader would take it.
    if (const BarcodeDataCheck check = checkBarcodeData(copy.symbology, copy.barcodeData); !check.ok) {
        const int record =
            isBoundToDataSource(barcode) ? recordNumberForLabel(source, labelNumber) : labelNumber;
        connection.refuseValue(fillTextMarks(
            translateText(7, 70, "LabTriPubTriCmd22",
                          "条码“%1”在第 %2 条记录的数据“%3”不符合 %4 的规则：%5不能打印。"),
            {barcode.name, std::to_string(record), copy.barcodeData, symbologyName(copy.symbology),
             translateText(1, 10, check.messageKey, check.messageDefault)}));
        return;
    }
    drawBarcodeObject(surface, copy, scrollX, scrollY, zoom, originX, originY);
}

void previewDrawParagraph(const std::string& labelFolder, DrawingSurface& surface, ParagraphObject& paragraph,
                          const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                          int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                          int labelNumber) {
    ParagraphObject copy = paragraph;
    copy.content =
        cutToLabel(paragraphContentForLabel(labelFolder, paragraph, source, connection, labelNumber), page);
    copy.contentType = 0;
    drawParagraphObject(surface, copy, scrollX, scrollY, zoom, originX, originY);
}

void previewDrawText(const std::string& labelFolder, DrawingSurface& surface, TextObject& text,
                     const DataSourceObject& source, SourceConnection& connection, const LabelPage& page,
                     int32_t scrollX, int32_t scrollY, float zoom, int32_t originX, int32_t originY,
                     int labelNumber) {
    TextObject copy = text;
    copy.content = cutToLabel(textContentForLabel(labelFolder, text, source, connection, labelNumber), page);
    copy.contentType = 0;
    drawTextObject(surface, copy, scrollX, scrollY, zoom, originX, originY,
                   program().currentDocument.page.labelColour, program().systemSettings);
}

void previewDrawPicture(const std::string& labelFolder, DrawingSurface& surface, PictureObject& picture,
                        const DataSourceObject& source, SourceConnection& connection, int32_t scrollX,
                        int32_t scrollY, float zoom, int32_t originX, int32_t originY, int labelNumber) {
    const PictureObject copy = pictureForLabel(labelFolder, picture, source, connection, labelNumber);
    drawPictureObject(surface, copy, scrollX, scrollY, zoom, originX, originY);
}

std::vector<uint8_t> drawPictureWithData(const std::string& labelFolder, DrawingSurface& surface,
                                         const PictureObject& picture, const DataSourceObject& source,
                                         SourceConnection& connection, int width, int height,
                                         int labelNumber) {
    const PictureObject copy = pictureForLabel(labelFolder, picture, source, connection, labelNumber);
    return rotatePicture(surface, copy, width, height);
}

}  // namespace pelvanto
