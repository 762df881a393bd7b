// Command-line printing: the options of the four-argument form, the
// "key//value" items, and what each form prints, on a recording printer.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/new_document.h"
#include "core/program.h"
#include "data/driver_map.h"
#include "files/label_file_writer.h"
#include "platform/ini_file.h"
#include "print/command_line_print.h"
#include "print/print_run.h"
#include "print_test_support.h"
#include "samples/sample_labels.h"

namespace pelvanto {
namespace {

using Action = CommandLineCounts::Action;
using test::PrintFixture;

TEST(CommandLine, Splitting) {
    EXPECT_TRUE(splitCommandLineList("").empty());
    EXPECT_EQ(splitCommandLineList("a||b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(splitCommandLineList("|5"), (std::vector<std::string>{"", "5"}));
}

TEST(CommandLine, OptionsTable) {
    struct Case {
        std::vector<std::string> options;
        Action action;
        std::optional<bool> dialog;
        std::optional<std::string> quantity;
    } cases[] = {
        {{" "}, Action::Print, false, "1"},
        {{"0"}, Action::Print, false, "1"},
        {{"abc"}, Action::Print, false, "1"},
        {{""}, Action::Print, false, "1"},
        {{"-1"}, Action::Print, true, "1"},
        {{"-2"}, Action::Print, false, std::nullopt},
        {{"-3"}, Action::Print, true, std::nullopt},
        {{"-4"}, Action::OpenPrintSettings, true, std::nullopt},
        {{"1.5"}, Action::Print, true, "1.5"},
        {{"-5"}, Action::Nothing, std::nullopt, std::nullopt},
        {{"-1.5"}, Action::Nothing, std::nullopt, std::nullopt},
        {{"", "5"}, Action::Print, false, "5"},
        {{"-1", "5"}, Action::Print, true, "5"},
        {{"-2", "5"}, Action::Print, false, "5"},
        {{"-3", "5"}, Action::Print, true, "5"},
        {{"-4", "7"}, Action::OpenPrintSettings, true, "7"},
        {{"5", "9"}, Action::Print, true, "5"},
        {{"5", "9", "11"}, Action::Print, true, "5"},
        {{}, Action::Nothing, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const CommandLineCounts got = decideCommandLineCounts(c.options);
        std::string name;
        for (const auto& o : c.options) name += "[" + o + "]";
        EXPECT_EQ(got.action, c.action) << name;
        EXPECT_EQ(got.showPrinterDialog, c.dialog) << name;
        EXPECT_EQ(got.quantity, c.quantity) << name;
    }
}

TEST(CommandLine, ValueItemsNameMarkedObjectsByKey) {
    LabelDocument doc = commandLineValuesLabel();
    doc.barcodes[0].alias = "A";
    struct Case {
        std::vector<std::string> items;
        bool barcodePrints;
        std::string barcodeData;
        bool textPrints;
        std::string textContent;
    } cases[] = {
        {{"条形码1(A)//ABC"}, true, "ABC", false, "0.00"},
        {{"条形码1//ABC"}, false, "000000", false, "0.00"},  // the alias is part of the key
        {{"条形码1(A)"}, true, "000000", false, "0.00"},     // no value: stored content
        {{"条形码1(A)//"}, true, "000000", false, "0.00"},
        {{"条形码1(A)//12//34"}, true, "12", false, "0.00"},     // cut at the second "//"
        {{"条形码1(A) //X"}, false, "000000", false, "0.00"},    // a blank belongs to the key
        {{"文本1//1", "文本1//2"}, false, "000000", true, "1"},  // the first item wins
        {{"文本2//X"}, false, "000000", false, "0.00"},          // not marked: does not print
        {{""}, false, "000000", false, "0.00"},
    };
    for (const Case& c : cases) {
        LabelDocument d = doc;
        applyCommandLineValues(c.items, d);
        EXPECT_EQ(d.barcodes[0].outputFlag, c.barcodePrints) << c.items[0];
        EXPECT_EQ(d.barcodes[0].barcodeData, c.barcodeData) << c.items[0];
        EXPECT_EQ(d.texts[0].outputFlag, c.textPrints) << c.items[0];
        EXPECT_EQ(d.texts[0].content, c.textContent) << c.items[0];
        EXPECT_FALSE(d.texts[1].outputFlag) << c.items[0];
    }
    LabelDocument untouched = doc;
    applyCommandLineValues({}, untouched);
    EXPECT_EQ(untouched, doc);  // no items: nothing changes

    LabelDocument marked = doc;
    markInputObjects(marked);
    EXPECT_TRUE(marked.barcodes[0].outputFlag);
    EXPECT_TRUE(marked.texts[0].outputFlag);
    EXPECT_FALSE(marked.texts[1].outputFlag);
}

// A picture value names a file whose bytes the picture embeds: only a
// regular picture file within the picture limit is read, so that a FIFO, a
// device or a huge file named on the command line can neither hang the run
// nor fill its memory.
TEST(CommandLine, PictureValuesReadOnlyARegularPictureFileWithinTheLimit) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    const std::string good = folder + "good.png";
    ASSERT_TRUE(image.save(QString::fromStdString(good), "PNG"));
    std::ifstream in(good, std::ios::binary);
    const std::vector<uint8_t> goodBytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    const std::string fifo = folder + "pipe.png";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = folder + "huge.png";
    std::filesystem::copy_file(good, huge);
    std::filesystem::resize_file(huge, std::uintmax_t{400} << 20);  // sparse
    const struct {
        std::string path;
        std::vector<uint8_t> bytes;
    } cases[] = {{good, goodBytes}, {fifo, {}}, {"/dev/zero", {}}, {huge, {}}, {folder, {}}};
    for (const auto& c : cases) {
        LabelDocument doc;
        PictureObject picture;
        picture.name = "图片1";
        picture.inputFlag = true;
        picture.pictureData = ByteBlock(std::vector<uint8_t>{1, 2, 3});
        doc.pictures.push_back(picture);
        applyCommandLineValues({"图片1//" + c.path}, doc);
        EXPECT_EQ(doc.pictures[0].pictureFile, c.path);
        EXPECT_EQ(doc.pictures[0].pictureData.bytes(), c.bytes) << c.path;
    }
}

class CommandLineRun : public ::testing::Test {
  protected:
    PrintFixture f;
    std::string label;
    void SetUp() override {
        label = f.folder() + "values.kvx";
        ASSERT_TRUE(writeLabelFile(commandLineValuesLabel(), label));
    }
    int run(std::vector<std::string> args) { return dispatchCommandLinePrint(args).value_or(-1); }
    // A SQLite database of one row (1, 'B1') in the test's folder and the
    // ODBC connection text that opens it; empty when it cannot be made.
    std::string sqlitePartsConnection() {
        const std::string db = f.folder() + "parts.db";
        sqlite3* h = nullptr;
        const bool made =
            sqlite3_open(db.c_str(), &h) == SQLITE_OK &&
            sqlite3_exec(h, "create table t(n integer, name text); insert into t values (1, 'B1');", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        return made ? "Driver={SQLite3};Database=" + db + ";" : std::string();
    }
};

TEST_F(CommandLineRun, FormsAndQuantities) {
    f.set("PrinVolu", "20");
    EXPECT_EQ(run({"pp/", label}), 0);
    EXPECT_EQ(f.job().sheets.size(), 2u);
    EXPECT_EQ(run({"zd/", label, "条形码1//HELLO"}), 0);
    ASSERT_EQ(f.job().sheets.size(), 1u);
    EXPECT_EQ(f.job().textOf(0), "HELLO");
    EXPECT_FALSE(f.job().request.showPrinterDialog);
    EXPECT_EQ(run({"zd/", label, "文本1//7.50", "|25"}), 0);
    EXPECT_EQ(f.job().sheets.size(), 3u);
    EXPECT_EQ(run({"zd/", label, "", "5|9"}), 0);
    EXPECT_TRUE(f.job().request.showPrinterDialog);
    // The run's quantity never reached the settings file.
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", ""), "20");
}

TEST_F(CommandLineRun, SettingsWindowModeShowsAndKeepsItsQuantity) {
    f.set("PrinVolu", "20");
    std::string quantitySeen;
    const auto previous = setPrintSettingsRoutine([&] {
        quantitySeen = readSetting("PrintSetting", "PrinVolu", "");
        startPrintRun();  // the window's own Print button
    });
    EXPECT_EQ(run({"zd/", label, "", "-4|7"}), 0);
    EXPECT_EQ(quantitySeen, "7");
    EXPECT_EQ(readSetting("PrintSetting", "PrinVolu", ""), "7");  // stays, as the window would show it
    EXPECT_EQ(f.job().sheets.size(), 1u);
    setPrintSettingsRoutine(previous);
    EXPECT_NE(run({"zd/", label, "", "-4"}), 0);  // no settings window: reported, nothing printed
}

TEST_F(CommandLineRun, FailuresExitNonZero) {
    EXPECT_NE(run({"pp/", f.folder() + "missing.kvx"}), 0);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(run({"zd/", label, "", "-5"}), 0);  // matches no mode: nothing printed
    EXPECT_TRUE(f.jobs.empty());
    f.set("PrinVolu", "0");
    EXPECT_NE(run({"pp/", label}), 0);                                   // no labels, nothing printed
    EXPECT_FALSE(dispatchCommandLinePrint({"PP/", label}).has_value());  // opens the designer
    EXPECT_FALSE(dispatchCommandLinePrint({}).has_value());
    EXPECT_FALSE(dispatchCommandLinePrint({label}).has_value());
    EXPECT_FALSE(dispatchCommandLinePrint({"bd/", label}).has_value());
    EXPECT_FALSE(dispatchCommandLinePrint({"1", "2", "3", "4", "5", "6", "7"}).has_value());
}

// A switch with a missing or an extra argument, and five or six arguments,
// are a wrong call: what is wrong and the usage go to standard error, the
// status is 64, nothing is printed and the designer does not open.
TEST_F(CommandLineRun, AWrongCallGivesTheUsage) {
    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"pp/"}, "pp/ 后面缺少文件"},
        {{"zd/"}, "zd/ 后面缺少文件"},
        {{"bd/"}, "bd/ 后面缺少文件"},
        {{"pp/", label, "x"}, "pp/ 的参数太多（3 个）"},
        {{"bd/", label, "x"}, "bd/ 的参数太多（3 个）"},
        {{"zd/", label, "v", "o", "x"}, "参数太多（5 个）"},
        {{"a", "b", "c", "d", "e", "f"}, "参数太多（6 个）"},
        {{"pp/", label, "1", "2", "3", "4", "5"}, "pp/ 的参数太多（7 个）"},
        {{"zd/", label, "1", "2", "3", "4", "5"}, "zd/ 的参数太多（7 个）"},
        {{"\xe2\x80\xae/"}, nullptr},  // no switch: the designer opens
    };
    for (const Case& c : cases) {
        f.jobs.clear();
        testing::internal::CaptureStderr();
        const std::optional<int> status = dispatchCommandLinePrint(c.args);
        const std::string said = testing::internal::GetCapturedStderr();
        if (!c.said) {
            EXPECT_FALSE(status.has_value());
            continue;
        }
        EXPECT_EQ(status, std::optional<int>(64)) << c.said;
        EXPECT_EQ(said.rfind(std::string("pelvanto: ") + c.said + "\n", 0), 0u) << said;
        EXPECT_NE(said.find("pelvanto pp/ 标签文件.kvx"), std::string::npos) << said;
        EXPECT_TRUE(f.jobs.empty());
    }
}

// Standard error speaks the interface language a line, the program's name
// first, and a value carries its unshowable characters escaped.
TEST_F(CommandLineRun, MessagesSpeakOneLanguageAndEscapeTheirValues) {
    const std::string hostile = f.folder() + "evil\xe2\x80\xaetxt.kvx\x01\xff";
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"pp/", hostile}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        said.find("pelvanto: 打印失败：无法读取标签文件“" + f.folder() + "evil\\u202Etxt.kvx\\u0001\\xFF”\n"),
        std::string::npos)
        << said;
    EXPECT_EQ(said.find("\xe2\x80\xae"), std::string::npos) << "the override itself: " << said;
    EXPECT_EQ(said.find("cannot be read"), std::string::npos) << said;
}

// zd/ prints the objects marked for command-line input: a label with none
// has nothing to print, and so has a label without objects (exit 3, said).
TEST_F(CommandLineRun, NothingToPrintExitsThreeAndSaysWhy) {
    LabelDocument unmarked = commandLineValuesLabel();
    for (auto& b : unmarked.barcodes) b.inputFlag = false;
    for (auto& t : unmarked.texts) t.inputFlag = false;
    const std::string file = f.folder() + "unmarked.kvx";
    ASSERT_TRUE(writeLabelFile(unmarked, file));
    LabelDocument empty;
    initNewLabelDocument(empty);
    const std::string emptyFile = f.folder() + "empty.kvx";
    ASSERT_TRUE(writeLabelFile(empty, emptyFile));
    // A coloured, shaded page whose background is switched off prints white.
    LabelDocument switchedOff = empty;
    switchedOff.page.showBackground = false;
    switchedOff.page.labelColour = 0x00FFFF;
    switchedOff.page.fillPattern = 3;
    const std::string switchedOffFile = f.folder() + "switched-off.kvx";
    ASSERT_TRUE(writeLabelFile(switchedOff, switchedOffFile));
    struct Case {
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {{"zd/", file}, "pelvanto: 没有打印：标签中没有标记为命令行输入的对象\n"},
        {{"zd/", file, "条形码1//HELLO"}, "pelvanto: 没有打印：标签中没有标记为命令行输入的对象\n"},
        {{"zd/", file, "", "3"}, "pelvanto: 没有打印：标签中没有标记为命令行输入的对象\n"},
        {{"pp/", emptyFile}, "pelvanto: 没有打印：标签中没有要打印的对象。\n"},
        {{"pp/", switchedOffFile}, "pelvanto: 没有打印：标签中没有要打印的对象。\n"},
        {{"zd/", label, "文本9//X"},
         "pelvanto: 没有打印：标签中没有要打印的对象。\n"},  // names no marked object
    };
    for (const Case& c : cases) {
        f.jobs.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), 3) << c.args.size() << " " << c.said;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_TRUE(f.jobs.empty());
    }
}

// A value from the command line reaches the barcode unchecked: characters
// its symbology has no bars for stop the run, named, instead of printing as
// other data.
TEST_F(CommandLineRun, AValueTheSymbologyCannotEncodeIsRefused) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"zd/", label, "条形码1//名称ABC"}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("条形码1"), std::string::npos) << said;
    EXPECT_NE(said.find("\"名\" \"称\""), std::string::npos) << said;
    ASSERT_FALSE(f.jobs.empty());
    EXPECT_FALSE(f.job().complete);
    EXPECT_EQ(run({"zd/", label, "条形码1//ABC-1"}), 0);
}

TEST_F(CommandLineRun, ADataSourceThatCannotBeConnectedStopsTheRun) {
    const test::ShippedPacks english("2");  // standard error in English gives the check's reasons
    const std::string source = f.folder() + "parts.txt";
    const std::string bound = f.folder() + "bound.kvx";
    ASSERT_TRUE(writeLabelFile(textSourceLabel(source, 1, 3), bound));
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"pp/", bound}), 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(f.jobs.empty());  // stopped before a job began
    EXPECT_NE(said.find("cannot be connected: the text file"), std::string::npos) << said;
    // A source refused for where it lies says so.
    const std::string system = f.folder() + "system.kvx";
    ASSERT_TRUE(writeLabelFile(textSourceLabel("/proc/self/status", 1, 3), system));
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"pp/", system}), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("lies under /proc"), std::string::npos) << told;
    // The same label prints once its source is there.
    std::ofstream(source) << "A1\nA2\nA3\n";
    EXPECT_EQ(run({"pp/", bound}), 0);
    ASSERT_FALSE(f.jobs.empty());
    EXPECT_NE(f.job().textOf(0).find("A3"), std::string::npos);
}

TEST_F(CommandLineRun, RefusedLabelSqlStopsTheRunWithTheReason) {
    const test::ShippedPacks english("2");
    const auto drivers = registeredOdbcDrivers();
    if (std::find(drivers.begin(), drivers.end(), "SQLite3") == drivers.end())
        GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    const std::string text = sqlitePartsConnection();
    ASSERT_FALSE(text.empty());
    const std::string db = f.folder() + "parts.db";
    LabelDocument doc = textSourceLabel("unused.txt", 1, 1);
    DataSourceObject& source = doc.dataSources.at(0);
    source.kind = DataSourceKind::Custom;
    source.server = text;
    const std::string bound = f.folder() + "sql.kvx";
    auto runWith = [&](const LabelDocument& d, std::string& said) {
        EXPECT_TRUE(writeLabelFile(d, bound));
        f.jobs.clear();
        testing::internal::CaptureStderr();
        const int status = run({"pp/", bound});
        said = testing::internal::GetCapturedStderr();
        return status;
    };
    std::string said;
    // The source's own query: two statements.
    source.tableName = "select name from t; delete from t";
    EXPECT_EQ(runWith(doc, said), 1);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(said.find("the query of the data source"), std::string::npos) << said;
    EXPECT_NE(said.find("only one statement"), std::string::npos) << said;

    // A query the driver fails (its table is gone since the label was saved).
    source.tableName = "select name from gone";
    EXPECT_EQ(runWith(doc, said), 1);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(said.find("the query of the data source \"" + source.name + "\" failed: "), std::string::npos)
        << said;

    // A query that fails from its second row on: the run stops at that
    // record, naming the object, not printing it without its value.
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "insert into t values (2, 'B2');", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    source.tableName =
        "select case when n > 1 then abs(-9223372036854775807 - 1) else name end as name from t";
    source.lastRecord = 2;
    doc.barcodes.at(0).reservedText = doc.texts.at(0).reservedText = "name";
    doc.barcodes.at(0).name = "条形码1";
    EXPECT_EQ(runWith(doc, said), 1) << said;
    EXPECT_NE(said.find("条形码1"), std::string::npos) << said;
    EXPECT_NE(said.find(" 2 "), std::string::npos) << said;  // the record
    ASSERT_FALSE(f.jobs.empty());
    EXPECT_FALSE(f.job().complete);
    source.lastRecord = 1;

    // A query the guard lets run prints the column its objects read.
    source.tableName = "select name from t order by n";
    doc.barcodes.at(0).reservedText = doc.texts.at(0).reservedText = "NAME";  // as columns are found
    EXPECT_EQ(runWith(doc, said), 0) << said;
    ASSERT_FALSE(f.jobs.empty());
    EXPECT_NE(f.job().textOf(0).find("B1"), std::string::npos);
    // A field the query does not give: nothing printed, the object and field named.
    doc.texts.at(0).name = "文本1";
    doc.texts.at(0).reservedText = "price";
    EXPECT_EQ(runWith(doc, said), 1);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(said.find("the field \"price\" of the object \"文本1\""), std::string::npos) << said;
    doc.texts.at(0).reservedText = "name";

    // A formula's SQL item that loads code.
    TextObject formula;
    formula.name = "文本9";
    formula.contentType = 6;
    formula.layer = 1;
    formula.formula = text + "||S+D||select load_extension('/tmp/evil.so')@+";
    doc.texts.push_back(formula);
    EXPECT_EQ(runWith(doc, said), 1);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(said.find("the SQL of the formula of \"文本9\" is refused: "), std::string::npos) << said;
    EXPECT_NE(said.find("load_extension"), std::string::npos) << said;

    // A page header that is a label file prints with that label's sources:
    // its refused query stops the run as well, the header label named.
    doc.texts.pop_back();
    LabelDocument header = doc;
    header.dataSources.at(0).tableName = "select name from t; delete from t";
    const std::string headerFile = f.folder() + "header.kvx";
    ASSERT_TRUE(writeLabelFile(header, headerFile));
    doc.printLayout.printHeader = true;
    doc.printLayout.header.contentKind = 2;
    doc.printLayout.header.labelFile = headerFile;
    EXPECT_EQ(runWith(doc, said), 1);
    EXPECT_TRUE(f.jobs.empty());
    EXPECT_NE(said.find("the page header label \"" + headerFile + "\": the query of the data source"),
              std::string::npos)
        << said;
}

// In Chinese the command line says why the check stopped the run in Chinese
// from its frame to the reason, on one line: the designer's message with its
// lines joined (names and paths as the label gives them).
TEST_F(CommandLineRun, ACheckThatStopsTheRunSaysWhyInTheInterfaceLanguage) {
    const auto drivers = registeredOdbcDrivers();
    const bool sqlite = std::find(drivers.begin(), drivers.end(), "SQLite3") != drivers.end();
    const std::string text = sqlitePartsConnection();
    ASSERT_FALSE(text.empty());
    const std::string db = f.folder() + "parts.db";
    const std::string missing = f.folder() + "parts.txt";
    LabelDocument query = textSourceLabel("unused.txt", 1, 1);
    query.dataSources.at(0).kind = DataSourceKind::Custom;
    query.dataSources.at(0).server = text;
    query.dataSources.at(0).tableName = "select name from t; delete from t";
    LabelDocument formula = textSourceLabel(missing, 1, 1);
    formula.barcodes.clear();
    formula.texts.at(0).name = "文本9";
    formula.texts.at(0).contentType = 6;
    formula.texts.at(0).formula = text + "||S+D||select load_extension('/tmp/evil.so')@+";
    const std::string headerFile = f.folder() + "header.kvx";
    ASSERT_TRUE(writeLabelFile(query, headerFile));
    LabelDocument headed = commandLineValuesLabel();
    headed.printLayout.printHeader = true;
    headed.printLayout.header.contentKind = 2;
    headed.printLayout.header.labelFile = headerFile;
    const std::string source = query.dataSources.at(0).name;
    const std::string oneField = f.folder() + "one-field.txt";
    std::ofstream(oneField) << "A1\nA2\n";
    LabelDocument fewerFields = textSourceLabel(oneField, 1, 2);
    fewerFields.dataSources.at(0).delimiterOption = 3;  // comma separated
    fewerFields.dataSources.at(0).delimiterText = ",";
    fewerFields.barcodes.at(0).name = "条形码1";
    fewerFields.barcodes.at(0).reservedText = "字段2";
    fewerFields.barcodes.at(0).dataField = 1;
    fewerFields.texts.clear();
    LabelDocument headerGone = headed;
    headerGone.printLayout.header.labelFile = f.folder() + "gone.kvx";
    LabelDocument noDriver = query;
    noDriver.dataSources.at(0).server = "Driver={No Such Driver};Database=" + db + ";";
    struct Case {
        const char* what;
        LabelDocument label;
        bool needsSqlite;
        const char* language;
        std::string said;
    } cases[] = {
        {"a text file not there", textSourceLabel(missing, 1, 3), false, "0",
         "打印失败：数据源: " + source + "；数据源连接失败：找不到文本文件“" + missing + "”"},
        {"a text file not there", textSourceLabel(missing, 1, 3), false, "1",
         "列印失敗：資料源: " + source + "；資料源連接失敗：找不到文字檔案「" + missing + "」"},
        {"a system file", textSourceLabel("/proc/self/status", 1, 3), false, "0",
         "打印失败：数据源: " + source + "；数据源连接失败：文本数据源位于 /proc、/sys 或 /dev 下"},
        {"a system file", textSourceLabel("/proc/self/status", 1, 3), false, "1",
         "列印失敗：資料源: " + source + "；資料源連接失敗：文字資料源位於 /proc、/sys 或 /dev 下"},
        {"a query of two statements", query, true, "0",
         "打印失败：数据源: " + source + "；数据源的查询失败：标签的数据源上只能运行一条语句"},
        {"a query of two statements", query, true, "1",
         "列印失敗：資料源: " + source + "；資料源的查詢失敗：標籤的資料源上只能執行一條陳述式"},
        {"a driver that is not installed", noDriver, false, "0",
         "打印失败：数据源: " + source + "；数据源连接失败：没有安装 ODBC 驱动程序“No Such Driver”"},
        {"a driver that is not installed", noDriver, false, "1",
         "列印失敗：資料源: " + source + "；資料源連接失敗：沒有安裝 ODBC 驅動程式「No Such Driver」"},
        {"a page header label not there", headerGone, false, "0",
         "打印失败：页眉标签: " + f.folder() + "gone.kvx；该标签文件不存在或无法打开。"},
        {"a page header label not there", headerGone, false, "1",
         "列印失敗：頁首標籤: " + f.folder() + "gone.kvx；該標籤檔案不存在或無法開啟。"},
        {"a first record without the bound field", fewerFields, false, "0",
         "打印失败：对象“条形码1”没有第 1 条记录的值（数据源“" + source +
             "”，字段“字段2”）：该记录只有 1 个字段。没有打印任何标签。"},
        {"a first record without the bound field", fewerFields, false, "1",
         "列印失敗：物件「条形码1」沒有第 1 筆記錄的值（資料源「" + source +
             "」，欄位「字段2」）：該記錄只有 1 個欄位。沒有列印任何標籤。"},
        {"a formula that loads code", formula, true, "0",
         "打印失败：对象: 文本9；公式的 SQL 查询失败：不允许使用函数 load_extension select "
         "load_extension('/tmp/evil.so')"},
        {"a formula that loads code", formula, true, "1",
         "列印失敗：物件: 文本9；公式的 SQL 查詢失敗：不允許使用函數 load_extension select "
         "load_extension('/tmp/evil.so')"},
        {"a page header label whose query is refused", headed, true, "0",
         "打印失败：页眉标签: " + headerFile + "；数据源: " + source +
             "；数据源的查询失败：标签的数据源上只能运行一条语句"},
        {"a page header label whose query is refused", headed, true, "1",
         "列印失敗：頁首標籤: " + headerFile + "；資料源: " + source +
             "；資料源的查詢失敗：標籤的資料源上只能執行一條陳述式"},
    };
    const std::string file = f.folder() + "checked.kvx";
    for (const Case& c : cases) {
        if (c.needsSqlite && !sqlite) continue;
        SCOPED_TRACE(std::string(c.what) + " in language " + c.language);
        ASSERT_TRUE(writeLabelFile(c.label, file));
        const test::ShippedPacks packs(c.language);
        f.jobs.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run({"pp/", file}), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        // The line of the command line, alone: it says what the message box
        // of the designer says.
        EXPECT_EQ(said, "pelvanto: " + c.said + "\n");
        // The designer's message box tells the same, a part to a line.
        const std::string& box = printRun().lastOutcome.userMessage;
        const std::string separator = "；";
        std::string parts = c.said.substr(c.said.find("：") + std::string("：").size());
        for (size_t at; (at = parts.find(separator)) != std::string::npos;
             parts.erase(0, at + separator.size()))
            EXPECT_NE(box.find(parts.substr(0, at) + "\r\n"), std::string::npos) << box;
        EXPECT_EQ(box.substr(box.size() - std::min(box.size(), parts.size())), parts) << box;
        EXPECT_TRUE(f.jobs.empty());
    }
}

}  // namespace
}  // namespace pelvanto
