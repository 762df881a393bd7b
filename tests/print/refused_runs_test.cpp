// Runs that would print something other than what they were asked to print
// are refused, through `pp/` and `zd/` as main() starts them: a start
// position past the labels of the run (nothing to print, exit 3), a barcode
// value its symbology's rule refuses, whichever road it came by (exit 1,
// naming the object, the record and the value), a formula's field item that
// has no value for the label (exit 1, as a bound field). Each says why on one
// line of standard error in the pack's language, and the reason of a run
// refused before it began is said once.
#include <gtest/gtest.h>

#include <fstream>

#include "barcode/symbology_table.h"
#include "core/object_types.h"
#include "data/dynamic_input.h"
#include "files/label_file_writer.h"
#include "print/command_line_print.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using test::PrintFixture;
using test::ShippedPacks;

// The lines of standard error, each without its line break.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

class RefusedRun : public ::testing::Test {
  protected:
    PrintFixture f;

    struct Said {
        int status = -1;
        std::string errors;
    };
    Said run(const std::vector<std::string>& args) {
        testing::internal::CaptureStderr();
        Said said;
        said.status = dispatchCommandLinePrint(args).value_or(-1);
        said.errors = testing::internal::GetCapturedStderr();
        return said;
    }
    std::string write(const LabelDocument& label, const std::string& name) {
        const std::string file = f.folder() + name + ".kvx";
        EXPECT_TRUE(writeLabelFile(label, file));
        return file;
    }
    // A label whose only object is one barcode of `symbology` with `data`.
    static LabelDocument barcodeLabel(int32_t symbology, const std::string& data, int32_t dataType = 0) {
        LabelDocument label = commandLineValuesLabel();
        label.texts.clear();
        label.barcodes.at(0).symbology = symbology;
        label.barcodes.at(0).barcodeData = data;
        label.barcodes.at(0).dataType = dataType;
        return label;
    }
    // A comma-separated text source of `lines`, range first to last, with
    // one text showing `formula`: its labels are counted by the quantity.
    LabelDocument formulaLabel(const std::string& lines, int lastRecord, const std::string& formula) {
        const std::string source = f.folder() + "formula-source.txt";
        std::ofstream(source) << lines;
        LabelDocument label = textSourceLabel(source, 1, lastRecord);
        label.dataSources.at(0).delimiterOption = 3;
        label.dataSources.at(0).delimiterText = ",";
        label.barcodes.clear();
        TextObject& t = label.texts.at(0);
        t.name = "文本1";
        t.contentType = TextContentType::Formula;
        t.formula = formula;
        t.dataSourceNumber = 0;
        return label;
    }
};

// The rule that labels below the start position are not printed stays: a
// start position past the last label of the run leaves none, and the run is
// refused before a job begins, in each pack's words.
TEST_F(RefusedRun, AStartPositionPastTheLabelsOfTheRunPrintsNothing) {
    const std::string serial = write(serialBarcodeLabel("1"), "serial");
    const std::string records = f.folder() + "three.txt";
    std::ofstream(records) << "A1\nA2\nA3\n";
    const std::string bound = write(textSourceLabel(records, 1, 3), "bound");
    struct Case {
        std::string file;
        const char* quantity;
        const char* start;
        int status;
        const char* labels;  // of the run, as said
    } cases[] = {
        {serial, "10", "11", 3, "10"},  // a part-used sheet's start kept for a full run
        {serial, "3", "10", 3, "3"},    {serial, "10", "10", 0, nullptr},  // the last label alone
        {bound, "10", "4", 3, "3"},  // the records count the labels, not the quantity
        {bound, "10", "3", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " quantity " + c.quantity + " from " + c.start);
        f.jobs.clear();
        f.set("PrinVolu", c.quantity);
        f.set("StartPosit", c.start);
        const Said said = run({"pp/", c.file});
        EXPECT_EQ(said.status, c.status) << said.errors;
        if (c.status == 0) {
            ASSERT_EQ(f.jobs.size(), 1u);
            EXPECT_TRUE(f.job().complete);
            EXPECT_EQ(f.job().sheets.size(), 1u);
            continue;
        }
        EXPECT_TRUE(f.jobs.empty()) << "a job began";
        EXPECT_EQ(said.errors, std::string("pelvanto: 没有打印：起始位置 ") + c.start + " 在本次打印的 " +
                                   c.labels + " 张标签之后，没有标签可打印。\n");
    }
    f.set("PrinVolu", "10");
    f.set("StartPosit", "11");
    const struct {
        const char* language;
        const char* said;
    } packs[] = {
        {"0", "pelvanto: 没有打印：起始位置 11 在本次打印的 10 张标签之后，没有标签可打印。\n"},
        {"1", "pelvanto: 沒有列印：起始位置 11 在本次列印的 10 張標籤之後，沒有標籤可列印。\n"},
        {"2",
         "pelvanto: nothing printed: The start position 11 lies past the 10 labels of the run: no label is "
         "left to print.\n"},
    };
    for (const auto& p : packs) {
        const ShippedPacks language(p.language);
        const Said said = run({"pp/", serial});
        EXPECT_EQ(said.status, 3);
        EXPECT_EQ(said.errors, p.said);
    }
}

// Every symbology whose data has fixed lengths: a value of an allowed length
// prints, one a digit longer stops the run naming the object, the record,
// the value and what the symbology takes.
TEST_F(RefusedRun, EveryFixedLengthSymbologyRefusesAValueOfAnotherLength) {
    int checked = 0;
    for (int32_t code = 0; code < 40; ++code) {
        const SymbologyRow* row = symbologyRow(code);
        ASSERT_NE(row, nullptr);
        if (row->data.lengths[0] == 0) continue;
        ++checked;
        SCOPED_TRACE(row->name);
        const std::string digits = "012345678901234567890123";
        const std::string good = digits.substr(0, row->data.lengths[0]);
        std::size_t longest = 0;
        for (std::size_t l : row->data.lengths) longest = std::max(longest, l);
        const std::string bad = digits.substr(0, longest + 1);
        f.jobs.clear();
        const Said printed = run({"pp/", write(barcodeLabel(code, good), "good")});
        EXPECT_EQ(printed.status, 0) << printed.errors;
        const Said refused = run({"pp/", write(barcodeLabel(code, bad), "bad")});
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(
            refused.errors.find("pelvanto: 打印失败：条码“条形码1”在第 1 条记录的数据“" + bad + "”不符合 "),
            std::string::npos)
            << refused.errors;
        EXPECT_NE(refused.errors.find("应该是"), std::string::npos) << refused.errors;
        ASSERT_EQ(f.jobs.size(), 2u);
        EXPECT_FALSE(f.job().complete) << "the refused run's job was ended as complete";
    }
    // EAN-13, EAN-8, UPC-A, UPC-E, UPC-E0/E1, the supplements, ITF-14,
    // EAN/UCC-14, SSCC-18, OPC, PZN, Swiss PostParcel, the supervision code,
    // PostNet, Planet and the four Australia Post codes.
    EXPECT_EQ(checked, 21);
}

// The value a barcode gets at print time passes its symbology's rule
// whichever road it came by: a serial grown past its digits, a field, a
// formula, a typed value, a command-line value. The run stops at the record
// that breaks it.
TEST_F(RefusedRun, EachRoadOfABarcodesValueIsHeldToItsSymbologysRule) {
    const std::string source = f.folder() + "codes.txt";
    std::ofstream(source) << "400638133393\n40063813339310\n";
    LabelDocument field = textSourceLabel(source, 1, 2);
    field.texts.clear();
    field.barcodes.at(0).name = "条形码1";
    field.barcodes.at(0).symbology = Symbology::Ean13;
    LabelDocument formula = barcodeLabel(Symbology::Ean13, "", BarcodeDataType::Formula);
    formula.barcodes.at(0).formula = "400638@+||+||1333931@+";
    const DynamicInputRoutine typing = setDynamicInputRoutine(
        [](const std::string&, int, int label) { return label == 1 ? "1234567" : "12"; });
    struct Case {
        const char* road;
        std::vector<std::string> args;
        const char* quantity;
        std::string said;
    } cases[] = {
        {"serial",
         {"pp/", write(barcodeLabel(Symbology::Ean13, "999999999998", BarcodeDataType::Serial), "serial")},
         "10",
         "条码“条形码1”在第 3 条记录的数据“1000000000000”不符合 EAN-13|JAN-13 "
         "的规则：条码字符数目错误！应该是 12 "
         "个数字字符！不能打印。"},
        {"field", {"pp/", write(field, "field")}, "10", "在第 2 条记录的数据“40063813339310”不符合 EAN-13"},
        {"formula",
         {"pp/", write(formula, "formula")},
         "1",
         "在第 1 条记录的数据“4006381333931”不符合 EAN-13"},
        {"typed",
         {"pp/", write(barcodeLabel(Symbology::Ean8, "", BarcodeDataType::TypedInput), "typed")},
         "2",
         "在第 2 条记录的数据“12”不符合 EAN-8"},
        {"command line",
         {"zd/", write(barcodeLabel(Symbology::UpcA, "01234567890"), "values"), "条形码1//012345678905"},
         "1",
         "在第 1 条记录的数据“012345678905”不符合 UPC-A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        f.jobs.clear();
        f.set("PrinVolu", c.quantity);
        const Said said = run(c.args);
        EXPECT_EQ(said.status, 1) << said.errors;
        EXPECT_NE(said.errors.find(c.said), std::string::npos) << said.errors;
        ASSERT_EQ(f.jobs.size(), 1u);
        EXPECT_FALSE(f.job().complete);
    }
    setDynamicInputRoutine(typing);
    // In each pack: the object, the record, the value and the window's own words.
    f.set("PrinVolu", "10");
    const struct {
        const char* language;
        const char* said;
    } packs[] = {
        {"0",
         "pelvanto: 打印失败：条码“条形码1”在第 3 条记录的数据“1000000000000”不符合 EAN-13|JAN-13 "
         "的规则：条码字符数目错误！应该是 12 个数字字符！不能打印。\n"},
        {"1",
         "pelvanto: 列印失敗：條碼「条形码1」在第 3 筆記錄的資料「1000000000000」不符合 EAN-13|JAN-13 "
         "的規則：條碼字元數目錯誤！應該是 12 個數字字元！不能列印。\n"},
        {"2",
         "pelvanto: printing failed: The data of barcode \"条形码1\" for record 3, \"1000000000000\", breaks "
         "the rule of EAN-13|JAN-13: Bar data input error, the digit is 12. It is not printed.\n"},
    };
    for (const auto& p : packs) {
        const ShippedPacks language(p.language);
        const Said said = run(cases[0].args);
        EXPECT_EQ(said.status, 1);
        EXPECT_EQ(said.errors, p.said);
    }
}

// A formula's field item stops the run as a bound field does: past the
// source's range (its labels are counted by the quantity), past the records
// the source now has, or a field the record lacks.
TEST_F(RefusedRun, AFormulasFieldItemWithoutAValueStopsTheRun) {
    const std::string records = "A1,B1\nA2,B2\nA3,B3\n";
    struct Case {
        const char* what;
        int lastRecord;
        const char* formula;
        const char* quantity;
        int status;
        std::string said;
    } cases[] = {
        {"within the range", 3, "字段1|1@+||+||-Z@+||+||字段2|1@+", "3", 0, ""},
        {"past the range", 3, "字段1|1@+||+||-Z@+||+||字段2|1@+", "4", 1,
         "对象“文本1”没有第 4 条记录的值（数据源“数据源1”，字段“字段1”）：第 4 条记录在数据源的第 1 至 3 "
         "条记录之外。没有打印任何标签。"},
        {"past the records", 5, "字段1|1@+", "4", 1,
         "对象“文本1”没有第 4 条记录的值（数据源“数据源1”，字段“字段1”）："},
        {"a field the record lacks", 3, "字段1|1@+||+||字段3|1@+", "1", 1,
         "对象“文本1”没有第 1 条记录的值（数据源“数据源1”，字段“字段3”）：该记录只有 2 个字段。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.jobs.clear();
        f.set("PrinVolu", c.quantity);
        const std::string file = write(formulaLabel(records, c.lastRecord, c.formula), "formula");
        const Said said = run({"pp/", file});
        EXPECT_EQ(said.status, c.status) << said.errors;
        ASSERT_EQ(f.jobs.size(), 1u);
        EXPECT_EQ(f.job().complete, c.status == 0);
        if (c.status == 0) {
            EXPECT_NE(f.job().textOf(0).find("A3-ZB3"), std::string::npos) << f.job().textOf(0);
            continue;
        }
        EXPECT_NE(said.errors.find("pelvanto: 打印失败：" + c.said), std::string::npos) << said.errors;
    }
    f.set("PrinVolu", "4");
    const ShippedPacks english("2");  // the source is made under its English name
    const Said said = run({"pp/", write(formulaLabel(records, 3, "字段1|1@+"), "english")});
    EXPECT_EQ(said.errors,
              "pelvanto: printing failed: The object \"文本1\" has no value for record 4 (data source "
              "\"Database1\", field \"字段1\"): record 4 lies past the records 1 to 3 of the data source. "
              "Nothing was printed.\n");
}

// A run refused before it began shows its reason in a box; without windows
// that reason reaches standard error once, on the form's own line, in every
// pack (English gives the check's reason in its own words).
TEST_F(RefusedRun, ARefusedRunsReasonIsSaidOnce) {
    const std::string missing = f.folder() + "parts.txt";
    const std::string file = write(textSourceLabel(missing, 1, 3), "missing");
    for (const char* language : {"0", "1", "2"}) {
        SCOPED_TRACE(language);
        const ShippedPacks pack(language);
        const Said said = run({"pp/", file});
        EXPECT_EQ(said.status, 1);
        const std::vector<std::string> lines = linesOf(said.errors);
        ASSERT_EQ(lines.size(), 1u) << said.errors;
        EXPECT_NE(lines[0].find(missing), std::string::npos) << lines[0];
    }
}

// Every line of a wrong call's answer begins with the program's name, the
// usage's lines too, in every pack.
TEST_F(RefusedRun, AWrongCallsUsageLinesBeginWithTheProgramsName) {
    for (const char* language : {"0", "1", "2"}) {
        SCOPED_TRACE(language);
        const ShippedPacks pack(language);
        const Said said = run({"pp/"});
        EXPECT_EQ(said.status, 64);
        const std::vector<std::string> lines = linesOf(said.errors);
        ASSERT_EQ(lines.size(), 5u) << said.errors;
        for (const std::string& line : lines) EXPECT_EQ(line.rfind("pelvanto: ", 0), 0u) << line;
        EXPECT_NE(lines[4].find("zd/"), std::string::npos) << lines[4];
    }
}

}  // namespace
}  // namespace pelvanto
