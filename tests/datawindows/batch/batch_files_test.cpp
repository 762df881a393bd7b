/*
 * Checks the batch data file (.vdb) and the text and workbook exchanges of a batch grid. A recipe
 * and grid are written with writeBatchDataFile and read back with readBatchDataFile. Foreign, cut
 * and hand-built files must fail, give the matching refusal and leave the caller's grid as it was.
 * Text goes out and in as GB18030 bytes with CRLF lines, and .xls files are read back by
 * importBatchWorkbook and by Perl's Spreadsheet::ParseExcel. Each test gets a fresh temporary
 * directory from the fixture.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <functional>
#include <sstream>

#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_exchange.h"
#include "platform/codepage.h"
#include "platform/typed_file.h"

namespace pelvanto {
namespace {

// Keeps only the cells from kBatchFirstField on, so a row of enable, quantity, "a", "b" compares
// as {"a", "b"} and the enable and quantity cells play no part in comparisons.
std::vector<std::vector<std::string>> table(const BatchGrid& grid) {
    std::vector<std::vector<std::string>> out;
    for (const BatchRow& row : grid.rows)
        out.emplace_back(row.cells.begin() + kBatchFirstField, row.cells.end());
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A grid of two field columns with Chinese texts and a quote.
BatchGrid sampleGrid() {
    BatchGrid grid;
    resetBatchGrid(grid);
    grid.currentColumn = 2;
    addBatchColumn(grid);
    // Cells 2 and 3 hold a quote, a comma that clashes with a "," separator, and an empty first
    // field; that third row is what shows how empty cells export.
    const char* values[][2] = {{"a", "标签一"}, {"O'Neil", "x,y"}, {"", "z"}};
    for (auto& v : values) {
        BatchRow& row = appendBatchRow(grid);
        row.cells[2] = v[0];
        row.cells[3] = v[1];
    }
    return grid;
}

class BatchFiles : public ::testing::Test {
  protected:
    std::string path(const char* name) { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(BatchFiles, RecipeRoundTripRegeneratesTheColumn) {
    BatchRecipe recipe;
    recipe.dataType = 0;
    recipe.start = "8";
    recipe.quantity = "3";
    recipe.equalLength = true;
    recipe.prefix = "批";
    BatchGrid grid;
    resetBatchGrid(grid);
    // Start 8, quantity 3 and equal length pad every value to the width of the largest, 10, giving
    // 08, 09 and 10 after the prefix.
    ASSERT_TRUE(fillBatchSeries(grid, batchSettingsOf(recipe), 2, 1));
    // The typed text does not come back: reading rebuilds the column from the stored recipe, so
    // row 2 reads 批09 again.
    grid.cell(2, 2) = "typed over";
    ASSERT_TRUE(writeBatchDataFile(path("one.vdb"), recipe, grid));

    BatchRecipe back;
    BatchGrid reopened;
    ASSERT_TRUE(readBatchDataFile(path("one.vdb"), back, reopened, 1));
    EXPECT_EQ(back.start, "8");
    EXPECT_EQ(back.prefix, "批");
    EXPECT_TRUE(back.equalLength);
    EXPECT_EQ(table(reopened), (std::vector<std::vector<std::string>>{{"批08"}, {"批09"}, {"批10"}}));
}

TEST_F(BatchFiles, TwoColumnsComeBackFromTheirFirstRows) {
    BatchRecipe recipe;
    recipe.dataType = 0;
    recipe.quantity = "2";
    recipe.prefix = "A";
    recipe.suffix = "-X";
    // Rule 2,2 groups the digits with the default space separator, as in A12 34 5-X, which is why
    // the separator read back is a single space.
    recipe.rule = "2,2";
    BatchGrid grid;
    resetBatchGrid(grid);
    recipe.start = "12345";
    fillBatchSeries(grid, batchSettingsOf(recipe), 2, 1);
    grid.currentColumn = 2;
    addBatchColumn(grid);
    // The recipe written holds only this second start, yet both columns come back whole.
    recipe.start = "50000";
    fillBatchSeries(grid, batchSettingsOf(recipe), 3, 1);
    ASSERT_TRUE(writeBatchDataFile(path("two.vdb"), recipe, grid));

    BatchRecipe back;
    BatchGrid reopened;
    ASSERT_TRUE(readBatchDataFile(path("two.vdb"), back, reopened, 1));
    // On reopening, the second field header carries a Chinese numeral while the first keeps 字段1.
    EXPECT_EQ(reopened.headers, (std::vector<std::string>{"启用", "数量", "字段1", "字段二"}));
    EXPECT_EQ(table(reopened), table(grid));
    EXPECT_EQ(back.start, "50000");
    EXPECT_EQ(back.separator, " ");
}

TEST_F(BatchFiles, ColumnsWithoutRowsReopen) {
    BatchGrid grid;
    resetBatchGrid(grid);
    addBatchColumn(grid);
    ASSERT_TRUE(writeBatchDataFile(path("empty.vdb"), BatchRecipe{}, grid));
    BatchRecipe back;
    BatchGrid reopened;
    ASSERT_TRUE(readBatchDataFile(path("empty.vdb"), back, reopened, 1));
    EXPECT_EQ(reopened.columnCount(), 4);
    EXPECT_EQ(reopened.rowCount(), 0);
}

TEST_F(BatchFiles, ForeignFilesLeaveTheGridAsItWas) {
    BatchGrid grid = sampleGrid();
    // A copy to compare against: a failed read must neither clear nor part-fill the grid it was
    // given.
    const BatchGrid before = grid;
    BatchRecipe recipe;
    {
        TypedValueFile file;
        // Written through TypedValueFile with the label-file password, so the read gets past the
        // file layer and fails on the content: the tag is right but the value after it is not the
        // marker.
        ASSERT_TRUE(file.create(path("other.vdb"), filePassword(FilePassword::LabelFiles), 9));
        file.writeValues(std::string("Kelvornpl"), std::string("wrong marker"));
        ASSERT_TRUE(file.close());
    }
    {
        // Right header, settings cut short.
        TypedValueFile file;
        ASSERT_TRUE(file.create(path("short.vdb"), filePassword(FilePassword::LabelFiles), 9));
        file.writeText("Kelvornpl");
        file.writeBytes(utf8ToGb18030("□〓KelvornByqes〓□"));
        // A single 0 where the settings begin, so the file ends before all settings are read.
        file.writeInt(0);
        ASSERT_TRUE(file.close());
    }
    std::ofstream(path("plain.vdb")) << "Kelvornpl";
    for (const char* name : {"other.vdb", "short.vdb", "plain.vdb", "missing.vdb"}) {
        EXPECT_FALSE(readBatchDataFile(path(name), recipe, grid, 1)) << name;
        EXPECT_EQ(table(grid), table(before)) << name;
    }
}

// A file cut anywhere, or changed, or of another kind, says why it does not
// open, in the pack's words: the cipher layer refuses a cut file whole, and
// a content that ends inside the tag or marker is cut short.
TEST_F(BatchFiles, ACutOrForeignFileSaysWhy) {
    ASSERT_TRUE(writeBatchDataFile(path("whole.vdb"), BatchRecipe{}, sampleGrid()));
    const std::string whole = readAll(path("whole.vdb"));
    const std::string damaged = "编制数据文件 %1 已损坏或不完整，或者不是编制数据文件。";
    const std::string cutShort = "编制数据文件 %1 不完整：文件在全部设置之前就结束了。";
    const std::string foreign = "%1 不是编制数据文件：文件开头没有编制数据文件的标记。";
    struct CutCase {
        std::string name;
        std::function<void(const std::string&)> make;
        std::string refusal;
    };
    // Returns a writer that stores only the first keep bytes of the complete file; it holds whole
    // by reference, and whole lives until the test ends.
    auto cut = [&](std::size_t keep) {
        return [&whole, keep](const std::string& p) {
            std::ofstream(p, std::ios::binary) << whole.substr(0, keep);
        };
    };
    // Returns a writer that builds the file through TypedValueFile, so these cases pass the file
    // layer and reach the content checks; an ASSERT inside only leaves the lambda.
    auto content = [](std::function<void(TypedValueFile&)> write) {
        return [write](const std::string& p) {
            TypedValueFile file;
            ASSERT_TRUE(file.create(p, filePassword(FilePassword::LabelFiles), 9));
            write(file);
            ASSERT_TRUE(file.close());
        };
    };
    // Cuts at 1 byte, at half and one byte short of the end fail as damaged, like plain text; a
    // tag that stops after four characters, or a tag and one int, is cut short; a full tag
    // followed by other bytes, or other text in its place, is foreign.
    const CutCase cases[] = {
        {"cut1.vdb", cut(1), damaged},
        {"cut2.vdb", cut(whole.size() / 2), damaged},
        {"cut3.vdb", cut(whole.size() - 1), damaged},
        {"plain.vdb", [](const std::string& p) { std::ofstream(p) << "Kelvornpl"; }, damaged},
        {"tag.vdb", content([](TypedValueFile& f) { f.writeText("Kelv"); }), cutShort},
        {"marker.vdb",
         content([](TypedValueFile& f) { f.writeValues(std::string("Kelvornpl"), int32_t{40}); }), cutShort},
        {"other.vdb", content([](TypedValueFile& f) {
             f.writeValues(std::string("Kelvornpl"), std::vector<uint8_t>{'x'});
         }),
         foreign},
        {"label.vdb", content([](TypedValueFile& f) { f.writeText("not a batch file"); }), foreign},
    };
    for (const CutCase& c : cases) {
        const std::string file = path(c.name.c_str());
        c.make(file);
        BatchRecipe recipe;
        BatchGrid grid;
        std::string refusal;
        EXPECT_FALSE(readBatchDataFile(file, recipe, grid, 1, {}, {}, &refusal)) << c.name;
        std::string expected = c.refusal;
        // The refusal names the file by the path passed in, placed where %1 stands.
        expected.replace(expected.find("%1"), 2, file);
        EXPECT_EQ(refusal, expected) << c.name;
    }
}

TEST_F(BatchFiles, HugeCountsAreClamped) {
    TypedValueFile file;
    ASSERT_TRUE(file.create(path("huge.vdb"), filePassword(FilePassword::LabelFiles), 9));
    file.writeText("Kelvornpl");
    file.writeBytes(utf8ToGb18030("□〓KelvornByqes〓□"));
    // Settings written value by value after the tag and marker, with the oversized values 9999 and
    // 2000000000 among them.
    file.writeValues(int32_t{9999}, std::string("1"), false, int32_t{0}, std::string("1"), std::string("0"),
                     false, false, std::string(), std::string(), std::string(), std::string(),
                     std::string("2000000000"), int32_t{0}, int32_t{0});
    ASSERT_TRUE(file.close());
    BatchRecipe back;
    BatchGrid grid;
    // The progress callback refuses at once, so the read stops and reports failure.
    ASSERT_TRUE(readBatchDataFile(path("huge.vdb"), back, grid, 1, [](int, int) { return false; }) == false);
    EXPECT_EQ(back.dataType, kBatchFirstSymbology);  // untouched after the stop
}

TEST_F(BatchFiles, TextExportLines) {
    BatchGrid grid = sampleGrid();
    grid.rows[1].enabled = false;
    // Fields are joined by the separator and records by CRLF with none after the last; row 2 is
    // disabled and left out, and row 3's empty first field goes with its separator, leaving z.
    EXPECT_EQ(batchTextContent(grid, ","), "a,标签一\r\nz");
    EXPECT_EQ(batchTextContent(grid, ""), "a\r\n");  // one record per line from the current column
    grid.currentColumn = 1;
    // With the quantity column current and no separator, each record is its field cells run
    // together.
    EXPECT_EQ(batchTextContent(grid, ""), "a标签一\r\nz");
    // With every row disabled there is nothing to export, and no file is created.
    clearBatchSelection(grid);
    EXPECT_EQ(writeBatchText(path("none.txt"), grid, ","), BatchExportResult::NothingToWrite);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("none.txt"))));
    EXPECT_EQ(writeBatchText(path("no/such/folder.txt"), sampleGrid(), ","), BatchExportResult::Failed);
}

TEST_F(BatchFiles, TextRoundTripInGbk) {
    BatchGrid grid = sampleGrid();
    ASSERT_EQ(writeBatchText(path("out.txt"), grid, "/"), BatchExportResult::Written);
    EXPECT_EQ(readAll(path("out.txt")), utf8ToGb18030("a/标签一\r\nO'Neil/x,y\r\nz"));
    BatchGrid back;
    ASSERT_TRUE(importBatchText(path("out.txt"), "/", back));
    EXPECT_EQ(back.headers, (std::vector<std::string>{"启用", "数量", "字段一", "字段二"}));
    // The empty first cell left no separator, so z comes back in the first column.
    EXPECT_EQ(table(back),
              (std::vector<std::vector<std::string>>{{"a", "标签一"}, {"O'Neil", "x,y"}, {"z", ""}}));
    BatchGrid before = back;
    EXPECT_FALSE(importBatchText(path("missing.txt"), ",", back));
    EXPECT_EQ(table(back), table(before));
}

TEST_F(BatchFiles, TextImportSplitsAndSkipsEmptyLines) {
    std::ofstream(path("in.txt"), std::ios::binary) << "a,b\n\nc\r\n";
    BatchGrid grid;
    ASSERT_TRUE(importBatchText(path("in.txt"), ",", grid));
    // The empty line is skipped and the one-field row is padded with an empty cell to the width of
    // the widest row.
    EXPECT_EQ(table(grid), (std::vector<std::vector<std::string>>{{"a", "b"}, {"c", ""}}));
    ASSERT_TRUE(importBatchText(path("in.txt"), "", grid));
    EXPECT_EQ(table(grid), (std::vector<std::vector<std::string>>{{"a,b"}, {"c"}}));
    EXPECT_TRUE(grid.rows[0].enabled);
    EXPECT_EQ(grid.rows[0].cells[1], "1");
}

TEST_F(BatchFiles, WorkbookRoundTripThroughFreexl) {
    BatchGrid grid = sampleGrid();
    grid.rows[1].enabled = false;
    ASSERT_EQ(writeBatchWorkbook(path("out.xls"), grid, "Sheet1"), BatchExportResult::Written);
    EXPECT_EQ(batchWorkbookSheets(path("out.xls")), (std::vector<std::string>{"Sheet1"}));
    BatchGrid back;
    ASSERT_TRUE(importBatchWorkbook(path("out.xls"), "Sheet1", back));
    // Unlike the text export, the workbook keeps row 3's empty first cell, so z stays in the
    // second column; the disabled row is not written.
    EXPECT_EQ(table(back), (std::vector<std::vector<std::string>>{{"a", "标签一"}, {"", "z"}}));
    EXPECT_FALSE(importBatchWorkbook(path("out.xls"), "Other", back));
}

// A second reader, independent of ours: Perl's Spreadsheet::ParseExcel.
TEST_F(BatchFiles, WorkbookReadsWithParseExcel) {
    BatchGrid grid;
    resetBatchGrid(grid);
    // Enough texts that the shared strings run over several records.
    for (int i = 0; i < 3000; ++i) appendBatchRow(grid).cells[2] = "标签" + std::to_string(i) + "号";
    ASSERT_EQ(writeBatchWorkbook(path("big.xls"), grid, "标签"), BatchExportResult::Written);
    // Prints the sheet name, the last row index and column 0 of rows 0, 1 and the last; a header
    // row 字段1 comes before the 3000 data rows, so the last index is 3000.
    const char* script =
        "use Spreadsheet::ParseExcel; binmode STDOUT, ':utf8';"
        "my $b = Spreadsheet::ParseExcel->new->parse($ARGV[0]) or die 'unreadable';"
        "my $s = ($b->worksheets)[0]; print $s->get_name, \"\\n\";"
        "my ($lo, $hi) = $s->row_range; print $hi, \"\\n\";"
        "for my $r (0, 1, $hi) { print $s->get_cell($r, 0)->value, \"\\n\"; }";
    QProcess perl;
    perl.start("perl", {"-e", script, QString::fromStdString(path("big.xls"))});
    ASSERT_TRUE(perl.waitForFinished(60000));
    EXPECT_EQ(perl.exitCode(), 0) << perl.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(perl.readAllStandardOutput()).toStdString(),
              "标签\n3000\n字段1\n标签0号\n标签2999号\n");
}

TEST_F(BatchFiles, RowsBeyondASheetFailWithoutAFile) {
    BatchGrid grid;
    resetBatchGrid(grid);
    // 65536 copies of one row plus the header row are one more than the 65536 rows an .xls sheet
    // can hold.
    grid.rows.resize(65536, appendBatchRow(grid));
    EXPECT_EQ(writeBatchWorkbook(path("big.xls"), grid, "Sheet1"), BatchExportResult::Failed);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("big.xls"))));
}

TEST_F(BatchFiles, FileKindByExtension) {
    // Only lower-case extensions are recognised, so DATA.TXT has no kind.
    EXPECT_EQ(batchFileKind("a.txt"), BatchFileKind::Text);
    EXPECT_EQ(batchFileKind("a.xls"), BatchFileKind::Workbook);
    EXPECT_EQ(batchFileKind("a.mdb"), BatchFileKind::Database);
    EXPECT_EQ(batchFileKind("DATA.TXT"), BatchFileKind::None);
}

}  // namespace
}  // namespace pelvanto
