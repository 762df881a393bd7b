// Which field a bound object reads, and the first object of a label whose
// field cannot be resolved: such an object shows the empty text for every
// label, never its sample content, and a run stops on it.
#include "data/bound_fields.h"

#include <gtest/gtest.h>

#include "core/records.h"
#include "data/data_drawing.h"
#include "data/source_connection.h"
#include "data_test_support.h"

namespace pelvanto {
namespace {

DataSourceObject sourceWithFields(const std::string& fields) {
    DataSourceObject s = test::textSource("items.txt", 3, ",");
    s.name = "数据源1";
    s.fieldNames = fields;
    return s;
}

BarcodeObject boundBarcode(int32_t position, const std::string& name) {
    BarcodeObject b;
    b.name = "条形码1";
    b.barcodeData = "CODE 128 B";  // the sample content
    b.dataType = BarcodeDataType::DataSource;
    b.dataSourceNumber = 1;
    b.dataField = position;
    b.reservedText = name;
    b.outputFlag = true;
    return b;
}

TEST(BoundFields, TheStoredNameOrForOlderLabelsThePosition) {
    struct Case {
        const char* fields;
        int32_t position;
        const char* name;
        std::optional<std::string> field;
    };
    const Case cases[] = {
        {"字段1,字段2,字段3", 1, "字段2", "字段2"},
        {"Code,Name", 0, "name", "name"},           // columns are found without regard to A-Z case
        {"字段1,字段2", 1, "字段5", std::nullopt},  // a name the source lacks
        {"字段1,字段2", 1, "", "字段2"},            // a label that stored the position alone
        {"字段1,字段2", 2, "", std::nullopt},       // a position past the fields
        {"字段1,字段2", -1, "", std::nullopt},      // no field chosen
        {"", 0, "字段1", "字段1"},                  // a source kept without its field list
        {"", 0, "", std::nullopt},
        // A text source's made names are the same field whichever pack made them.
        {"Field1,Field2", 0, "字段2", "字段2"},
        {"字段1,字段2", 0, "Field2", "Field2"},
        {"欄位1,欄位2", 0, "field1", "field1"},
        {"Field1,Field2", 0, "字段12", std::nullopt},
        {"Field1,Field2", 0, "字段", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundFieldName(boundBarcode(c.position, c.name), sourceWithFields(c.fields)), c.field)
            << c.fields << " / " << c.position << " / " << c.name;
}

TEST(BoundFields, MadeNamesOfOtherPacksMatchOnlyOnTextSources) {
    DataSourceObject database = sourceWithFields("Field1,Field2");
    database.kind = DataSourceKind::Custom;
    EXPECT_FALSE(boundFieldName(boundBarcode(0, "字段1"), database));  // a column is its own name
    EXPECT_TRUE(sameBoundField(sourceWithFields(""), "欄位3", "Field3"));
    EXPECT_FALSE(sameBoundField(sourceWithFields(""), "欄位3", "Field4"));
}

TEST(BoundFields, FirstUnresolvedObjectOfALabel) {
    LabelDocument doc;
    doc.dataSources.push_back(sourceWithFields("字段1,字段2"));
    doc.barcodes.push_back(boundBarcode(0, "字段1"));
    EXPECT_FALSE(firstUnresolvedField(doc));

    // Objects that do not print are not asked about.
    BarcodeObject hidden = boundBarcode(0, "字段9");
    hidden.hidden = true;
    doc.barcodes.push_back(hidden);
    BarcodeObject left = boundBarcode(0, "字段9");
    left.outputFlag = false;
    doc.barcodes.push_back(left);
    EXPECT_FALSE(firstUnresolvedField(doc));

    PictureObject picture;
    picture.name = "图片1";
    picture.pictureDataType = PictureDataType::Database;
    picture.dataSourceNumber = 1;
    picture.dataField = 4;
    picture.outputFlag = true;
    doc.pictures.push_back(picture);
    std::optional<UnresolvedField> found = firstUnresolvedField(doc);
    ASSERT_TRUE(found);
    EXPECT_EQ(unresolvedFieldReason(*found),
              "the field number 5 of the object \"图片1\" is not a field of the data source \"数据源1\"");

    TextObject text;
    text.name = "文本1";
    text.contentType = TextContentType::DataSource;
    text.dataSourceNumber = 1;
    text.dataField = 0;
    text.reservedText = "字段7";
    text.outputFlag = true;
    doc.texts.push_back(text);
    found = firstUnresolvedField(doc);
    ASSERT_TRUE(found);
    EXPECT_EQ(unresolvedFieldReason(*found),
              "the field \"字段7\" of the object \"文本1\" is not a field of the data source \"数据源1\"");

    doc.texts.back().dataSourceNumber = 0;  // "@N/A": set to a data source but none chosen
    found = firstUnresolvedField(doc);
    ASSERT_TRUE(found);
    EXPECT_EQ(unresolvedFieldReason(*found), "the object \"文本1\" is bound to no data source of the label");
    doc.texts.back().dataSourceNumber = 3;  // a source since deleted
    EXPECT_EQ(firstUnresolvedField(doc)->sourceName, "");

    doc.texts.back().dataSourceNumber = 1;
    doc.texts.back().reservedText.clear();
    doc.texts.back().dataField = -1;
    EXPECT_EQ(unresolvedFieldReason(*firstUnresolvedField(doc)),
              "the object \"文本1\" is bound to the data source \"数据源1\" without a field");
}

TEST(BoundFields, AnUnresolvedFieldShowsNothingNotTheSample) {
    test::ScratchFolder folder;
    folder.write("items.txt", "P-001,苹果,3\n");
    const DataSourceObject s = sourceWithFields("字段1,字段2,字段3");
    SourceConnection c;
    for (const auto& [position, name] :
         {std::pair{-1, ""}, std::pair{0, "字段9"}, std::pair{5, ""}, std::pair{0, "字段1"}}) {
        BarcodeObject b = boundBarcode(position, name);
        const std::string shown = barcodeContentForLabel(folder.path(), b, s, c, 1);
        EXPECT_EQ(shown, std::string(name) == "字段1" ? "P-001" : "") << position << " " << name;
    }
    BarcodeObject stale = boundBarcode(1, "");  // the position alone reads its field
    EXPECT_EQ(barcodeContentForLabel(folder.path(), stale, s, c, 1), "苹果");
}

}  // namespace
}  // namespace pelvanto
