/*
 * Creates a new object of a chosen kind from a drag rectangle on the design view. createNewObject
 * picks the document's list for the type code, and createOfKind turns the dragged corners into
 * label coordinates, names the object, sets its geometry and kind-specific fields, then applies
 * built-in defaults. The object is built inside the program's stored defaults for its kind
 * (defaultsFor), so those defaults are overwritten, and a copy is appended to the list. The
 * program's object list, current object index and the page's layer count are then updated, and
 * notifyObjectList is called last.
 */
#include "core/object_factory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/kind_names.h"
#include "core/program.h"
#include "core/translation.h"
#include "platform/numbers.h"

namespace pelvanto {

namespace {

// Width of a default barcode in drawing units: magnification 1.20 times the
// 37.29 mm of an EAN-13 symbol with its quiet zones.
double defaultBarcodeWidth(float zoom) { return 1.20 * zoom * 3729.0; }

// Barcode, paragraph and text objects all use this as their initial prompt.
std::string promptDefault() { return translateText(3, 34, "OthInfoPriInfWinLabTitle1", "请输入:"); }

// Tail defaults shared by every kind with output and input flags.
template <class T>
void resetTail(T& o) {
    o.outputFlag = true;
    o.inputFlag = false;
    o.description.clear();
    o.formula.clear();
}

// Fill fields are reset only for kinds that declare fillColour. The requires-expression drops the
// block for the others at compile time.
template <class T>
void resetShape(T& o) {
    o.lineStyle = LineStyle::Solid;
    o.lineWidth = 40;
    o.lineColour = 0;
    if constexpr (requires { o.fillColour; }) {
        o.fillColour = kNoColour;
        o.fillPattern = FillPattern::None;
        o.patternColour = 0;
    }
}

// Each overload runs after createOfKind has set the name, geometry and kind-specific fields, so it
// leaves those alone. Fields an overload does not set keep whatever the program's stored defaults
// held.
void applyBuiltInDefaults(BarcodeObject& o) {
    // symbology, data, showText ... wideNarrowRatio and narrowWidth are set
    // before the module width is computed.
    o.fontName = "Arial";
    o.fontReserved = 0;
    o.fontSize = 9;
    o.fontSizeText = "9";
    o.textAlignment = BarcodeTextAlignment::Spread;
    o.foregroundColour = 0;
    o.backgroundColour = kNoColour;
    o.dataType = BarcodeDataType::Static;
    o.serialStyle = SerialStyle::Decimal;
    o.incrementMode = IncrementMode::Increase;
    o.increment = 1;
    o.dataSourceNumber = 0;
    o.dataField = -1;
    o.reservedText.clear();
    o.promptText = promptDefault();
    o.maxLength = 0;
    o.showGrouped = false;
    o.groupSeparator.clear();
    o.groupRule.clear();
    resetTail(o);
    o.textAbove = false;
    o.formatRule = kDefaultBarcodeFormatRule;
}
void applyBuiltInDefaults(LineObject& o) {
    resetShape(o);
    resetTail(o);
}
void applyBuiltInDefaults(CurveObject& o) {
    resetShape(o);
    o.smoothness = 100;
    resetTail(o);
}
void applyBuiltInDefaults(CircleObject& o) {
    resetShape(o);
    resetTail(o);
}
void applyBuiltInDefaults(RectangleObject& o) {
    resetShape(o);
    o.cornerSize = 800;
    o.rounded = false;
    resetTail(o);
}
void applyBuiltInDefaults(DiamondObject& o) {
    resetShape(o);
    resetTail(o);
}
void applyBuiltInDefaults(PolygonObject& o) {
    resetShape(o);
    resetTail(o);
}
void applyBuiltInDefaults(FilledRectangleObject& o) {
    o.fillColour1 = 0;
    o.fillColour2 = kWhite;
    o.gradientDirection = GradientDirection::None;
    resetTail(o);
}
void applyBuiltInDefaults(ParagraphObject& o) {
    // content is filled by the in-place editor that creates the paragraph.
    o.fontName = "Arial";
    o.bold = o.italic = o.underline = o.strikeOut = false;
    o.alignment = ParagraphAlignment::Left;
    o.fontSize = 9;
    o.fontSizeText = "9";
    o.textColour = 0;
    o.backgroundColour = kNoColour;
    o.contentType = ParagraphContentType::Static;
    o.dataSourceNumber = 0;
    o.dataField = -1;
    o.reservedText.clear();
    o.showGrouped = false;
    o.groupSeparator.clear();
    o.groupRule.clear();
    o.promptText = promptDefault();
    o.maxLength = 0;
    o.reservedText2.clear();
    resetTail(o);
}
// This is the content every new text object starts with.
void applyBuiltInDefaults(TextObject& o) {
    // fontReserved is kept: it repeats the text selected or edited last.
    o.content = "10100000";
    o.fontName = "Arial";
    o.bold = o.italic = o.underline = o.strikeOut = false;
    o.fontSize = 9;
    o.fontSizeText = "9";
    o.rotation = 0;
    o.textColour = 0;
    o.backgroundColour = kNoColour;
    o.contentType = TextContentType::Static;
    o.serialStyle = SerialStyle::Decimal;
    o.incrementMode = IncrementMode::Increase;
    o.increment = 1;
    o.serialPrefix.clear();
    o.serialSuffix.clear();
    o.serialGrouped = false;
    o.serialGroupSeparator.clear();
    o.serialGroupRule.clear();
    o.dateStyle = 0;
    o.datePrefix.clear();
    o.dateSuffix.clear();
    o.dataSourceNumber = 0;
    o.dataField = -1;
    o.reservedText.clear();
    o.timeStyle = 0;
    o.timePrefix.clear();
    o.timeSuffix.clear();
    o.promptText = promptDefault();
    o.maxLength = 0;
    o.inputPrefix.clear();
    o.inputSuffix.clear();
    o.dataGrouped = false;
    o.dataGroupSeparator.clear();
    o.dataGroupRule.clear();
    o.variantGlyphs = false;
    o.reservedText2.clear();
    resetTail(o);
}
void applyBuiltInDefaults(PictureObject& o) {
    // pictureFile and pictureData: the caller loads the chosen file.
    o.transformReserved1 = o.transformReserved2 = o.transformReserved3 = o.transformReserved4 = 0;
    o.transformHistory.clear();
    o.transparent = false;
    o.transparentColour = kWhite;
    // The picture data type follows the current system setting, not a fixed default.
    o.pictureDataType = program().systemSettings.imageop;
    o.dataSourceNumber = 0;
    o.dataField = -1;
    o.fieldCaption.clear();
    resetTail(o);
}
// Data source objects have no output or input flags, so resetTail is not used here and description
// and formula are cleared directly.
void applyBuiltInDefaults(DataSourceObject& o) {
    o.kind = DataSourceKind::TextFile;
    o.connected = false;
    o.server.clear();
    o.database.clear();
    o.userName.clear();
    o.password.clear();
    o.port.clear();
    o.tableName.clear();
    o.fieldNames.clear();
    o.delimiterOption = 0;
    o.delimiterText.clear();
    o.firstRecord = 1;
    o.lastRecord = 1;
    o.reservedInt1 = 0;
    o.reservedInt2 = 0;
    o.description.clear();
    o.formula.clear();
}
void applyBuiltInDefaults(RfidObject& o) { resetTail(o); }

struct Box {
    double x1, y1, x2, y2;
};

// x1Ref to y2Ref are written back for barcodes, so the caller sees the widened drag.
template <class T>
void createOfKind(std::vector<T>& list, int32_t& x1Ref, int32_t& y1Ref, int32_t& x2Ref, int32_t& y2Ref,
                  int32_t hScroll, int32_t vScroll, float zoom) {
    Program& p = program();
    LabelDocument& doc = p.currentDocument;
    T& d = p.defaultsFor<T>();
    constexpr int32_t code = T::kTypeCode;

    const double barcodeWidth = defaultBarcodeWidth(zoom);
    // The dragged width is replaced by the fixed barcode width, measured from whichever corner the
    // drag started at. At zoom 1 the width is 1.2 × 3729 = 4474.8. A drag from x1=100 to x2=500
    // sets x2 to 4574. A drag from x1=500 to x2=100 sets x1 to 4574.
    if constexpr (code == ObjectType::Barcode) {
        if (x2Ref >= x1Ref)
            x2Ref = truncToInt32(x1Ref + barcodeWidth);
        else
            x1Ref = truncToInt32(x2Ref + barcodeWidth);
    }

    // The number is the list's length plus one. With two lines already in the list, the new one is
    // named with the kind name followed by "3".
    const std::string name = kindName(code) + std::to_string(list.size() + 1);
    // The new entry goes to the front of the program's object list, so count() below already
    // includes it.
    p.objectList.items.insert(p.objectList.items.begin(), ObjectListItem{name, code});

    d.name = name;
    d.description.clear();
    d.formula.clear();
    d.alias.clear();
    if constexpr (code == ObjectType::Barcode) d.formatRule = kDefaultBarcodeFormatRule;

    // The offset is the ruler's negative extent minus the scroll. labelX divides by 100 and by
    // zoom, then subtracts it. For example, rulerMinX -100, scroll 0, zoom 1 and v=5000 give 50 −
    // 100 = −50.
    const double offsetX = std::abs(static_cast<double>(doc.page.rulerMinX)) - hScroll;
    const double offsetY = std::abs(static_cast<double>(doc.page.rulerMinY)) - vScroll;
    auto labelX = [&](double v) { return static_cast<float>(v / 100.0 / zoom - offsetX); };
    auto labelY = [&](double v) { return static_cast<float>(v / 100.0 / zoom - offsetY); };
    const double minX = std::min(x1Ref, x2Ref), maxX = std::max(x1Ref, x2Ref);
    const double minY = std::min(y1Ref, y2Ref), maxY = std::max(y1Ref, y2Ref);
    // Lines and curves keep the drag direction so their ends stay where the mouse started and
    // stopped. Every other kind is normalised to its top-left and bottom-right corners.
    if constexpr (code == ObjectType::Line || code == ObjectType::Curve) {
        d.x1 = labelX(x1Ref);
        d.y1 = labelY(y1Ref);
        d.x2 = labelX(x2Ref);
        d.y2 = labelY(y2Ref);
    } else if constexpr (code == ObjectType::Barcode) {
        d.x1 = labelX(minX);
        d.y1 = labelY(minY);
        // minX already reflects the widened corners above, and the width is added again from minX,
        // so the stored box spans exactly one barcode width.
        d.x2 = labelX(minX + barcodeWidth);
        d.y2 = labelY(maxY);
    } else if constexpr (code == ObjectType::DataSource) {
        d.x1 = labelX(minX);
        d.y1 = labelY(minY);
        // A data source gets a fixed size scaled by zoom and ignores the dragged bottom-right
        // corner.
        d.x2 = labelX(minX + zoom * 840.0);
        d.y2 = labelY(minY + zoom * 880.0);
    } else {
        d.x1 = labelX(minX);
        d.y1 = labelY(minY);
        d.x2 = labelX(maxX);
        d.y2 = labelY(maxY);
    }
    // The absolute value is needed because lines and curves can have x2 < x1 or y2 < y1.
    d.width = std::abs(d.x2 - d.x1);
    d.height = std::abs(d.y2 - d.y1);

    // Curves and polygons start with one point, which is their first corner. A diamond takes the
    // midpoints of its box's sides: for (0,0)-(10,20), mx=5 and my=10 give (0,10), (5,20), (10,10)
    // and (5,0).
    if constexpr (code == ObjectType::Curve || code == ObjectType::Polygon) {
        d.points = {d.x1, d.y1};
    } else if constexpr (code == ObjectType::Diamond) {
        const float mx = d.x1 + (d.x2 - d.x1) / 2;
        const float my = d.y1 + (d.y2 - d.y1) / 2;
        d.points = {d.x1, my, mx, d.y2, d.x2, my, mx, d.y1};
    }

    // The object list already holds the new entry, so a first object gets sequence number and
    // layer 0.
    d.sequenceNumber = d.layer = p.objectList.count() - 1;

    if constexpr (code == ObjectType::Barcode) {
        d.symbology = Symbology::Ean13;
        d.barcodeData = "692034571862";
        d.showText = true;
        d.showQuietZoneMarks = false;
        d.magnification = "1.20";
        d.showStartStop = false;
        d.checkDigit = true;
        d.rotation = 0;
        d.wideNarrowRatio = "2.0";
        // A registered hook takes precedence; otherwise ean13ModuleWidth is used. The width and
        // height are scaled by 100 before the call, and the result is stored as text with two
        // decimals.
        const ModuleWidthFunction& moduleWidth = p.hooks.computeBarcodeModuleWidth
                                                     ? p.hooks.computeBarcodeModuleWidth
                                                     : ModuleWidthFunction(ean13ModuleWidth);
        const float mils = moduleWidth(d.symbology, d.barcodeData, d.checkDigit, d.rotation,
                                       d.wideNarrowRatio, d.width * 100.0f, d.height * 100.0f);
        d.narrowWidth = formatFixed(mils, 2);
    }

    // This runs after the geometry and barcode fields are set, so they are not touched again.
    applyBuiltInDefaults(d);

    // These flags are cleared after the defaults so they never carry over from an earlier object
    // stored in the defaults.
    d.locked = d.hidden = d.selected = false;
    if constexpr (requires { d.inputFlag; }) d.inputFlag = false;

    // A copy goes into the list. The defaults object keeps this object's name and geometry until
    // the next creation of its kind.
    list.push_back(d);
    // The index is the list's new length, so it is one-based: the first object of an empty list
    // gets index 1.
    p.currentObjectIndex = static_cast<int32_t>(list.size());
    doc.page.layerCount += 1;
    notifyObjectList();
}

}  // namespace

void createNewObject(int32_t typeCode, int32_t& x1Ref, int32_t& y1Ref, int32_t& x2Ref, int32_t& y2Ref,
                     int32_t horizontalScroll, int32_t verticalScroll, float zoom) {
    // A zoom that is zero, negative or NaN would break the divisions in labelX and labelY, so
    // nothing is created in that case.
    if (!(zoom > 0)) return;
    withObjectList(program().currentDocument, typeCode, [&](auto& list) {
        createOfKind(list, x1Ref, y1Ref, x2Ref, y2Ref, horizontalScroll, verticalScroll, zoom);
    });
}

// This works on a copy, so program().paragraphDefaults is left as it is. Only the fields
// applyBuiltInDefaults sets are replaced in the copy.
ParagraphObject newParagraphDefaults() {
    ParagraphObject d = program().paragraphDefaults;
    applyBuiltInDefaults(d);
    return d;
}

}  // namespace pelvanto
