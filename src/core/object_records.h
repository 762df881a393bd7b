#pragma once
// The thirteen object records and the guide-line record. Every record is a
// plain value: copying it copies every text and point list (picture bytes are
// shared immutable buffers, see byte_block.h), and == compares every field.
//
// Fields are declared in the order in which the label file stores them
// (label_file_format.h walks them), but for `name` and `alias`, declared
// after the outline (locked ... height, and a point list): the fields a walk
// over a long list reads of every object lie in the record's first 40 bytes,
// on one cache line or two. kFieldCount is the number of values of the
// record (a point list counts as one field; the label file writes it after
// the record's other values as a count and the floats).
//
// Every field starts zero, false or empty: that is how the program creates
// its documents and per-kind default records. The built-in defaults of a new
// object are given by the new-object factory (object_factory.h).
//
// Common head (first 13 values of every object record in the file): locked,
// hidden, selected, name, alias, sequenceNumber, layer, x1, y1, x2, y2,
// width, height. Curves and polygons write their points after `layer`,
// diamonds after `y2`; in memory the points follow `height`. Common tail
// (last 14): outputFlag, inputFlag, reservedFlag1-5, description, formula,
// tailText3-6, reservedValue; barcodes insert `textAbove` after inputFlag and
// call tailText3 `formatRule`; data sources have no output/input flag and
// call tailText3 `recordStep`.
//
// Positions and sizes are float millimetres in design coordinates; line
// widths and corner sizes int hundredths of a millimetre; angles degrees;
// font sizes points; colours 0x00BBGGRR (kNoColour = none).
#include <cstdint>
#include <string>
#include <vector>

#include "core/byte_block.h"
#include "core/object_types.h"

namespace pelvanto {

// x1, y1, x2, y2, ... in millimetres.
using PointList = std::vector<float>;

struct BarcodeObject {
    static constexpr int kFieldCount = 57;
    static constexpr int32_t kTypeCode = ObjectType::Barcode;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    int32_t symbology = 0;  // Symbology::Code
    std::string barcodeData;
    bool showText = false;
    bool showQuietZoneMarks = false;
    std::string magnification;  // number text, e.g. "1.20"
    bool showStartStop = false;
    bool checkDigit = false;
    std::string wideNarrowRatio;  // number text "2.0" ... "3.0"
    std::string narrowWidth;      // narrow module width in mils, number text
    std::string fontName;
    int32_t fontReserved = 0;
    int32_t fontSize = 0;
    std::string fontSizeText;
    int32_t textAlignment = 0;  // BarcodeTextAlignment::Code
    Colour foregroundColour = 0;
    Colour backgroundColour = 0;
    int32_t rotation = 0;       // 0, 90, 180, 270
    int32_t dataType = 0;       // BarcodeDataType::Code
    int32_t serialStyle = 0;    // SerialStyle::Code
    int32_t incrementMode = 0;  // IncrementMode::Code
    int32_t increment = 0;
    int32_t dataSourceNumber = 0;  // 1-based in the data-source list, 0 none
    int32_t dataField = 0;         // 0-based field index, -1 none
    std::string reservedText;
    std::string promptText;
    int32_t maxLength = 0;
    bool showGrouped = false;
    std::string groupSeparator;
    std::string groupRule;

    bool outputFlag = false;
    bool inputFlag = false;
    bool textAbove = false;  // human-readable text above the bars
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string formatRule;  // the packed data-format rule
    std::string tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const BarcodeObject&) const = default;
};

struct LineObject {
    static constexpr int kFieldCount = 30;
    static constexpr int32_t kTypeCode = ObjectType::Line;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // as dragged: the line runs from (x1,y1) to (x2,y2)
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;  // LineStyle::Code
    int32_t lineWidth = 0;  // 0.01 mm
    Colour lineColour = 0;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const LineObject&) const = default;
};

struct CurveObject {
    static constexpr int kFieldCount = 32;
    static constexpr int32_t kTypeCode = ObjectType::Curve;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // as dragged
    float width = 0, height = 0;
    PointList points;  // the points the smooth curve runs through
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;
    int32_t lineWidth = 0;
    Colour lineColour = 0;
    int32_t smoothness = 0;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const CurveObject&) const = default;
};

struct CircleObject {
    static constexpr int kFieldCount = 33;
    static constexpr int32_t kTypeCode = ObjectType::Circle;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;
    int32_t lineWidth = 0;
    Colour lineColour = 0;
    Colour fillColour = 0;
    int32_t fillPattern = 0;  // FillPattern: list index + 1
    Colour patternColour = 0;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const CircleObject&) const = default;
};

struct RectangleObject {
    static constexpr int kFieldCount = 35;
    static constexpr int32_t kTypeCode = ObjectType::Rectangle;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;
    int32_t lineWidth = 0;
    Colour lineColour = 0;
    Colour fillColour = 0;
    int32_t fillPattern = 0;
    Colour patternColour = 0;
    int32_t cornerSize = 0;  // 0.01 mm
    bool rounded = false;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const RectangleObject&) const = default;
};

struct DiamondObject {
    static constexpr int kFieldCount = 34;
    static constexpr int32_t kTypeCode = ObjectType::Diamond;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    PointList points;  // the four vertices
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;
    int32_t lineWidth = 0;
    Colour lineColour = 0;
    Colour fillColour = 0;
    int32_t fillPattern = 0;
    Colour patternColour = 0;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const DiamondObject&) const = default;
};

struct PolygonObject {
    static constexpr int kFieldCount = 34;
    static constexpr int32_t kTypeCode = ObjectType::Polygon;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    PointList points;  // the vertices in order
    std::string name;
    std::string alias;

    int32_t lineStyle = 0;
    int32_t lineWidth = 0;
    Colour lineColour = 0;
    Colour fillColour = 0;
    int32_t fillPattern = 0;
    Colour patternColour = 0;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const PolygonObject&) const = default;
};

struct FilledRectangleObject {
    static constexpr int kFieldCount = 30;
    static constexpr int32_t kTypeCode = ObjectType::FilledRectangle;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    Colour fillColour1 = 0;
    Colour fillColour2 = 0;         // second colour of a gradient
    int32_t gradientDirection = 0;  // GradientDirection::Code

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const FilledRectangleObject&) const = default;
};

struct ParagraphObject {
    static constexpr int kFieldCount = 49;
    static constexpr int32_t kTypeCode = ObjectType::Paragraph;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    std::string content;
    std::string fontName;
    int32_t fontReserved = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int32_t alignment = 0;  // ParagraphAlignment::Code
    int32_t fontSize = 0;
    std::string fontSizeText;
    Colour textColour = 0;
    Colour backgroundColour = 0;
    int32_t contentType = 0;  // ParagraphContentType::Code
    int32_t dataSourceNumber = 0;
    int32_t dataField = 0;
    std::string reservedText;  // the renderer shows it as the bound field's name
    bool showGrouped = false;
    std::string groupSeparator;
    std::string groupRule;
    std::string promptText;
    int32_t maxLength = 0;
    std::string reservedText2;  // the renderer reads it as a data-format rule

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;  // used when contentType is Formula
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const ParagraphObject&) const = default;
};

struct TextObject {
    static constexpr int kFieldCount = 68;
    static constexpr int32_t kTypeCode = ObjectType::Text;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    std::string content;
    std::string fontName;
    int32_t fontReserved = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int32_t fontSize = 0;
    std::string fontSizeText;
    int32_t rotation = 0;  // 0, 90, 180, 270
    Colour textColour = 0;
    Colour backgroundColour = 0;
    int32_t contentType = 0;  // TextContentType::Code
    int32_t serialStyle = 0;
    int32_t incrementMode = 0;
    int32_t increment = 0;
    std::string serialPrefix;
    std::string serialSuffix;
    bool serialGrouped = false;
    std::string serialGroupSeparator;
    std::string serialGroupRule;
    int32_t dateStyle = 0;  // date format code 0 ... 34
    std::string datePrefix;
    std::string dateSuffix;
    int32_t dataSourceNumber = 0;
    int32_t dataField = 0;
    std::string reservedText;  // the renderer shows it as the bound field's name
    int32_t timeStyle = 0;     // time format code 0 ... 7
    std::string timePrefix;
    std::string timeSuffix;
    std::string promptText;
    int32_t maxLength = 0;
    std::string inputPrefix;
    std::string inputSuffix;
    std::string reservedText3;
    std::string reservedText4;
    bool dataGrouped = false;
    std::string dataGroupSeparator;
    std::string dataGroupRule;
    bool variantGlyphs = false;
    std::string reservedText2;  // the renderer reads it as a data-format rule

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;  // used when contentType is Formula
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const TextObject&) const = default;
};

struct PictureObject {
    static constexpr int kFieldCount = 40;
    static constexpr int32_t kTypeCode = ObjectType::Picture;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    std::string pictureFile;
    ByteBlock pictureData;  // the whole picture file, embedded
    int32_t transformReserved1 = 0, transformReserved2 = 0, transformReserved3 = 0, transformReserved4 = 0;
    std::string transformHistory;  // PictureOperation codes joined by "/"
    bool transparent = false;
    Colour transparentColour = 0;
    int32_t pictureDataType = 0;  // PictureDataType::Code
    int32_t dataSourceNumber = 0;
    int32_t dataField = 0;
    std::string fieldCaption;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const PictureObject&) const = default;
};

struct DataSourceObject {
    static constexpr int kFieldCount = 40;
    static constexpr int32_t kTypeCode = ObjectType::DataSource;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    int32_t kind = 0;  // DataSourceKind::Code
    bool connected = false;
    std::string server;  // or the path of a file source
    std::string database;
    std::string userName;
    std::string password;
    std::string port;
    std::string tableName;
    std::string fieldNames;  // comma-separated
    int32_t delimiterOption = 0;
    std::string delimiterText;
    int32_t firstRecord = 0;
    int32_t lastRecord = 0;
    int32_t reservedInt1 = 0;
    int32_t reservedInt2 = 0;

    // The tail without output and input flags.
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string recordStep;  // step between records used, number text
    std::string tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const DataSourceObject&) const = default;
};

struct RfidObject {
    static constexpr int kFieldCount = 27;
    static constexpr int32_t kTypeCode = ObjectType::Rfid;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    int32_t sequenceNumber = 0;
    int32_t layer = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float width = 0, height = 0;
    std::string name;
    std::string alias;

    bool outputFlag = false;
    bool inputFlag = false;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string description;
    std::string formula;
    std::string tailText3, tailText4, tailText5, tailText6;
    float reservedValue = 0;

    bool operator==(const RfidObject&) const = default;
};

// One guide line dragged out of a ruler; drawn over every object.
struct GuideLine {
    static constexpr int kFieldCount = 29;
    static constexpr int32_t kTypeCode = ObjectType::GuideLine;

    bool locked = false;
    bool hidden = false;
    bool selected = false;
    std::string name;  // a guide line with an empty name is not drawn
    std::string alias;
    int32_t orientation = 0;  // GuideOrientation::Code
    int32_t reservedInt1 = 0, reservedInt2 = 0;
    float x = 0;  // label x of a vertical guide line, mm
    float y = 0;  // label y of a horizontal guide line, mm
    float reservedFloat1 = 0, reservedFloat2 = 0, reservedFloat3 = 0, reservedFloat4 = 0;
    int32_t reservedInt3 = 0, reservedInt4 = 0, reservedInt5 = 0;
    bool reservedFlag1 = false, reservedFlag2 = false, reservedFlag3 = false, reservedFlag4 = false,
         reservedFlag5 = false;
    std::string reservedText1, reservedText2, reservedText3, reservedText4, reservedText5, reservedText6;
    float reservedValue = 0;

    bool operator==(const GuideLine&) const = default;
};

// Kinds that hold a point list.
template <class T>
inline constexpr bool kHasPoints = requires(T t) {
    t.points;
};

}  // namespace pelvanto
