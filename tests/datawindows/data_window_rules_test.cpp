// The headless rules of the data windows: the data-processing rule as the
// window shows and composes it, the binding combos' items, the command-line
// input flags by object key, and the formula editor's lists and text.
#include <gtest/gtest.h>

#include "core/program.h"
#include "datawindows/command_line_flags.h"
#include "datawindows/data_binding_combos.h"
#include "datawindows/formula_entries.h"
#include "datawindows/processing_rule.h"
#include "render/number_format.h"

namespace pelvanto {
namespace {

TEST(ProcessingRule, ShowsEachRuleOnItsItem) {
    struct Case {
        const char* rule;
        int item;
        // Worked case: "1|2|1|1" gives item 1 with decimals "2", and round and thousands both on.
        const char* decimals;  // nullptr: the box keeps its text
        const char* length;
        bool round, thousands;
    };
    // Only single values 0, 3 and 8 and whole four-piece or two-piece forms are recognized. "1",
    // "2" and "9" alone, three pieces and five pieces all fall back to item 0.
    const Case cases[] = {
        {"", 0, nullptr, nullptr, false, false},
        {"0", 0, nullptr, nullptr, false, false},
        {"1|2|1|1", 1, "2", nullptr, true, true},
        {"1|2|0|0", 1, "2", nullptr, false, false},
        {"x|3|0.00000001|2", 1, "3", nullptr, false, true},  // the first piece is not examined
        {"2|10", 2, nullptr, "10", false, false},
        {"1", 0, nullptr, nullptr, false, false},
        {"2", 0, nullptr, nullptr, false, false},
        {"9", 0, nullptr, nullptr, false, false},
        {"8", 8, nullptr, nullptr, false, false},
        {"3.00000001", 3, nullptr, nullptr, false, false},
        {"1|2|1", 0, nullptr, nullptr, false, false},
        {"1|2|1|1|0", 0, nullptr, nullptr, false, false},
    };
    for (const Case& c : cases) {
        const ProcessingRuleView v = showDataProcessingRule(c.rule);
        EXPECT_EQ(v.item, c.item) << c.rule;
        EXPECT_EQ(v.decimals.has_value(), c.decimals != nullptr) << c.rule;
        // value_or("-") lets an absent value and an expected null compare equal as "-".
        EXPECT_EQ(v.decimals.value_or("-"), c.decimals ? c.decimals : "-") << c.rule;
        EXPECT_EQ(v.length.has_value(), c.length != nullptr) << c.rule;
        EXPECT_EQ(v.length.value_or("-"), c.length ? c.length : "-") << c.rule;
        EXPECT_EQ(v.round, c.round) << c.rule;
        EXPECT_EQ(v.thousands, c.thousands) << c.rule;
    }
}

TEST(ProcessingRule, ComposedRulesAndWhatTheyDoToTheShownText) {
    struct Case {
        int item;
        const char* decimals;
        const char* length;
        bool round, thousands;
        const char* rule;
        const char* shown;
        const char* drawn;
    };
    // With decimals 2 and no rounding, 1234.567 is cut to 1,234.56, while with rounding it becomes
    // 1,234.57. Non-numeric text with 2 decimals becomes 0.00.
    const Case cases[] = {
        {0, "", "", false, false, "0", "1234.567", "1234.567"},
        {1, "2", "", false, true, "1|2|0|1", "1234.567", "1,234.56"},
        {1, "2", "", true, true, "1|2|1|1", "1234.567", "1,234.57"},
        {1, "0", "", false, false, "1|0|0|0", "1234.567", "1234"},
        {1, "", "", false, false, "1||0|0", "12.5", "12"},
        {1, "2", "", true, false, "1|2|1|0", "abc", "0.00"},
        {1, "2|", "", false, false, "1|2||0|0", "3.14159", "3.14159"},  // five pieces: nothing
        {2, "", "3", false, false, "2|3", "ABCDE", "ABC"},
        {2, "", "", false, false, "2|", "ABCDE", ""},
        {2, "", "3", false, false, "2|3", "中文字", "中"},  // never half a character
        {2, "", "5", false, false, "2|5", "a中文字", "a中文"},
        {3, "", "", false, false, "3", "abc", "ABC"},
        {4, "", "", false, false, "4", "ABC", "abc"},
        {5, "", "", false, false, "5", "1205", "壹仟貳佰零伍"},
        {6, "", "", false, false, "6", "1205", "壹仟贰佰零伍"},
        {7, "", "", false, false, "7", "1234.56", "壹仟貳佰參拾肆圓伍角陸分"},
        {8, "", "", false, false, "8", "100", "壹佰元整"},
    };
    for (const Case& c : cases) {
        const std::string rule =
            composeDataProcessingRule(c.item, c.decimals, c.length, c.round, c.thousands);
        EXPECT_EQ(rule, c.rule);
        EXPECT_EQ(applyNumberFormat(c.shown, rule), c.drawn) << rule << " on " << c.shown;
    }
}

// Item 1 enables decimals and the two checks. Item 2 enables only length. Items 0, 3 and 8 show
// both boxes but enable nothing.
TEST(ProcessingRule, ControlsFollowTheItem) {
    EXPECT_TRUE(processingControlsFor(1).decimalsEnabled);
    EXPECT_FALSE(processingControlsFor(1).lengthShown);
    EXPECT_TRUE(processingControlsFor(1).checksEnabled);
    EXPECT_TRUE(processingControlsFor(2).lengthEnabled);
    EXPECT_FALSE(processingControlsFor(2).decimalsShown);
    EXPECT_FALSE(processingControlsFor(2).checksEnabled);
    for (int item : {0, 3, 8}) {
        const ProcessingControls c = processingControlsFor(item);
        EXPECT_TRUE(c.decimalsShown && c.lengthShown) << item;
        EXPECT_FALSE(c.decimalsEnabled || c.lengthEnabled || c.checksEnabled) << item;
    }
}

// Builds two sources, of which only the second has an alias, with the field lists taken as given
// comma lists.
LabelDocument twoSources(const char* first, const char* second) {
    LabelDocument d;
    DataSourceObject a, b;
    a.name = "数据源1";
    a.fieldNames = first;
    b.name = "数据源2";
    b.alias = "产品";
    b.fieldNames = second;
    d.dataSources = {a, b};
    return d;
}

TEST(BindingCombos, SourceItemsAndFieldNames) {
    const LabelDocument none;
    // "@N/A" always comes first. A source with an alias is listed as name(alias).
    EXPECT_EQ(dataSourceComboItems(none), (std::vector<std::string>{"@N/A"}));
    const LabelDocument d = twoSources("a,,b", " x ,y,");
    EXPECT_EQ(dataSourceComboItems(d), (std::vector<std::string>{"@N/A", "@数据源1", "@数据源2(产品)"}));
    // Sources are numbered from 1. Empty pieces of the comma list are dropped, and index 0 or a
    // number past the end gives nothing.
    EXPECT_EQ(sourceFieldNames(d, 1), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(sourceFieldNames(d, 2), (std::vector<std::string>{" x ", "y"}));  // taken untrimmed
    EXPECT_TRUE(sourceFieldNames(d, 0).empty());
    EXPECT_TRUE(sourceFieldNames(d, 3).empty());
    EXPECT_TRUE(sourceFieldNames(twoSources("", ""), 1).empty());
}

TEST(CommandLineFlags, KeysSetAndClearEveryMatchingObjectButDataSources) {
    LabelDocument d;
    BarcodeObject code;
    code.name = "A";
    TextObject twin;
    twin.name = "A";
    TextObject aliased;
    aliased.name = "B";
    aliased.alias = "D";
    DataSourceObject source;
    source.name = "A";
    RfidObject tag;
    tag.name = "R";
    tag.inputFlag = true;
    d.barcodes = {code};
    d.texts = {twin, aliased};
    d.dataSources = {source};
    d.rfids = {tag};

    // A key is a name, or name(alias) when the object has an alias, so "B" no longer matches the
    // aliased text.
    EXPECT_TRUE(hasCommandLineInputFlag(d, "R"));
    EXPECT_FALSE(hasCommandLineInputFlag(d, "B"));
    // Every barcode and text keyed "A" is set. The unchecked RFID tag is cleared, and the data
    // source named "A" is untouched. The return value is true only when some flag changed.
    EXPECT_TRUE(applyCommandLineChecks(d, {"A", "B(D)"}));
    EXPECT_TRUE(d.barcodes[0].inputFlag);
    EXPECT_TRUE(d.texts[0].inputFlag);  // every object with the key
    EXPECT_TRUE(d.texts[1].inputFlag);
    EXPECT_FALSE(d.rfids[0].inputFlag);  // unchecked: cleared
    EXPECT_FALSE(d.dataSources[0].reservedFlag1);
    EXPECT_TRUE(hasCommandLineInputFlag(d, "B(D)"));
    EXPECT_FALSE(hasCommandLineInputFlag(d, "B"));
    EXPECT_FALSE(applyCommandLineChecks(d, {"B(D)", "A"}));  // the same flags: no change

    EXPECT_TRUE(applyCommandLineChecks(d, {}));
    EXPECT_FALSE(hasCommandLineInputFlag(d, "A"));

    const std::string prefix = "前缀:";
    // Keys are joined with "|" after the prefix. With no keys, only the prefix is returned.
    EXPECT_EQ(commandLineObjectSummary(prefix, {}), prefix);
    EXPECT_EQ(commandLineObjectSummary(prefix, {"A", "B(D)"}), prefix + "A|B(D)");
}

TEST(CommandLineFlags, ListLeavesOutThePageAndDataSources) {
    ObjectListModel list;
    // The entry with type 10000000 and the data source are both left out, and order is kept.
    list.items = {{"T", ObjectType::Text},
                  {"S", ObjectType::DataSource},
                  {"B", ObjectType::Barcode},
                  {"page", 10000000}};
    const std::vector<ObjectListItem> items = commandLineObjectItems(list);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "T");
    EXPECT_EQ(items[1].text, "B");
}

TEST(FormulaEditor, OpensOnAFormulaWithItsFieldsTakenOutOfTheAvailableList) {
    const LabelDocument d = twoSources("Name,Code", "Name");
    FormulaEditor empty(d, "");
    EXPECT_TRUE(empty.selected().empty());
    // Fields are listed in source order, each paired with its 1-based source number.
    EXPECT_EQ(empty.available(), (std::vector<FormulaEntry>{{"Name", 1}, {"Code", 1}, {"Name", 2}}));

    // Entries are joined by "||+||". A field is name|source followed by its suffix, and a SQL item
    // is connection||S+D||query followed by its suffixes.
    const std::string formula = "Name|1@+||+||-@+||+||odbc||S+D||select 1@+#+*||+||Code|1@+";
    FormulaEditor e(d, formula);
    // Only fields the formula uses leave the available list. Name from source 2 stays.
    EXPECT_EQ(e.available(), (std::vector<FormulaEntry>{{"Name", 2}}));
    ASSERT_EQ(e.selected().size(), 4u);
    EXPECT_EQ(formulaEntryKind(e.selected()[0]), FormulaEntryKind::Field);
    EXPECT_EQ(e.selected()[1], (FormulaEntry{"-@+", 0}));
    // A SQL item is shown as numbered SQLDATABASE text. Its full text is kept in sqlItems so
    // formulaText rebuilds the original.
    EXPECT_EQ(e.selected()[2], (FormulaEntry{"SQLDATABASE|1@+#+*", kSqlEntryNumber}));
    EXPECT_EQ(e.sqlItems(), (std::vector<std::string>{"odbc||S+D||select 1@+#+*"}));
    EXPECT_EQ(e.formulaText(), formula);
    const FormulaEditor::Shown sql = e.shownEntry(2);
    EXPECT_EQ(sql.connection, "odbc");
    EXPECT_EQ(sql.query, "select 1");
    EXPECT_EQ(e.shownEntry(0).constant, "Name");
    EXPECT_EQ(e.shownEntry(1).constant, "-@+");
}

TEST(FormulaEditor, AddingAndTakingBackRebuildTheFormula) {
    const LabelDocument d = twoSources("Name,Code", "Qty");
    FormulaEditor e(d, "");
    // Index 1 of the available list is Code from source 1.
    e.addField(1, "@++");
    EXPECT_EQ(e.formulaText(), "Code|1@++");
    e.addConstant("100", "@+*");
    e.addConstant("", "@+");  // an empty constant adds nothing
    EXPECT_EQ(e.formulaText(), "Code|1@++||+||100@+*");
    // Removing a field returns it to its original place in the available list.
    e.removeField(0);
    EXPECT_EQ(e.available(), (std::vector<FormulaEntry>{{"Name", 1}, {"Code", 1}, {"Qty", 2}}));
    EXPECT_EQ(e.formulaText(), "100@+*");
    e.removeField(0);  // a constant is not a field
    e.removeConstant(0);
    EXPECT_EQ(e.formulaText(), "");

    e.addAllFields({"@++", "@+", "@+-"});
    EXPECT_TRUE(e.available().empty());
    // Suffixes are paired with the fields in available-list order.
    EXPECT_EQ(e.formulaText(), "Name|1@++||+||Code|1@+||+||Qty|2@+-");
    e.removeField(2);
    e.removeField(0);
    EXPECT_EQ(e.available(), (std::vector<FormulaEntry>{{"Name", 1}, {"Qty", 2}}));
    e.removeAllFields();
    EXPECT_TRUE(e.selected().empty());
    EXPECT_EQ(e.available().size(), 3u);
}

TEST(FormulaEditor, RemovingTheFirstOfTwoSqlItemsKeepsTheSecond) {
    const LabelDocument d;
    FormulaEditor e(d, "");
    e.addSqlItem("c1", "select 1", "@++", "#+");
    e.addSqlItem("c2", "select 2", "@+", "#+*");
    EXPECT_EQ(e.formulaText(), "c1||S+D||select 1@++#+||+||c2||S+D||select 2@+#+*");
    // After the first SQL item is removed, the remaining one is renumbered 1 and keeps its own
    // connection and statement.
    e.removeSqlItem(0);
    ASSERT_EQ(e.selected().size(), 1u);
    EXPECT_EQ(e.selected()[0].text, "SQLDATABASE|1@+#+*");
    EXPECT_EQ(e.formulaText(), "c2||S+D||select 2@+#+*");
    EXPECT_EQ(e.shownEntry(0).connection, "c2");
}

}  // namespace
}  // namespace pelvanto
