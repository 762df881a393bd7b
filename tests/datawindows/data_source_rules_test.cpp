/*
 * Tests the rules behind the data-source window that have no widgets. These cover joining checked
 * field names, the delimiter of each text layout, the record choice that OK stores, keeping first
 * ≤ last on commit, splitting the status bar width, and copying a DataSourceObject to edit values
 * and back.
 */
#include <gtest/gtest.h>

#include "core/records.h"
#include "datawindows/source_edit_values.h"
#include "datawindows/source_window_rules.h"

namespace pelvanto {
namespace {

TEST(DataSourceRules, JoinsCheckedFieldsAndPreviewTitles) {
    EXPECT_EQ(joinCheckedItems({{"a", false}, {"b", true}, {"c", false}, {"d", true}}), "b,d");
    EXPECT_EQ(joinCheckedItems({{"a", false}}), "");
    // The first preview column title (the row number) is always dropped before joining.
    EXPECT_EQ(joinPreviewColumnTitles({"序号", "字段1", "字段2"}), "字段1,字段2");
    EXPECT_EQ(joinPreviewColumnTitles({"序号"}), "");
}

TEST(DataSourceRules, DelimiterOfEachLayout) {
    // Layouts 0–3 have fixed delimiters, while layouts 4 and 5 return the two strings passed in.
    const std::pair<int, std::string> cases[] = {{0, ""}, {1, " "}, {2, "/"}, {3, ","}, {4, "|"}, {5, "2,3"}};
    for (const auto& [layout, expected] : cases) EXPECT_EQ(textLayoutDelimiter(layout, "|", "2,3"), expected);
}

TEST(DataSourceRules, RecordChoiceThatOkStores) {
    struct Case {
        int kind;
        RecordChoice choice;
        std::string first, last;
        int count;
        RecordChoiceValues expected;
    };
    // All stores selection 0 with records 1..count. Range gives selection 1 and truncates "7.9" to
    // 7. Statement gives selection 2 only for kind 3; for kind 1 it falls back to 0, 1..count.
    const Case cases[] = {
        {5, RecordChoice::All, "3", "7", 25, {0, 1, 25}},
        {2, RecordChoice::Range, "3", "7.9", 25, {1, 3, 7}},
        {3, RecordChoice::Statement, "3", "7", 12, {2, 1, 12}},
        {1, RecordChoice::Statement, "3", "7", 12, {0, 1, 12}},
        {4, RecordChoice::None, "", "", 4, {0, 1, 4}},
    };
    for (const Case& c : cases) {
        const RecordChoiceValues v = recordChoiceValues(c.kind, c.choice, c.first, c.last, c.count);
        EXPECT_EQ(v.recordSelection, c.expected.recordSelection) << c.kind;
        EXPECT_EQ(v.firstRecord, c.expected.firstRecord) << c.kind;
        EXPECT_EQ(v.lastRecord, c.expected.lastRecord) << c.kind;
    }
}

TEST(DataSourceRules, RangeOrderIsKeptOnCommit) {
    // Nothing is returned while first ≤ last, including when they are equal.
    EXPECT_FALSE(firstRecordCommitted("10", "25"));
    EXPECT_FALSE(lastRecordCommitted("10", "10"));
    // A first of 30 past a last of 25 is reset to 25 with a warning.
    const auto first = firstRecordCommitted("30", "25");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "25");
    EXPECT_EQ(first->messageDefault, "开始记录序号必须小于等于结束记录序号!");
    const auto last = lastRecordCommitted("10", "5");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->text, "10");
    EXPECT_EQ(last->messageDefault, "结束记录序号必须大于等于开始记录序号!");
}

TEST(DataSourceRules, StatusPartsShareTheWidthByTextLength) {
    // Width is shared in proportion to text length: 2:2 of 100 gives 50 and 50, and 3:0 of 90
    // gives 90 and 0. When all parts are empty, every width is 0.
    EXPECT_EQ(statusPartWidths({"ab", "cd"}, 100), (std::vector<int>{50, 50}));
    EXPECT_EQ(statusPartWidths({"abc", ""}, 90), (std::vector<int>{90, 0}));
    EXPECT_EQ(statusPartWidths({"", ""}, 90), (std::vector<int>{0, 0}));
}

TEST(DataSourceRules, EditValuesRoundTripThroughTheObject) {
    DataSourceObject s;
    s.name = "数据源1";
    s.kind = 2;
    s.server = "host";
    s.database = "db";
    s.reservedInt1 = 3;
    s.reservedInt2 = 2;
    s.tableName = "select * from `t`";
    s.recordStep = "2.7";
    // reservedInt1 maps to tableIndex and reservedInt2 to recordSelection. A recordStep of "2.7"
    // is truncated to 2 and stored back as "2", while other fields are untouched.
    const SourceEditValues v = editValuesOf(s);
    EXPECT_EQ(v.tableIndex, 3);
    EXPECT_EQ(v.recordSelection, 2);
    EXPECT_EQ(v.query, "select * from `t`");
    EXPECT_EQ(v.recordStep, 2);
    DataSourceObject back = s;
    storeEditValues(v, back);
    EXPECT_EQ(back.recordStep, "2");
    EXPECT_EQ(back.name, "数据源1");
    EXPECT_EQ(back.server, "host");
}

}  // namespace
}  // namespace pelvanto
