// A label drawn with its data for label n: serial, data-source and formula
// values, the barcode read back by zxing-cpp, layers, output flags, the
// outline, and an object whose data source was deleted.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "core/program.h"
#include "data/data_drawing.h"
#include "data/label_renderer.h"
#include "data/source_connection.h"
#include "data_test_support.h"
#include "support/barcode_reading.h"
#include "surface/painter_surface.h"
#include "surface/recording_surface.h"

namespace pelvanto {
namespace {

// The format rule every barcode made by code39 carries; the drawing tests only check what the
// symbol decodes to.
constexpr const char* kFormatRule =
    "\xE2\x98\x85"
    "1"
    "\xE2\x98\x86"
    "\xE2\x98\x85"
    "1"
    "\xE2\x96\xA1"
    "0"
    "\xE2\x99\x80"
    "\xE2\x99\x82"
    "0";

// Builds a Code 39 barcode object that is shown with its text, is on layer 1, has output turned on
// and has no data field (-1). Callers then set its data type and binding.
BarcodeObject code39(float x, float y) {
    BarcodeObject o;
    o.symbology = 3;  // Code 39
    o.showText = true;
    o.magnification = "1.00";
    o.wideNarrowRatio = "3.0";
    o.fontName = "Arial";
    o.fontSize = 9;
    o.textAlignment = 3;
    o.backgroundColour = kNoColour;
    o.x1 = x;
    o.y1 = y;
    // The box is 70 wide and 18 high from (x, y), so the fixture's barcode at (8, 30) spans 8..78
    // by 30..48 on the 90×60 label.
    o.x2 = x + 70;
    o.y2 = y + 18;
    // A field of -1 leaves the object unbound. ContentOfEachKind shows that a data-source barcode
    // left at -1 yields an empty value, not its sample data.
    o.dataField = -1;
    o.formatRule = kFormatRule;
    o.outputFlag = true;
    o.layer = 1;
    return o;
}

// Builds a 55-wide, 6-high text box from x=5 to x=60 starting at y. The content type picks the
// kind: the fixture uses 1 for a serial, 3 for a data-source field and 6 for a formula. Increment
// 1 advances a serial by one per label.
TextObject textAt(float y, int contentType) {
    TextObject t;
    t.fontName = "Arial";
    t.fontSize = 10;
    t.textColour = 0;
    t.backgroundColour = kNoColour;
    t.contentType = contentType;
    t.x1 = 5;
    t.y1 = y;
    t.x2 = 60;
    t.y2 = y + 6;
    t.dataField = -1;
    t.outputFlag = true;
    t.layer = 1;
    t.increment = 1;
    return t;
}

// Resets the program and writes a three-record comma-separated items.txt. It then builds a 90×60
// label with three layers, one data source over that file, a barcode bound to field 0, and three
// texts: a serial, field 1 of the source, and a formula.
struct LabelFixture {
    test::ScratchFolder folder;
    LabelDocument doc;
    LabelFixture() {
        // Every test that builds the fixture starts from the program's reset state.
        resetProgram();
        folder.write("items.txt", "P-001,苹果,3\nP-002,梨,4\nP-003,桃,5\n");
        // The label file sits in the same scratch folder as items.txt, which the data source names
        // without a folder.
        doc.info.filePath = folder.write("label.kvx", "");
        doc.page.labelWidth = "90";
        doc.page.labelHeight = "60";
        doc.page.layerCount = 3;
        DataSourceObject s = test::textSource("items.txt", 3, ",");
        // Last record 3 covers all three lines of items.txt, so labels 1 to 3 each have a record.
        s.lastRecord = 3;
        doc.dataSources.push_back(s);

        BarcodeObject b = code39(8, 30);
        // Data type 2 on source 1, field 0 makes label n encode the first column of record n:
        // P-001 for label 1, P-003 for label 3.
        b.dataType = 2;
        b.dataSourceNumber = 1;
        b.dataField = 0;
        b.reservedText = "字段1";
        doc.barcodes.push_back(b);

        // The serial starts at "0001" with prefix "No." and step 1, so label 2 draws "No.0002".
        TextObject serial = textAt(2, 1);
        serial.content = "0001";
        serial.serialPrefix = "No.";
        doc.texts.push_back(serial);
        TextObject name = textAt(10, 3);
        name.dataSourceNumber = 1;
        name.dataField = 1;
        name.reservedText = "字段2";
        // The sample content "fixed" must stay in the document and must not be drawn in place of
        // the source's value.
        name.content = "fixed";
        doc.texts.push_back(name);
        TextObject total = textAt(18, 6);
        // For label 2, field 3 is 4 and the drawn value is 400, the 4 × 100 checked below.
        total.formula = "字段3|1@++||+||100@+*";
        doc.texts.push_back(total);
    }
};

// Everything written on the surface, in order (text is written a character
// or a line at a time).
std::string drawnTexts(const RecordingSurface& s) {
    // Concatenates the text of every drawText and writeText call in recording order, so substring
    // checks see whole values.
    std::string out;
    for (const SurfaceCall& c : s.calls())
        if (c.op == "drawText" || c.op == "writeText") out += c.text;
    return out;
}

bool drew(const std::string& texts, const std::string& t) { return texts.find(t) != std::string::npos; }

// Reads the rendered image as Code 39 only, returning the decoded text.
std::string decode(const QImage& image) { return test::barcodeText(image, ZXing::BarcodeFormat::Code39); }

TEST(LabelDrawing, LabelTwoShowsItsRecordSerialAndFormula) {
    LabelFixture f;
    SourceConnection c;
    RecordingSurface rec;
    // Draws layers 1 through 3 of label 2 onto the recording surface at scale 1.0.
    drawLabelObjectsWithData(1, 3, rec, f.doc, 0, 0, 1.0f, 0, 0, 2, c);
    const auto texts = drawnTexts(rec);
    EXPECT_TRUE(drew(texts, "No.0002")) << texts;
    EXPECT_TRUE(drew(texts, "梨"));
    EXPECT_TRUE(drew(texts, "400"));           // 4 × 100, left to right
    EXPECT_EQ(f.doc.texts[2].content, "400");  // the formula's value stays in the document
    // Unlike the formula, the data-source text leaves its sample content in the document
    // untouched.
    EXPECT_EQ(f.doc.texts[1].content, "fixed");

    const double dpi = 300;
    // 90 mm / 25.4 × 300 dpi gives 1062 pixels wide, and 60 mm gives 708 high, after truncation.
    PainterSurface board(static_cast<int>(90 / 25.4 * dpi), static_cast<int>(60 / 25.4 * dpi), dpi, dpi);
    drawLabelOutline(board, 0, 0, 90, 60, 1.0f, 90, 60, 0, true, 0xffffff, 0xffffff, 1, 0xffffff, 0, 0, 0,
                     false, 0, true, 0, true, true, false, false);
    for (int n : {1, 3}) {
        // Clearing between labels leaves only this label's symbol for the decoder.
        board.clear();
        drawLabelObjectsWithData(1, 3, board, f.doc, 0, 0, 1.0f, 0, 0, n, c);
        EXPECT_EQ(decode(board.image()), n == 1 ? "P-001" : "P-003") << "label " << n;
    }
}

TEST(LabelDrawing, LayersOutputFlagsAndDeletedSources) {
    LabelFixture f;
    // With layers 1–2 drawn below, moving the serial to layer 3 takes it out of the drawing.
    f.doc.texts[0].layer = 3;
    f.doc.texts[1].outputFlag = false;
    SourceConnection c;
    RecordingSurface rec;
    drawLabelObjectsWithData(1, 2, rec, f.doc, 0, 0, 1.0f, 0, 0, 1, c);
    auto texts = drawnTexts(rec);
    EXPECT_FALSE(drew(texts, "No.0001"));  // layer 3 is not drawn
    EXPECT_FALSE(drew(texts, "苹果"));     // output flag 0

    // Bound to source 2, which the label no longer has: no value, and not the
    // record of the source an earlier object used.
    LabelFixture g;
    // The label has only source 1, so source 2 resolves to nothing. The text must then draw
    // neither the record's name nor its sample "fixed".
    g.doc.texts[1].dataSourceNumber = 2;
    RecordingSurface rec2;
    drawLabelObjectsWithData(1, 3, rec2, g.doc, 0, 0, 1.0f, 0, 0, 1, c);
    texts = drawnTexts(rec2);
    EXPECT_FALSE(drew(texts, "苹果"));
    EXPECT_FALSE(drew(texts, "fixed"));
}

TEST(LabelDrawing, ContentOfEachKind) {
    LabelFixture f;
    SourceConnection c;
    const DataSourceObject& s = f.doc.dataSources[0];
    const std::string folder = f.folder.path();
    BarcodeObject serial = code39(0, 0);
    serial.dataType = 1;
    serial.barcodeData = "0001";
    // Starting from "0001" with step 2, label 3 is 1 + 2 × (3 − 1) = 5, kept at four digits:
    // "0005".
    serial.increment = 2;
    EXPECT_EQ(barcodeContentForLabel(folder, serial, s, c, 3), "0005");
    // Mode 1 counts down: from "0010", label 3 is 10 − 2 × 2 = 6, giving "0006", and label 1 is
    // the start value itself.
    serial.incrementMode = 1;
    serial.barcodeData = "0010";
    EXPECT_EQ(barcodeContentForLabel(folder, serial, s, c, 3), "0006");
    EXPECT_EQ(barcodeContentForLabel(folder, serial, s, c, 1), "0010");
    BarcodeObject unbound = code39(0, 0);
    unbound.dataType = 2;
    unbound.dataSourceNumber = 1;
    unbound.barcodeData = "KEEP";
    EXPECT_EQ(barcodeContentForLabel(folder, unbound, s, c, 1), "");  // field index −1: never the sample

    ParagraphObject p;
    p.contentType = 1;
    p.dataSourceNumber = 1;
    p.dataField = 0;
    p.reservedText = "字段1";
    p.showGrouped = true;
    // Rule "1,1" cuts one character, then one more, then the rest, so record 2's "P-002" becomes
    // "P/-/002" with "/" between the groups.
    p.groupRule = "1,1";
    p.groupSeparator = "/";
    EXPECT_EQ(paragraphContentForLabel(folder, p, s, c, 2), "P/-/002");

    TextObject letters = textAt(0, 1);
    // Style 2 counts in letters: label 1 is Y, label 2 is Z and label 3 is AA.
    letters.serialStyle = 2;
    letters.content = "y";
    EXPECT_EQ(textContentForLabel(folder, letters, s, c, 3), "AA");
    EXPECT_EQ(letters.content, "Y");  // the start text is kept in capitals
}

TEST(LabelDrawing, OutlineOfFilledAndUnfilledLabels) {
    RecordingSurface rec;
    rec.setPenWidth(250);  // what a thick-lined object drawn before leaves
    // Outline coordinates come out at 100 times the millimetres, so 90×55 gives 9000×5500. The
    // outline sets pen width 1 itself, whatever pen the surface was left with.
    drawLabelOutline(rec, 0, 0, 90, 55, 1.0f, 90, 55, 0, true, 0x00ff00, 0xffffff, 1, 0x00ff00, 0, 0, 0,
                     false, 0, true, 0, true, true, false, false);
    auto rects = rec.calls("drawRectangle");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].args, (std::vector<long long>{0, 0, 9000, 5500}));
    EXPECT_EQ(rects[0].state.brushColour, 0x00ff00u);
    EXPECT_EQ(rects[0].state.penWidth, 1);

    RecordingSurface diamond;
    // Shape 2 draws a diamond through the edge midpoints: for 40×20 mm these are (0,10), (20,20),
    // (40,10) and (20,0), each times 100.
    drawLabelOutline(diamond, 0, 0, 40, 20, 1.0f, 40, 20, 2, true, 0, 0xffffff, 1, 0, 0, 0, 0, true, 0, true,
                     0, true, true, false, false);
    auto polys = diamond.calls("drawPolygon");
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].args, (std::vector<long long>{0, 1000, 2000, 2000, 4000, 1000, 2000, 0}));

    RecordingSurface unfilled;
    // With the fill argument false, no rectangle call is made for the outline.
    drawLabelOutline(unfilled, 0, 0, 90, 55, 1.0f, 90, 55, 0, false, 0, 0xffffff, 1, 0, 0, 0, 0, true, 0,
                     true, 0, true, true, false, false);
    EXPECT_TRUE(unfilled.calls("drawRectangle").empty());
}

// A barcode whose value for a later record cannot be printed (the print's
// check reads only the first): it is refused on the connection, naming the
// object and the record, and no symbol is drawn for it, not an empty one.
TEST(LabelDrawing, ABarcodeValueRefusedAfterTheFirstRecordDrawsNoSymbol) {
    struct Case {
        const char* what;
        std::string second;   // the second record of the source
        int field;            // the barcode's field (from 0)
        const char* refusal;  // how the refusal starts; nullptr: drawn
    } cases[] = {
        {"a value that prints", "P-002,梨,4", 0, nullptr},
        {"a record without the field", "P-002", 2, "对象“条形码1”没有第 2 条记录的值"},
        {"characters Code 39 has no bars for", "P-00中,梨,4", 0, "条码“条形码1”在第 2 条记录的数据含有"},
        {"a value too long for the label", std::string(1000, 'A') + ",梨,4", 0,
         "条码“条形码1”在第 2 条记录的数据（1000 字节）"},
    };
    // Each case rewrites record 2 of items.txt. Records 1 and 3 stay printable, so only label 2
    // can be refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelFixture f;
        f.folder.write("items.txt", "P-001,苹果,3\n" + c.second + "\nP-003,桃,5\n");
        BarcodeObject& b = f.doc.barcodes[0];
        b.name = "条形码1";
        b.dataField = c.field;
        // The reserved text follows the field counted from 1, so field 2 gives 字段3.
        b.reservedText = "字段" + std::to_string(c.field + 1);
        SourceConnection run;
        // The run is started before drawing so that a refusal is recorded on it and can be read
        // after each barcode.
        run.startRun();
        const std::string folder = f.folder.path();
        RecordingSurface first, second;
        // Label 1 must draw and leave no refusal, so any refusal seen after label 2 comes from
        // record 2.
        previewDrawBarcode(folder, first, b, f.doc.dataSources[0], run, f.doc.page, 0, 0, 1.0f, 0, 0, 1);
        EXPECT_FALSE(first.calls().empty());
        ASSERT_EQ(run.refusedValue(), "");
        previewDrawBarcode(folder, second, b, f.doc.dataSources[0], run, f.doc.page, 0, 0, 1.0f, 0, 0, 2);
        if (!c.refusal) {
            EXPECT_FALSE(second.calls().empty());
            EXPECT_EQ(run.refusedValue(), "");
            continue;
        }
        EXPECT_TRUE(second.calls().empty()) << second.calls().size() << " drawing calls";
        // rfind at position 0 returning 0 means the refusal begins with the expected text; the
        // rest of the message is left free.
        EXPECT_EQ(run.refusedValue().rfind(c.refusal, 0), 0u) << run.refusedValue();
    }
}

}  // namespace
}  // namespace pelvanto
