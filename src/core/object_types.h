#pragma once
// Type codes and the enumerations that the record fields take. Every field
// that holds one of these is a plain int32_t in its record (the label file
// stores the integer code, and a file may hold any value), so the codes are
// unscoped enums inside a namespace: they convert to int32_t without casts
// and are spelt with their namespace, e.g. ObjectType::Barcode.
#include <cstdint>

namespace pelvanto {

// The kind of an object, also the item number of the object list's entries.
// The thirteen object kinds are 10010000 + 10000 * k, k = 0 ... 12, in the
// order of the document's object lists.
namespace ObjectType {
enum Code : int32_t {
    LabelPage = 10000000,
    Barcode = 10010000,
    Line = 10020000,
    Curve = 10030000,
    Circle = 10040000,
    Rectangle = 10050000,
    Diamond = 10060000,
    Polygon = 10070000,
    FilledRectangle = 10080000,
    Paragraph = 10090000,
    Text = 10100000,
    Picture = 10110000,
    DataSource = 10120000,
    Rfid = 10130000,
    GuideLine = 50010000,
};
}  // namespace ObjectType

inline constexpr int kObjectKindCount = 13;

// True for the thirteen object kinds (not the page, not guide lines).
constexpr bool isObjectKindCode(int32_t code) {
    return code >= ObjectType::Barcode && code <= ObjectType::Rfid && code % 10000 == 0;
}
// Position 0 ... 12 of the kind's list among the thirteen object lists.
constexpr int objectKindIndex(int32_t code) { return (code - 10000000) / 10000 - 1; }
constexpr int32_t objectKindCode(int kindIndex) { return 10010000 + 10000 * kindIndex; }

// Symbology codes 0 ... 39 of the barcode field `symbology`; 40 ... 54 are
// reserved and draw nothing.
namespace Symbology {
enum Code : int32_t {
    AusPostStandard = 0,
    AusPostCustomer2 = 1,
    Codabar = 2,
    Code39 = 3,
    Code39Extended = 4,
    Code93 = 5,
    Code93Extended = 6,
    Code128A = 7,
    Code128B = 8,
    Code128C = 9,
    MsiPlessey = 10,
    PostNet = 11,
    Ean13 = 12,
    Ean8 = 13,
    EanUcc128A = 14,
    EanUcc128B = 15,
    EanUcc128C = 16,
    Industrial2of5 = 17,
    Interleaved2of5 = 18,
    Code11 = 19,
    Kix4State = 20,
    Matrix2of5 = 21,
    AusPostCustomer3 = 22,
    AusPostReplyPaid = 23,
    DrugSupervisionCode = 24,
    Pzn = 25,
    Sscc18 = 26,
    RoyalMail4State = 27,
    Opc = 28,
    Itf14 = 29,
    UpcA = 30,
    UpcE = 31,
    UpcE0 = 32,
    UpcE1 = 33,
    UpcSupp2 = 34,
    UpcSupp5 = 35,
    EanUcc14 = 36,
    SwissPostParcel = 37,
    Singapore4State = 38,
    Planet = 39,
};
}  // namespace Symbology

// `LabelPage.shape`.
namespace LabelShape {
enum Code : int32_t { Rectangle = 0, Ellipse = 1, Diamond = 2, RoundedRectangle = 3 };
}

// `PrintLayout.printerType`.
namespace PrinterType {
enum Code : int32_t { Ordinary = 0, LabelPrinter = 1 };
}

// `PrintLayout.paperType`: index in the paper-size list.
namespace PaperType {
enum Code : int32_t {
    Letter = 0,
    Tabloid = 1,
    Ledger = 2,
    Legal = 3,
    A3 = 4,
    A4 = 5,
    A5 = 6,
    B4Jis = 7,
    B5Jis = 8,
    B4Iso = 9,
    Folio = 10,
    Quarto = 11,
    Envelope = 12,
    UsStdFanfold = 13,
    GermanStdFanfold = 14,
    JapanesePostcard = 15,
    Custom = 16,
};
}

// `PageHeaderSettings.position`: 0 is the page top. (The page number's
// `position` runs the other way: 0 is the page bottom.)
namespace HeaderPosition {
enum Code : int32_t { Top = 0, Bottom = 1 };
}
namespace HeaderAlignment {
enum Code : int32_t { Left = 0, Centre = 1, Right = 2, Custom = 3 };
}
namespace HeaderContent {
enum Code : int32_t { Text = 0, LabelObject = 1, LabelFile = 2 };
}
// `PageNumberSettings.position`.
namespace PageNumberPosition {
enum Code : int32_t { Bottom = 0, Top = 1 };
}
namespace PageNumberAlignment {
enum Code : int32_t { Left = 0, Centre = 1, Right = 2 };
}
// "1, 2, 3", "- 1 -", "一, 二, 三", "壹, 贰, 叁", "a, b, c", "A, B, C".
namespace PageNumberStyle {
enum Code : int32_t {
    Arabic = 0,
    Dashed = 1,
    ChineseNumerals = 2,
    ChineseCapitals = 3,
    LowerLetters = 4,
    UpperLetters = 5
};
}
namespace PageNumberRange {
enum Code : int32_t { All = 0, EvenOnly = 1, OddOnly = 2, SkipPages = 3 };
}

// Content kinds.
namespace BarcodeDataType {
enum Code : int32_t { Static = 0, Serial = 1, DataSource = 2, TypedInput = 3, Formula = 4 };
}
namespace TextContentType {
enum Code : int32_t {
    Static = 0,
    Serial = 1,
    Date = 2,
    DataSource = 3,
    Time = 4,
    TypedInput = 5,
    Formula = 6
};
}
namespace ParagraphContentType {
enum Code : int32_t { Static = 0, DataSource = 1, TypedInput = 2, Formula = 3 };
}
namespace PictureDataType {
enum Code : int32_t { Embedded = 0, LinkedFile = 1, Database = 2 };
}
// Codes in a picture's `transformHistory`, joined by "/".
namespace PictureOperation {
enum Code : int32_t {
    MirrorHorizontal = 1,
    MirrorVertical = 2,
    RotateClockwise = 3,
    RotateAnticlockwise = 4
};
}
namespace SerialStyle {
enum Code : int32_t { Decimal = 0, Hexadecimal = 1, Letters = 2, Base36 = 3 };
}
namespace IncrementMode {
enum Code : int32_t { Increase = 0, Decrease = 1 };
}
// `DataSourceObject.kind`: the list index + 1.
namespace DataSourceKind {
enum Code : int32_t {
    TextFile = 1,
    MySql = 2,
    Excel = 3,
    DBase = 4,
    Access = 5,
    Edb = 6,
    Db2 = 7,
    Oracle = 8,
    SqlServer = 9,
    Custom = 10,
    Sqlite = 11,
    PostgreSql = 12,
};
}

// Drawing enumerations.
namespace LineStyle {
enum Code : int32_t { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, InsideSolid = 5 };
}
// `fillPattern` holds the list index + 1: 1 is "no pattern", 2 ... 55 the
// 54 hatch and dot patterns of the list.
namespace FillPattern {
enum Code : int32_t { None = 1 };
inline constexpr int32_t kCount = 55;
}  // namespace FillPattern
namespace GradientDirection {
enum Code : int32_t {
    None = 0,
    TopToBottom = 1,
    LeftToRight = 2,
    TopLeftToBottomRight = 3,
    TopRightToBottomLeft = 4,
    BottomToTop = 5,
    RightToLeft = 6,
    BottomRightToTopLeft = 7,
    BottomLeftToTopRight = 8,
};
}
namespace BarcodeTextAlignment {
enum Code : int32_t { Left = 0, Right = 1, Centre = 2, Spread = 3 };
}
namespace ParagraphAlignment {
enum Code : int32_t { Left = 0, Centre = 1, Right = 2 };
}
// `GuideLine.orientation`.
namespace GuideOrientation {
enum Code : int32_t { Horizontal = 0, Vertical = 1 };
}

// Colours are int32 in the byte order 0x00BBGGRR; this value means "no
// colour": nothing is filled, the background stays transparent.
using Colour = int32_t;
inline constexpr Colour kNoColour = static_cast<int32_t>(0xff000000u);
inline constexpr Colour kWhite = 0xffffff;

}  // namespace pelvanto
