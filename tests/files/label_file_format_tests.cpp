// The label file's value sequence: group lengths and types of every kind, and
// the exact content of a label without objects.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "files/label_file_writer.h"
#include "label_file_test_support.h"
#include "platform/codepage.h"

namespace pelvanto::test {
namespace {

// The group of each kind as the file stores it, type by type (i int, b bool,
// f float, t text, y byte set).
constexpr const char* kHead = "bbbttiiffffff";
constexpr const char* kTail = "bbbbbbbttttttf";

TEST(LabelFileFormat, EveryGroupHasItsLengthAndTypes) {
    struct Case {
        const char* kind;
        std::string signature;
        std::string expected;
        std::size_t length;
    };
    const std::string head = kHead, tail = kTail;
    const Case cases[] = {
        {"barcode", groupSignature<BarcodeObject>(),
         head + "itbbtbbtttiitiiiiiiiiiittibtt" + "bbbbbbbbttttttf", 57},
        {"line", groupSignature<LineObject>(), head + "iii" + tail, 30},
        {"curve", groupSignature<CurveObject>(), head + "iiii" + tail, 31},
        {"circle", groupSignature<CircleObject>(), head + "iiiiii" + tail, 33},
        {"rectangle", groupSignature<RectangleObject>(), head + "iiiiiiib" + tail, 35},
        {"diamond", groupSignature<DiamondObject>(), head + "iiiiii" + tail, 33},
        {"polygon", groupSignature<PolygonObject>(), head + "iiiiii" + tail, 33},
        {"filled rectangle", groupSignature<FilledRectangleObject>(), head + "iii" + tail, 30},
        {"paragraph", groupSignature<ParagraphObject>(), head + "ttibbbbiitiiiiitbtttit" + tail, 49},
        {"text", groupSignature<TextObject>(), head + "ttibbbbitiiiiiiittbttittiititttittttbttbt" + tail, 68},
        {"picture", groupSignature<PictureObject>(), head + "tyiiiitbiiiit" + tail, 40},
        {"data source", groupSignature<DataSourceObject>(), head + "ibtttttttitiiii" + "bbbbbttttttf", 40},
        {"rfid", groupSignature<RfidObject>(), head + tail, 27},
        {"guide line", groupSignature<GuideLine>(), "bbbttiiiffffffiiibbbbbttttttf", 29},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected.size(), c.length) << c.kind;
        EXPECT_EQ(c.signature, c.expected) << c.kind;
    }
}

// Builds the expected plain content value by value, as the platform's typed
// values are stored: int32 and float32 little-endian, bool as int32, text
// bytes and a NUL, byte set as uint32 length and bytes.
struct Stream {
    std::string bytes;
    void i(int32_t v) {
        uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k) bytes += static_cast<char>((u >> (8 * k)) & 0xff);
    }
    void b(bool v) { i(v ? 1 : 0); }
    void f(float v) {
        int32_t bits;
        std::memcpy(&bits, &v, 4);
        i(bits);
    }
    void t(const std::string& gbk) {
        bytes += gbk;
        bytes += '\0';
    }
    void y(const std::string& raw) {
        i(static_cast<int32_t>(raw.size()));
        bytes += raw;
    }
};

TEST_F(LabelFileTest, EmptyDocumentIsSignatureMarkerHeaderAndFourteenZeroCounts) {
    LabelDocument doc;
    Stream s;
    // The 84 header values in file order, each with a value of its own.
    int n = 0;
    auto I = [&](int32_t& field) {
        field = 100 + ++n;
        s.i(field);
    };
    auto B = [&](bool& field) {
        field = (++n % 2) == 1;
        s.b(field);
    };
    auto F = [&](float& field) {
        field = 0.5f + static_cast<float>(++n);
        s.f(field);
    };
    auto T = [&](std::string& field) {
        field = "v" + std::to_string(++n);
        s.t(field);
    };

    s.t("Kelvorn");
    s.y(utf8ToGb18030("□〓KelvornByqes〓□"));
    I(doc.currentType);
    LabelInfo& info = doc.info;
    info.workName = "新标签一二";  // 5 Chinese characters: 10 GBK bytes
    s.t(utf8ToGb18030(info.workName));
    ++n;
    T(info.filePath), T(info.description), B(info.showTipOnOpen), T(info.author), T(info.telephone),
        T(info.fax), T(info.postCode), T(info.address), T(info.email), T(info.homePage);
    s.t("");  // no label password
    ++n;
    PrintLayout& p = doc.printLayout;
    I(p.printerType), I(p.paperType), T(p.paperWidth), T(p.paperHeight), B(p.autoLayout), I(p.rows),
        B(p.printHeader), B(p.printPageNumbers), B(p.showPrinterDialog);
    PageHeaderSettings& h = p.header;
    I(h.position), I(h.alignment), F(h.verticalMargin), F(h.horizontalMargin), I(h.contentKind), T(h.text),
        T(h.fontName), I(h.fontSize), I(h.fontColour), B(h.italic), B(h.bold), B(h.strikeOut), B(h.underline),
        I(h.objectTypeCode), I(h.objectRef), T(h.labelFile);
    PageNumberSettings& pn = p.pageNumbers;
    I(pn.position), I(pn.alignment), I(pn.style), I(pn.startNumber), F(pn.margin), T(pn.prefix), T(pn.suffix),
        T(pn.fontName), I(pn.fontSize), I(pn.fontColour), B(pn.italic), B(pn.bold), B(pn.strikeOut),
        B(pn.underline), I(pn.range), I(pn.skipCount), B(pn.printDataMark), T(pn.markObjectName),
        T(pn.joiningSymbol), B(pn.showPageNumber), T(pn.reservedText);
    LabelPage& pg = doc.page;
    T(pg.labelWidth), T(pg.labelHeight), I(pg.shape), I(pg.cornerSize), I(pg.labelColour), I(pg.fillPattern),
        I(pg.patternColour), I(pg.designAreaX), I(pg.designAreaY), I(pg.rulerMinX), I(pg.rulerMinY),
        I(pg.layerCount), B(pg.showBackground), B(pg.reservedFlag1), B(pg.reservedFlag2), B(pg.reservedFlag3),
        B(pg.reservedFlag4), B(pg.reservedFlag5), T(pg.reservedText1), T(pg.reservedText2),
        T(pg.reservedText3), T(pg.reservedText4), T(pg.reservedText5), T(pg.reservedText6),
        F(pg.reservedValue);
    EXPECT_EQ(n, 84);
    for (int list = 0; list < 14; ++list) s.i(0);

    const std::string file = path("empty.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));
    const std::string content = plainContent(file);
    EXPECT_EQ(content.size(), s.bytes.size());
    EXPECT_TRUE(content == s.bytes);
    // The work name of 5 Chinese characters takes 10 bytes in the file.
    const std::size_t at = 8 + 4 + labelFileMarkerBytes().size() + 4;
    EXPECT_EQ(content.substr(at, 11), utf8ToGb18030("新标签一二") + '\0');
    EXPECT_EQ(content.substr(at, 10).size(), 10u);
}

}  // namespace
}  // namespace pelvanto::test
