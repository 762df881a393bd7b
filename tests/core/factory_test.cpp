// New objects from a box dragged on the design canvas.
#include <gtest/gtest.h>

#include "core/new_document.h"
#include "core/object_factory.h"
#include "core/object_list.h"
#include "core/program_settings.h"
#include "core/undo_history.h"
#include "core_fixture.h"

namespace pelvanto::test {
namespace {

// Each test starts from a new label with ruler minimums of -100, the settings read, and a list
// holding the page entry only, so the first object made is number 1 on layer 1.
class Factory : public CoreTest {
  protected:
    void SetUp() override {
        // The base SetUp comes first: it points the program at an empty folder and resets it, so
        // readSystemSettings finds no file and keeps the defaults.
        CoreTest::SetUp();
        initNewLabelDocument(p().currentDocument);  // ruler minimums -100, -100
        readSystemSettings();
        refreshObjectList(1, 0, false);  // only the page entry
    }
    // Drags from canvas (x1, y1) to (x2, y2) in drawing units at `zoom`, with
    // the scroll bars at 0.
    void create(int32_t code, int32_t x1, int32_t y1, int32_t x2, int32_t y2, float zoom = 1) {
        // Both scroll offsets are 0, so only zoom and the ruler minimums enter the conversion;
        // createNewObject can rewrite the corner coordinates it is given.
        createNewObject(code, x1, y1, x2, y2, 0, 0, zoom);
        // Read after the call, these hold the x values createNewObject left, which for a barcode
        // are rewritten from its computed width.
        lastX1 = x1;
        lastX2 = x2;
    }
    // Label millimetres (x, y) in drawing units at `zoom`.
    static int32_t unit(double mm, float zoom) { return static_cast<int32_t>((mm + 100) * 100 * zoom); }

    // ASSERT_FALSE inside the lambda returns from that lambda only, so an empty list skips f and
    // fails the test without ending it.
    template <class F>
    static void withLast(int32_t code, F&& f) {
        withObjectList(program().currentDocument, code, [&](auto& list) {
            ASSERT_FALSE(list.empty());
            f(list.back());
        });
    }
    int32_t lastX1 = 0, lastX2 = 0;
};

// A type code and the name the factory gives that kind, before the running number is appended.
struct KindCase {
    int32_t code;
    const char* name;
};
// One case per kind, 13 in all.
const KindCase kKinds[] = {
    {ObjectType::Barcode, "条形码"}, {ObjectType::Line, "直线"},
    {ObjectType::Curve, "曲线"},     {ObjectType::Circle, "圆形"},
    {ObjectType::Rectangle, "矩形"}, {ObjectType::Diamond, "菱形"},
    {ObjectType::Polygon, "多边形"}, {ObjectType::FilledRectangle, "填充矩形"},
    {ObjectType::Paragraph, "段落"}, {ObjectType::Text, "文字"},
    {ObjectType::Picture, "图片"},   {ObjectType::DataSource, "数据源"},
    {ObjectType::Rfid, "RFID"},
};

// Both zoom rounds go into one document, so each kind's second object gets number 2 and layers run
// 1 to 26; the drag's millimetres are the same at both zooms, so the expected sizes do not change.
TEST_F(Factory, EveryKindAtZoomOneAndTwo) {
    int32_t layer = 0;
    for (float zoom : {1.0f, 2.0f}) {
        for (const KindCase& k : kKinds) {
            // Dragged from bottom right (40, 30) to top left (20, 10).
            create(k.code, unit(40, zoom), unit(30, zoom), unit(20, zoom), unit(10, zoom), zoom);
            // Counts every object made so far, across kinds: the layer and sequence number the
            // newest one should get.
            ++layer;
            const int number = zoom == 1.0f ? 1 : 2;
            withLast(k.code, [&](const auto& o) {
                using T = std::remove_cvref_t<decltype(o)>;
                SCOPED_TRACE(k.name);
                EXPECT_EQ(o.name, std::string(k.name) + std::to_string(number));
                EXPECT_EQ(o.layer, layer);
                EXPECT_EQ(o.sequenceNumber, layer);
                EXPECT_FALSE(o.selected);
                // The kind's default record equals the new object.
                EXPECT_EQ(o, program().defaultsFor<T>());  // the panel shows the new object
                // A line or curve keeps the drag's direction: it starts at (40, 30) and ends at
                // (20, 10).
                if constexpr (T::kTypeCode == ObjectType::Line || T::kTypeCode == ObjectType::Curve) {
                    EXPECT_FLOAT_EQ(o.x1, 40);
                    EXPECT_FLOAT_EQ(o.y1, 30);
                    EXPECT_FLOAT_EQ(o.x2, 20);
                    EXPECT_FLOAT_EQ(o.y2, 10);
                } else if constexpr (T::kTypeCode == ObjectType::Barcode) {
                    EXPECT_FLOAT_EQ(o.x1, 20);
                    EXPECT_FLOAT_EQ(o.x2, 20 + 44.748f);
                    EXPECT_FLOAT_EQ(o.y1, 10);
                    EXPECT_FLOAT_EQ(o.y2, 30);
                } else if constexpr (T::kTypeCode == ObjectType::DataSource) {
                    EXPECT_FLOAT_EQ(o.x1, 20);
                    EXPECT_FLOAT_EQ(o.y1, 10);
                    EXPECT_FLOAT_EQ(o.width, 8.40f);
                    EXPECT_FLOAT_EQ(o.height, 8.80f);
                } else {
                    EXPECT_FLOAT_EQ(o.x1, 20);
                    EXPECT_FLOAT_EQ(o.y1, 10);
                    EXPECT_FLOAT_EQ(o.x2, 40);
                    EXPECT_FLOAT_EQ(o.y2, 30);
                }
                if constexpr (T::kTypeCode != ObjectType::Barcode && T::kTypeCode != ObjectType::DataSource) {
                    EXPECT_FLOAT_EQ(o.width, 20);
                    EXPECT_FLOAT_EQ(o.height, 20);
                }
                // Only kinds that have an outputFlag member check these two flags.
                if constexpr (requires { o.outputFlag; }) {
                    EXPECT_TRUE(o.outputFlag);
                    EXPECT_FALSE(o.inputFlag);
                }
            });
            // The newest object sits at the top of the object list.
            EXPECT_EQ(p().objectList.items.front().typeCode, k.code);
            EXPECT_EQ(p().objectList.items.front().text, std::string(k.name) + std::to_string(number));
            EXPECT_EQ(p().currentObjectIndex, number);
            // Each object made raises the page's layer count by one.
            EXPECT_EQ(p().currentDocument.page.layerCount, layer);
        }
    }
    // 13 kinds at two zooms make 26 entries, with the page entry last.
    EXPECT_EQ(p().objectList.count(), 27);
    EXPECT_EQ(p().objectList.items.back().typeCode, ObjectType::LabelPage);
    // Nothing marks the document modified or records a snapshot.
    EXPECT_EQ(p().documentModified, 0);
    EXPECT_TRUE(p().undoHistory.empty());
}

// Codes outside ObjectType's kinds create nothing, and neither does a barcode at zoom 0; the
// document still equals its copy and the list keeps only the page entry.
TEST_F(Factory, OtherCodesCreateNothing) {
    const LabelDocument before = p().currentDocument;
    for (int32_t code : {0, 10000000, 10010001, 10140000, 50010000}) create(code, 0, 0, 10, 10);
    create(ObjectType::Barcode, 0, 0, 10, 10, 0.0f);
    EXPECT_EQ(p().currentDocument, before);
    EXPECT_EQ(p().objectList.count(), 1);
}

TEST_F(Factory, BarcodeWidthAndRewrittenCorner) {
    // The drag is 500 units wide, but the right edge is rewritten from the magnification 1.20, and
    // the 1000-unit height gives 10 mm.
    create(ObjectType::Barcode, 11000, 11000, 11500, 12000);
    EXPECT_EQ(lastX2 - lastX1, 4474);  // trunc(1.20 * 3729)
    const BarcodeObject& b = p().currentDocument.barcodes.back();
    EXPECT_FLOAT_EQ(b.width, 44.748f);
    EXPECT_FLOAT_EQ(b.height, 10);
    // The new barcode takes a fixed EAN-13 setup with 12 data digits and the check digit on, not
    // values from the default record.
    EXPECT_EQ(b.symbology, Symbology::Ean13);
    EXPECT_EQ(b.barcodeData, "692034571862");
    EXPECT_EQ(b.magnification, "1.20");
    EXPECT_EQ(b.wideNarrowRatio, "2.0");
    EXPECT_TRUE(b.checkDigit);
    EXPECT_TRUE(b.showText);
    EXPECT_EQ(b.textAlignment, BarcodeTextAlignment::Spread);
    EXPECT_EQ(b.backgroundColour, kNoColour);
    EXPECT_EQ(b.fontName, "Arial");
    EXPECT_EQ(b.fontSizeText, "9");
    EXPECT_EQ(b.dataField, -1);
    EXPECT_EQ(b.increment, 1);
    EXPECT_EQ(b.promptText, "请输入:");
    EXPECT_EQ(b.formatRule, "★1☆★1□0♀♂0");
    // 4474.8 / 113 * 0.3937
    EXPECT_EQ(b.narrowWidth, "15.59");

    // Dragged right to left: the left edge is where the drag ended.
    create(ObjectType::Barcode, 13000, 11000, 12000, 11000, 2.0f);
    // At zoom 2 the width in units doubles, and since the drag ran right to left, its start x
    // becomes the end x plus that width.
    EXPECT_EQ(lastX1, 12000 + 8949);  // trunc(2 * 4474.8)
    const BarcodeObject& c = p().currentDocument.barcodes.back();
    // In millimetres the left edge is 12000 / (100 × 2) - 100 = -40, while the width stays 44.748
    // mm; equal y values give height 0.
    EXPECT_FLOAT_EQ(c.x1, 12000 / 200.0f - 100);
    EXPECT_FLOAT_EQ(c.width, 44.748f);
    EXPECT_FLOAT_EQ(c.height, 0);
}

// The hook receives symbology 12, the data, the check flag, rotation 0, the ratio text, and the
// width and height in units at zoom 1: 4474.8 and 12500 - 11000 = 1500; its answer is written with
// two decimals.
TEST_F(Factory, ModuleWidthComesFromTheInstalledEngine) {
    struct Call {
        int32_t symbology;
        std::string data;
        bool check;
        int32_t rotation;
        std::string ratio;
        float w, h;
    } call{};
    p().hooks.computeBarcodeModuleWidth = [&](int32_t s, const std::string& d, bool c, int32_t r,
                                              const std::string& ratio, float w, float h) {
        call = {s, d, c, r, ratio, w, h};
        return 12.0f;
    };
    create(ObjectType::Barcode, 11000, 11000, 11000, 12500);
    EXPECT_EQ(call.symbology, 12);
    EXPECT_EQ(call.data, "692034571862");
    EXPECT_TRUE(call.check);
    EXPECT_EQ(call.rotation, 0);
    EXPECT_EQ(call.ratio, "2.0");
    EXPECT_FLOAT_EQ(call.w, 4474.8f);
    EXPECT_FLOAT_EQ(call.h, 1500);
    EXPECT_EQ(p().currentDocument.barcodes.back().narrowWidth, "12.00");
    // The stand-in answer measures along the bars' run.
    EXPECT_FLOAT_EQ(ean13ModuleWidth(12, "", true, 90, "2.0", 100, 1130), 1130 / 113.0f * 0.3937f);
}

// rulerMinX of -5 and of 5 both give x1 = 1000 / 100 - 5 + 7 = 12, so the minimum's magnitude is
// subtracted and its sign ignored; y1 takes rulerMinY of -100 the same way, plus scroll 3.
TEST_F(Factory, RulerMinimumMagnitudeAndScrollEnterTheConversion) {
    for (int32_t ruler : {-5, 5}) {
        p().currentDocument.page.rulerMinX = ruler;
        p().currentDocument.page.designAreaX = 30;  // not part of the conversion
        int32_t x1 = 1000, y1 = 0, x2 = 2000, y2 = 1000;
        createNewObject(ObjectType::Rectangle, x1, y1, x2, y2, 7, 3, 1.0f);
        const RectangleObject& r = p().currentDocument.rectangles.back();
        EXPECT_FLOAT_EQ(r.x1, 10 - 5 + 7);
        EXPECT_FLOAT_EQ(r.y1, 0 - 100 + 3);
    }
}

// A diamond's points are the midpoints of its box's sides: (0, 5), (10, 10), (20, 5), (10, 0) for
// a box 20 wide and 10 high.
TEST_F(Factory, PointsOfCurvesPolygonsAndDiamonds) {
    create(ObjectType::Diamond, unit(0, 1), unit(0, 1), unit(20, 1), unit(10, 1));
    EXPECT_EQ(p().currentDocument.diamonds.back().points, (PointList{0, 5, 10, 10, 20, 5, 10, 0}));
    create(ObjectType::Curve, unit(3, 1), unit(4, 1), unit(3, 1), unit(4, 1));
    // A curve starts with one point, the drag's start, even for a drag of zero size.
    EXPECT_EQ(p().currentDocument.curves.back().points, (PointList{3, 4}));
    // The polygon default's points are not copied; the new polygon gets one point at the box's top
    // left, (1, 2).
    p().polygonDefaults.points = {1, 2, 3, 4, 5, 6};
    create(ObjectType::Polygon, unit(9, 1), unit(8, 1), unit(1, 1), unit(2, 1));
    EXPECT_EQ(p().currentDocument.polygons.back().points, (PointList{1, 2}));
}

// Running numbers count objects of the same kind, while layers count all of them: the line is
// number 1 but on layer 3.
TEST_F(Factory, RunningNumberCountsTheSameKindOnly) {
    create(ObjectType::Barcode, 0, 0, 100, 100);
    create(ObjectType::Barcode, 0, 0, 100, 100);
    create(ObjectType::Line, 0, 0, 100, 100);
    EXPECT_EQ(p().currentDocument.lines.back().name, "直线1");
    EXPECT_EQ(p().currentDocument.lines.back().layer, 3);
    EXPECT_EQ(p().currentDocument.barcodes.back().name, "条形码2");
}

// Some fields are copied from the kind's default record and others are set afresh; each check
// below pins one field to one side.
TEST_F(Factory, KeptFieldsRepeatTheDefaultRecord) {
    // The last data source selected left its values in the default record.
    DataSourceObject& ds = p().dataSourceDefaults;
    ds.recordStep = "3";
    ds.reservedFlag2 = true;
    ds.tailText5 = "t5";
    ds.server = "db.example";
    ds.selected = true;
    ds.alias = "old";
    p().textDefaults.reservedText3 = "kept3";
    p().textDefaults.fontReserved = 7;
    p().paragraphDefaults.fontReserved = 8;
    p().barcodeDefaults.fontReserved = 9;  // not kept: a barcode's resets to 0
    p().textDefaults.content = "typed";
    p().paragraphDefaults.content = "paragraph";
    p().pictureDefaults.pictureFile = "/pictures/a.png";
    p().pictureDefaults.transformHistory = "1/2";
    p().systemSettings.imageop = 1;
    p().barcodeDefaults.tailText4 = "t4";
    p().barcodeDefaults.formatRule = "custom";

    // One object of each of five kinds, each built from its own default record.
    for (int32_t code : {ObjectType::DataSource, ObjectType::Text, ObjectType::Paragraph, ObjectType::Picture,
                         ObjectType::Barcode})
        create(code, 0, 0, 500, 500);
    const LabelDocument& d = p().currentDocument;
    const DataSourceObject& s = d.dataSources.back();
    EXPECT_EQ(s.recordStep, "3");
    EXPECT_TRUE(s.reservedFlag2);
    EXPECT_EQ(s.tailText5, "t5");
    // Server and alias are cleared and the selection dropped, while kind and first record are set
    // to fixed values.
    EXPECT_EQ(s.server, "");
    EXPECT_EQ(s.kind, DataSourceKind::TextFile);
    EXPECT_EQ(s.firstRecord, 1);
    EXPECT_FALSE(s.selected);
    EXPECT_EQ(s.alias, "");
    EXPECT_EQ(d.texts.back().reservedText3, "kept3");
    // A text's content is set to a fixed value, while a paragraph's comes from its default record.
    EXPECT_EQ(d.texts.back().content, "10100000");
    EXPECT_EQ(d.texts.back().fontReserved, 7);
    EXPECT_EQ(d.paragraphs.back().fontReserved, 8);
    EXPECT_EQ(d.barcodes.back().fontReserved, 0);
    EXPECT_EQ(d.paragraphs.back().content, "paragraph");
    EXPECT_EQ(d.pictures.back().pictureFile, "/pictures/a.png");
    // The picture file is kept but its transform history is cleared; data type and transparent
    // colour are set afresh.
    EXPECT_EQ(d.pictures.back().transformHistory, "");
    EXPECT_EQ(d.pictures.back().pictureDataType, PictureDataType::LinkedFile);
    EXPECT_EQ(d.pictures.back().transparentColour, kWhite);
    EXPECT_EQ(d.barcodes.back().tailText4, "t4");
    // The custom format rule is replaced by the fixed one, while tailText4 is kept.
    EXPECT_EQ(d.barcodes.back().formatRule, "★1☆★1□0♀♂0");
}

}  // namespace
}  // namespace pelvanto::test
