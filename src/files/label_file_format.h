#pragma once
// The label file format: the one walk of the value sequence that the reader
// and the writer share.
//
// A label file is the enciphered typed-value file of platform (strength 7,
// the label file password). Inside it: the signature text "Kelvorn", the
// marker byte set, the 84 header values, then for each of the fourteen object
// lists a count and that many object groups; a curve, diamond or polygon group
// is followed by its point list (a count of floats, then the floats). The file
// holds no names, lengths or version: the order and type of every value are
// the whole format, so both directions walk the records through the templates
// below and can never disagree.
//
// A walker `V` is called as `v(field)` for every scalar field in file order
// (int32_t, bool, float, std::string, the picture bytes), and through these
// hooks for the structure:
//   v.signature()           the signature text and the marker; false stops
//   v.labelPassword(text)   the label password field of the header
//   v.headerDone(document)  after the 84 header values; false stops
//   v.beginGroup()          before the header and before each object group
//   v.endGroup()            after it; false (a value failed) stops
//   v.count(list)           the object count of a list; false stops
//   v.points(list)          a point list with its count; false stops
// A walker keeps a failure flag of its own and ignores the values that come
// after a failure within a group.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/records.h"

namespace pelvanto {

// The label file constants. The texts are UTF-8 here and GBK bytes in files.
inline constexpr std::string_view kLabelFileSignature = "Kelvorn";
inline constexpr std::string_view kLabelFileMarker = "□〓KelvornByqes〓□";
inline constexpr int kLabelFileStrength = 7;

// The marker as the file stores it: its GBK bytes without a terminating zero.
const std::string& labelFileMarkerBytes();

// Texts are UTF-8 in memory and GBK (written as GB18030) in label files.
std::string labelFileText(std::string_view utf8);
std::string textFromLabelFile(std::string_view bytes);

// The label file password: a setting whose default is the password label
// files have always been written with.
std::string labelFilePassword();

// ---- header --------------------------------------------------------------

template <class V, class Info>
void walkLabelInfo(V& v, Info& info) {
    v(info.workName);
    v(info.filePath);
    v(info.description);
    v(info.showTipOnOpen);
    v(info.author);
    v(info.telephone);
    v(info.fax);
    v(info.postCode);
    v(info.address);
    v(info.email);
    v(info.homePage);
    v.labelPassword(info.labelPassword);
}

template <class V, class Layout>
void walkPrintLayout(V& v, Layout& p) {
    v(p.printerType);
    v(p.paperType);
    v(p.paperWidth);
    v(p.paperHeight);
    v(p.autoLayout);
    v(p.rows);
    v(p.printHeader);
    v(p.printPageNumbers);
    v(p.showPrinterDialog);
}

template <class V, class Header>
void walkPageHeader(V& v, Header& h) {
    v(h.position);
    v(h.alignment);
    v(h.verticalMargin);
    v(h.horizontalMargin);
    v(h.contentKind);
    v(h.text);
    v(h.fontName);
    v(h.fontSize);
    v(h.fontColour);
    v(h.italic);
    v(h.bold);
    v(h.strikeOut);
    v(h.underline);
    v(h.objectTypeCode);
    v(h.objectRef);
    v(h.labelFile);
}

template <class V, class Numbers>
void walkPageNumbers(V& v, Numbers& n) {
    v(n.position);
    v(n.alignment);
    v(n.style);
    v(n.startNumber);
    v(n.margin);
    v(n.prefix);
    v(n.suffix);
    v(n.fontName);
    v(n.fontSize);
    v(n.fontColour);
    v(n.italic);
    v(n.bold);
    v(n.strikeOut);
    v(n.underline);
    v(n.range);
    v(n.skipCount);
    v(n.printDataMark);
    v(n.markObjectName);
    v(n.joiningSymbol);
    v(n.showPageNumber);
    v(n.reservedText);
}

template <class V, class Page>
void walkLabelPage(V& v, Page& p) {
    v(p.labelWidth);
    v(p.labelHeight);
    v(p.shape);
    v(p.cornerSize);
    v(p.labelColour);
    v(p.fillPattern);
    v(p.patternColour);
    v(p.designAreaX);
    v(p.designAreaY);
    v(p.rulerMinX);
    v(p.rulerMinY);
    v(p.layerCount);
    v(p.showBackground);
    v(p.reservedFlag1);
    v(p.reservedFlag2);
    v(p.reservedFlag3);
    v(p.reservedFlag4);
    v(p.reservedFlag5);
    v(p.reservedText1);
    v(p.reservedText2);
    v(p.reservedText3);
    v(p.reservedText4);
    v(p.reservedText5);
    v(p.reservedText6);
    v(p.reservedValue);
}

// ---- object groups ---------------------------------------------------------

// The thirteen head values; a curve, polygon or diamond leaves its point list
// out (it follows the group).
template <class V, class O>
void walkObjectHead(V& v, O& o) {
    v(o.locked);
    v(o.hidden);
    v(o.selected);
    v(o.name);
    v(o.alias);
    v(o.sequenceNumber);
    v(o.layer);
    v(o.x1);
    v(o.y1);
    v(o.x2);
    v(o.y2);
    v(o.width);
    v(o.height);
}

// The tail of every kind but the barcode (which has textAbove third) and the
// data source (which has no output and input flags).
template <class V, class O>
void walkObjectTail(V& v, O& o) {
    v(o.outputFlag);
    v(o.inputFlag);
    v(o.reservedFlag1);
    v(o.reservedFlag2);
    v(o.reservedFlag3);
    v(o.reservedFlag4);
    v(o.reservedFlag5);
    v(o.description);
    v(o.formula);
    v(o.tailText3);
    v(o.tailText4);
    v(o.tailText5);
    v(o.tailText6);
    v(o.reservedValue);
}

template <class V, class O>
void walkLineStyle(V& v, O& o) {
    v(o.lineStyle);
    v(o.lineWidth);
    v(o.lineColour);
}

template <class V, class O>
void walkShapeFill(V& v, O& o) {
    walkLineStyle(v, o);
    v(o.fillColour);
    v(o.fillPattern);
    v(o.patternColour);
}

template <class V, class O>
void walkGroup(V& v, O& o, const BarcodeObject*) {
    walkObjectHead(v, o);
    v(o.symbology);
    v(o.barcodeData);
    v(o.showText);
    v(o.showQuietZoneMarks);
    v(o.magnification);
    v(o.showStartStop);
    v(o.checkDigit);
    v(o.wideNarrowRatio);
    v(o.narrowWidth);
    v(o.fontName);
    v(o.fontReserved);
    v(o.fontSize);
    v(o.fontSizeText);
    v(o.textAlignment);
    v(o.foregroundColour);
    v(o.backgroundColour);
    v(o.rotation);
    v(o.dataType);
    v(o.serialStyle);
    v(o.incrementMode);
    v(o.increment);
    v(o.dataSourceNumber);
    v(o.dataField);
    v(o.reservedText);
    v(o.promptText);
    v(o.maxLength);
    v(o.showGrouped);
    v(o.groupSeparator);
    v(o.groupRule);
    // The barcode's tail: 15 values, textAbove third, the packed format rule
    // in the place of the third tail text.
    v(o.outputFlag);
    v(o.inputFlag);
    v(o.textAbove);
    v(o.reservedFlag1);
    v(o.reservedFlag2);
    v(o.reservedFlag3);
    v(o.reservedFlag4);
    v(o.reservedFlag5);
    v(o.description);
    v(o.formula);
    v(o.formatRule);
    v(o.tailText4);
    v(o.tailText5);
    v(o.tailText6);
    v(o.reservedValue);
}

template <class V, class O>
void walkGroup(V& v, O& o, const LineObject*) {
    walkObjectHead(v, o);
    walkLineStyle(v, o);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const CurveObject*) {
    walkObjectHead(v, o);
    walkLineStyle(v, o);
    v(o.smoothness);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const CircleObject*) {
    walkObjectHead(v, o);
    walkShapeFill(v, o);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const RectangleObject*) {
    walkObjectHead(v, o);
    walkShapeFill(v, o);
    v(o.cornerSize);
    v(o.rounded);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const DiamondObject*) {
    walkObjectHead(v, o);
    walkShapeFill(v, o);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const PolygonObject*) {
    walkObjectHead(v, o);
    walkShapeFill(v, o);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const FilledRectangleObject*) {
    walkObjectHead(v, o);
    v(o.fillColour1);
    v(o.fillColour2);
    v(o.gradientDirection);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const ParagraphObject*) {
    walkObjectHead(v, o);
    v(o.content);
    v(o.fontName);
    v(o.fontReserved);
    v(o.bold);
    v(o.italic);
    v(o.underline);
    v(o.strikeOut);
    v(o.alignment);
    v(o.fontSize);
    v(o.fontSizeText);
    v(o.textColour);
    v(o.backgroundColour);
    v(o.contentType);
    v(o.dataSourceNumber);
    v(o.dataField);
    v(o.reservedText);
    v(o.showGrouped);
    v(o.groupSeparator);
    v(o.groupRule);
    v(o.promptText);
    v(o.maxLength);
    v(o.reservedText2);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const TextObject*) {
    walkObjectHead(v, o);
    v(o.content);
    v(o.fontName);
    v(o.fontReserved);
    v(o.bold);
    v(o.italic);
    v(o.underline);
    v(o.strikeOut);
    v(o.fontSize);
    v(o.fontSizeText);
    v(o.rotation);
    v(o.textColour);
    v(o.backgroundColour);
    v(o.contentType);
    v(o.serialStyle);
    v(o.incrementMode);
    v(o.increment);
    v(o.serialPrefix);
    v(o.serialSuffix);
    v(o.serialGrouped);
    v(o.serialGroupSeparator);
    v(o.serialGroupRule);
    v(o.dateStyle);
    v(o.datePrefix);
    v(o.dateSuffix);
    v(o.dataSourceNumber);
    v(o.dataField);
    v(o.reservedText);
    v(o.timeStyle);
    v(o.timePrefix);
    v(o.timeSuffix);
    v(o.promptText);
    v(o.maxLength);
    v(o.inputPrefix);
    v(o.inputSuffix);
    v(o.reservedText3);
    v(o.reservedText4);
    v(o.dataGrouped);
    v(o.dataGroupSeparator);
    v(o.dataGroupRule);
    v(o.variantGlyphs);
    v(o.reservedText2);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const PictureObject*) {
    walkObjectHead(v, o);
    v(o.pictureFile);
    v(o.pictureData);
    v(o.transformReserved1);
    v(o.transformReserved2);
    v(o.transformReserved3);
    v(o.transformReserved4);
    v(o.transformHistory);
    v(o.transparent);
    v(o.transparentColour);
    v(o.pictureDataType);
    v(o.dataSourceNumber);
    v(o.dataField);
    v(o.fieldCaption);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& o, const DataSourceObject*) {
    walkObjectHead(v, o);
    v(o.kind);
    v(o.connected);
    v(o.server);
    v(o.database);
    v(o.userName);
    v(o.password);
    v(o.port);
    v(o.tableName);
    v(o.fieldNames);
    v(o.delimiterOption);
    v(o.delimiterText);
    v(o.firstRecord);
    v(o.lastRecord);
    v(o.reservedInt1);
    v(o.reservedInt2);
    // The data source's tail: no output and input flags, the record step in
    // the place of the third tail text.
    v(o.reservedFlag1);
    v(o.reservedFlag2);
    v(o.reservedFlag3);
    v(o.reservedFlag4);
    v(o.reservedFlag5);
    v(o.description);
    v(o.formula);
    v(o.recordStep);
    v(o.tailText4);
    v(o.tailText5);
    v(o.tailText6);
    v(o.reservedValue);
}

template <class V, class O>
void walkGroup(V& v, O& o, const RfidObject*) {
    walkObjectHead(v, o);
    walkObjectTail(v, o);
}

template <class V, class O>
void walkGroup(V& v, O& g, const GuideLine*) {
    v(g.locked);
    v(g.hidden);
    v(g.selected);
    v(g.name);
    v(g.alias);
    v(g.orientation);
    v(g.reservedInt1);
    v(g.reservedInt2);
    v(g.x);
    v(g.y);
    v(g.reservedFloat1);
    v(g.reservedFloat2);
    v(g.reservedFloat3);
    v(g.reservedFloat4);
    v(g.reservedInt3);
    v(g.reservedInt4);
    v(g.reservedInt5);
    v(g.reservedFlag1);
    v(g.reservedFlag2);
    v(g.reservedFlag3);
    v(g.reservedFlag4);
    v(g.reservedFlag5);
    v(g.reservedText1);
    v(g.reservedText2);
    v(g.reservedText3);
    v(g.reservedText4);
    v(g.reservedText5);
    v(g.reservedText6);
    v(g.reservedValue);
}

// The group of one object of any kind, dispatched on the record type.
template <class V, class O>
void walkObjectGroup(V& v, O& o) {
    using Plain = std::remove_const_t<O>;
    walkGroup(v, o, static_cast<const Plain*>(nullptr));
}

// One object list: its count, then each group; a curve, diamond or polygon
// group is followed at once by its point list.
template <class V, class List>
bool walkObjectList(V& v, List& list) {
    using Object = std::remove_const_t<typename std::remove_reference_t<List>::value_type>;
    if (!v.count(list)) return false;
    for (auto& object : list) {
        v.beginGroup();
        walkObjectGroup(v, object);
        if (!v.endGroup()) return false;
        if constexpr (kHasPoints<Object>) {
            if (!v.points(object.points)) return false;
        }
    }
    return true;
}

// The whole file, from the signature to the guide-line list.
template <class V, class Document>
bool walkLabelDocument(V& v, Document& doc) {
    if (!v.signature()) return false;
    v.beginGroup();
    v(doc.currentType);
    walkLabelInfo(v, doc.info);
    walkPrintLayout(v, doc.printLayout);
    walkPageHeader(v, doc.printLayout.header);
    walkPageNumbers(v, doc.printLayout.pageNumbers);
    walkLabelPage(v, doc.page);
    if (!v.endGroup()) return false;
    if (!v.headerDone(doc)) return false;
    return walkObjectList(v, doc.barcodes) && walkObjectList(v, doc.lines) && walkObjectList(v, doc.curves) &&
           walkObjectList(v, doc.circles) && walkObjectList(v, doc.rectangles) &&
           walkObjectList(v, doc.diamonds) && walkObjectList(v, doc.polygons) &&
           walkObjectList(v, doc.filledRectangles) && walkObjectList(v, doc.paragraphs) &&
           walkObjectList(v, doc.texts) && walkObjectList(v, doc.pictures) &&
           walkObjectList(v, doc.dataSources) && walkObjectList(v, doc.rfids) &&
           walkObjectList(v, doc.guideLines);
}

}  // namespace pelvanto
