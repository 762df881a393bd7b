#pragma once
// The label document: its information, print layout (with page header and
// page numbers), label page, and the fourteen object lists in the order in
// which the label file stores them and (for the first thirteen) in which the
// objects of one layer are drawn; guide lines are drawn over everything.
//
// A document is a value: copying it is the deep copy, destroying it the free,
// == compares every field of every record. Nothing is shared between two
// documents except immutable picture buffers (byte_block.h).
//
// Fields are declared in file order. Sizes of paper and label are texts with
// two decimals ("210.00"), converted to numbers where they are used.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/object_records.h"
#include "core/object_types.h"

namespace pelvanto {

struct LabelInfo {
    static constexpr int kFieldCount = 12;

    std::string workName;
    std::string filePath;  // label file last opened or saved
    std::string description;
    bool showTipOnOpen = false;
    std::string author;
    std::string telephone;
    std::string fax;
    std::string postCode;
    std::string address;
    std::string email;
    std::string homePage;
    std::string labelPassword;  // empty: none

    bool operator==(const LabelInfo&) const = default;
};

struct PageHeaderSettings {
    static constexpr int kFieldCount = 16;

    int32_t position = 0;        // HeaderPosition: 0 page top
    int32_t alignment = 0;       // HeaderAlignment
    float verticalMargin = 0;    // from the top edge, or the bottom when position is 1, mm
    float horizontalMargin = 0;  // from the left edge, or the right when alignment is 2, mm
    int32_t contentKind = 0;     // HeaderContent
    std::string text;
    std::string fontName;
    int32_t fontSize = 0;
    Colour fontColour = 0;
    bool italic = false;
    bool bold = false;
    bool strikeOut = false;
    bool underline = false;
    int32_t objectTypeCode = 0;  // ObjectType of the header object, -1 none
    int32_t objectRef = 0;       // layerCount minus the object's list position, -1 none
    std::string labelFile;

    bool operator==(const PageHeaderSettings&) const = default;
};

struct PageNumberSettings {
    static constexpr int kFieldCount = 21;

    int32_t position = 0;   // PageNumberPosition: 0 page BOTTOM
    int32_t alignment = 0;  // PageNumberAlignment
    int32_t style = 0;      // PageNumberStyle
    int32_t startNumber = 0;
    float margin = 0;  // mm from the page edge
    std::string prefix;
    std::string suffix;
    std::string fontName;
    int32_t fontSize = 0;
    Colour fontColour = 0;
    bool italic = false;
    bool bold = false;
    bool strikeOut = false;
    bool underline = false;
    int32_t range = 0;  // PageNumberRange
    int32_t skipCount = 0;
    bool printDataMark = false;
    std::string markObjectName;
    std::string joiningSymbol;
    bool showPageNumber = false;
    std::string reservedText;

    bool operator==(const PageNumberSettings&) const = default;
};

struct PrintLayout {
    static constexpr int kStoredFieldCount = 9;

    int32_t printerType = 0;  // PrinterType
    int32_t paperType = 0;    // PaperType
    std::string paperWidth;   // mm, two decimals
    std::string paperHeight;
    bool autoLayout = false;  // rows and columns computed automatically
    int32_t rows = 0;
    bool printHeader = false;
    bool printPageNumbers = false;
    bool showPrinterDialog = false;
    PageHeaderSettings header;
    PageNumberSettings pageNumbers;

    bool operator==(const PrintLayout&) const = default;
};

struct LabelPage {
    static constexpr int kFieldCount = 25;

    std::string labelWidth;  // mm, two decimals
    std::string labelHeight;
    int32_t shape = 0;       // LabelShape
    int32_t cornerSize = 0;  // 0.01 mm, rounded rectangle
    Colour labelColour = 0;
    int32_t fillPattern = 0;  // FillPattern: list index + 1
    Colour patternColour = 0;
    int32_t designAreaX = 0;  // place of the label in the design area, mm
    int32_t designAreaY = 0;
    int32_t rulerMinX = 0;  // smallest ruler value; its magnitude shifts drawing
    int32_t rulerMinY = 0;
    int32_t layerCount = 0;  // number of objects = highest layer
    bool showBackground = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string reservedText1, reservedText2, reservedText3, reservedText4, reservedText5, reservedText6;
    float reservedValue = 0;

    bool operator==(const LabelPage&) const = default;
};

struct LabelDocument {
    int32_t currentType = 0;  // ObjectType of the current kind
    LabelInfo info;
    PrintLayout printLayout;
    LabelPage page;
    std::vector<BarcodeObject> barcodes;
    std::vector<LineObject> lines;
    std::vector<CurveObject> curves;
    std::vector<CircleObject> circles;
    std::vector<RectangleObject> rectangles;
    std::vector<DiamondObject> diamonds;
    std::vector<PolygonObject> polygons;
    std::vector<FilledRectangleObject> filledRectangles;
    std::vector<ParagraphObject> paragraphs;
    std::vector<TextObject> texts;
    std::vector<PictureObject> pictures;
    std::vector<DataSourceObject> dataSources;
    std::vector<RfidObject> rfids;
    std::vector<GuideLine> guideLines;

    bool operator==(const LabelDocument&) const = default;
};

// ---- Generic access to the object lists --------------------------------

// The list of a record type: objectList<TextObject>(doc) is doc.texts.
template <class T>
std::vector<T>& objectList(LabelDocument& d);
template <class T>
const std::vector<T>& objectList(const LabelDocument& d) {
    return objectList<T>(const_cast<LabelDocument&>(d));
}
template <>
inline std::vector<BarcodeObject>& objectList(LabelDocument& d) {
    return d.barcodes;
}
template <>
inline std::vector<LineObject>& objectList(LabelDocument& d) {
    return d.lines;
}
template <>
inline std::vector<CurveObject>& objectList(LabelDocument& d) {
    return d.curves;
}
template <>
inline std::vector<CircleObject>& objectList(LabelDocument& d) {
    return d.circles;
}
template <>
inline std::vector<RectangleObject>& objectList(LabelDocument& d) {
    return d.rectangles;
}
template <>
inline std::vector<DiamondObject>& objectList(LabelDocument& d) {
    return d.diamonds;
}
template <>
inline std::vector<PolygonObject>& objectList(LabelDocument& d) {
    return d.polygons;
}
template <>
inline std::vector<FilledRectangleObject>& objectList(LabelDocument& d) {
    return d.filledRectangles;
}
template <>
inline std::vector<ParagraphObject>& objectList(LabelDocument& d) {
    return d.paragraphs;
}
template <>
inline std::vector<TextObject>& objectList(LabelDocument& d) {
    return d.texts;
}
template <>
inline std::vector<PictureObject>& objectList(LabelDocument& d) {
    return d.pictures;
}
template <>
inline std::vector<DataSourceObject>& objectList(LabelDocument& d) {
    return d.dataSources;
}
template <>
inline std::vector<RfidObject>& objectList(LabelDocument& d) {
    return d.rfids;
}
template <>
inline std::vector<GuideLine>& objectList(LabelDocument& d) {
    return d.guideLines;
}

// Calls f(list) for the thirteen object lists in document (and drawing)
// order, barcodes first, RFIDs last. f is a generic lambda taking
// std::vector<T>& (or const&).
template <class Doc, class F>
void forEachObjectList(Doc& d, F&& f) {
    f(d.barcodes);
    f(d.lines);
    f(d.curves);
    f(d.circles);
    f(d.rectangles);
    f(d.diamonds);
    f(d.polygons);
    f(d.filledRectangles);
    f(d.paragraphs);
    f(d.texts);
    f(d.pictures);
    f(d.dataSources);
    f(d.rfids);
}

// As forEachObjectList, then the guide-line list: all fourteen in file order.
template <class Doc, class F>
void forEachList(Doc& d, F&& f) {
    forEachObjectList(d, f);
    f(d.guideLines);
}

// Calls f(std::vector<T>&) for the list of an object kind code; false when
// the code is not one of the thirteen object kinds.
template <class Doc, class F>
bool withObjectList(Doc& d, int32_t typeCode, F&& f) {
    switch (typeCode) {
        case ObjectType::Barcode:
            f(d.barcodes);
            return true;
        case ObjectType::Line:
            f(d.lines);
            return true;
        case ObjectType::Curve:
            f(d.curves);
            return true;
        case ObjectType::Circle:
            f(d.circles);
            return true;
        case ObjectType::Rectangle:
            f(d.rectangles);
            return true;
        case ObjectType::Diamond:
            f(d.diamonds);
            return true;
        case ObjectType::Polygon:
            f(d.polygons);
            return true;
        case ObjectType::FilledRectangle:
            f(d.filledRectangles);
            return true;
        case ObjectType::Paragraph:
            f(d.paragraphs);
            return true;
        case ObjectType::Text:
            f(d.texts);
            return true;
        case ObjectType::Picture:
            f(d.pictures);
            return true;
        case ObjectType::DataSource:
            f(d.dataSources);
            return true;
        case ObjectType::Rfid:
            f(d.rfids);
            return true;
        default:
            return false;
    }
}

// Number of objects in the thirteen object lists (guide lines not counted).
inline int objectCount(const LabelDocument& d) {
    size_t n = 0;
    forEachObjectList(d, [&](const auto& list) { n += list.size(); });
    return static_cast<int>(n);
}

}  // namespace pelvanto
