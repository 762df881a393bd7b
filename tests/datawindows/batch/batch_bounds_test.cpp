// Hostile batch files: counts a file carries (a line of a million
// separators, a quantity times many columns, a long start text, a large or
// non-regular file) are refused with a reason before the table is made, the
// grid staying as it was; exports replace a link at the target instead of
// writing where it points.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_exchange.h"
#include "platform/ini_file.h"
#include "platform/program_home.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

// Reads the file's bytes unchanged; a file that cannot be opened reads as an empty string.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BatchBounds : public ::testing::Test {
  protected:
    // Names resolve inside the fixture's temporary folder, which is removed after each test.
    std::string path(const char* name) { return dir.filePath(name).toStdString(); }
    // A grid the test can tell from any the refused file would make.
    BatchGrid marked() {
        // Row 1 holds "kept" in the first field column. Each refusal checks that it is still
        // there, so an import that changed the grid before refusing fails the test.
        BatchGrid grid;
        resetBatchGrid(grid);
        appendBatchRow(grid).cells[kBatchFirstField] = "kept";
        return grid;
    }
    QTemporaryDir dir;
};

TEST_F(BatchBounds, TextImportsBeyondTheTableBoundsAreRefused) {
    struct Case {
        const char* name;
        std::string content;
        const char* reason;
    };
    std::string shortLines;
    for (int i = 0; i < 10000; ++i) shortLines += "a" + std::to_string(i) + ",b\n";
    const Case cases[] = {
        // One line of a million separators among short ones: every row would
        // get a million columns.
        {"wide.txt", shortLines + std::string(1000000, ',') + "\n" + shortLines, "个字段"},
        {"columns.txt", std::string(kBatchMaxColumns - 1, ','), "个字段"},
        // Few columns, too many rows of them.
        {"cells.txt",
         [] {
             std::string text;
             // Each line has 99 commas, so 100 fields, and there are kBatchMaxCells / 100 + 1
             // lines, so the cells always pass kBatchMaxCells.
             const std::string line = std::string(99, ',') + "\n";
             for (std::size_t i = 0; i <= kBatchMaxCells / 100; ++i) text += line;
             return text;
         }(),
         "个单元格"},
    };
    for (const Case& c : cases) {
        std::ofstream(path(c.name), std::ios::binary) << c.content;
        BatchGrid grid = marked();
        std::string refusal;
        // The import must fail with a reason that names both the bound it broke and the file's
        // path.
        EXPECT_FALSE(importBatchText(path(c.name), ",", grid, {}, {}, &refusal)) << c.name;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.name << ": " << refusal;
        EXPECT_NE(refusal.find(path(c.name)), std::string::npos) << refusal;
        EXPECT_EQ(grid.cell(1, kBatchFirstField), "kept");
    }
    // The widest line that fits sets the columns of every row.
    std::ofstream(path("fits.txt"), std::ios::binary) << "a\n"
                                                      << std::string(kBatchMaxColumns - 3, ',') << "z\n";
    BatchGrid grid;
    ASSERT_TRUE(importBatchText(path("fits.txt"), ",", grid));
    // kBatchMaxColumns - 3 commas and "z" make kBatchMaxColumns - 2 fields, and the grid holds two
    // columns more, landing exactly on the bound. The "columns.txt" case, with two more fields, is
    // refused.
    EXPECT_EQ(grid.columnCount(), static_cast<int>(kBatchMaxColumns));
    EXPECT_EQ(grid.cell(1, kBatchFirstField), "a");
    // Rows are numbered from 1; the wide line is row 2, and its last field sits in the grid's last
    // column.
    EXPECT_EQ(grid.cell(2, grid.columnCount() - 1), "z");
}

TEST_F(BatchBounds, LargeOrNonRegularTextFilesAreRefusedUnread) {
    // Sparse: the size costs no disk.
    const std::string large = path("large.txt");
    std::ofstream(large) << "a,b\n";
    // One byte past kMaxBatchTextFileBytes, behind a short valid first line, so only the size is
    // out of bounds.
    fs::resize_file(large, kMaxBatchTextFileBytes + 1);
    const std::string fifo = path("fifo.txt");
    // The FIFO has no writer, so an import that opened it for reading would wait. The folder
    // itself is the third file here that is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {large, fifo, dir.path().toStdString()}) {
        BatchGrid grid = marked();
        std::string refusal;
        EXPECT_FALSE(importBatchText(file, ",", grid, {}, {}, &refusal)) << file;
        EXPECT_FALSE(refusal.empty()) << file;
        EXPECT_EQ(grid.cell(1, kBatchFirstField), "kept");
    }
}

TEST_F(BatchBounds, AWorkbookThatIsNoRegularFileIsRefusedUnopened) {
    // A FIFO without a writer would hold the open for ever.
    const std::string fifo = path("fifo.xls");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& file : {fifo, dir.path().toStdString()}) {
        std::string why;
        // An empty sheet list stands for failure, and it comes with a reason that names the file.
        EXPECT_TRUE(batchWorkbookSheets(file, &why).empty()) << file;
        EXPECT_NE(why.find(file), std::string::npos) << why;
        BatchGrid grid = marked();
        std::string refusal;
        EXPECT_FALSE(importBatchWorkbook(file, "Sheet1", grid, {}, {}, &refusal)) << file;
        EXPECT_EQ(grid.cell(1, kBatchFirstField), "kept");
    }
}

// Each case saves a grid whose field columns all hold the start text. Reading it back builds
// quantity × (copies + 1) rows of those columns, and the refusal names the bound that this
// product, or the start's length, breaks.
TEST_F(BatchBounds, BatchDataFilesWhoseTableIsTooLargeAreRefused) {
    struct Case {
        const char* name;
        std::size_t columns;  // field columns
        std::string start;
        std::string quantity;
        std::string copies;
        const char* reason;
    };
    const Case cases[] = {
        {"many columns", 251, "1", "1000000", "0", "个单元格"},
        {"long start", 1, std::string(4000, '7'), "1000000", "0", "MB"},
        {"ten megabyte start", 1, std::string(10 << 20, '7'), "10", "0", "最多 4096 字节"},
        {"many copies", 1, "1", "1000000", "2000000000", "个单元格"},
        {"copies and columns", 20, "1", "100000", "10", "个单元格"},
    };
    for (const Case& c : cases) {
        BatchGrid saved;
        resetBatchGrid(saved);
        // Makes room for c.columns field columns after the columns before kBatchFirstField.
        ensureBatchColumns(saved, static_cast<int>(c.columns) + kBatchFirstField);
        BatchRow& row = appendBatchRow(saved);
        for (std::size_t k = 0; k < c.columns; ++k) row.cells[kBatchFirstField + k] = c.start;
        BatchRecipe recipe;
        recipe.dataType = 0;
        recipe.start = c.start;
        recipe.quantity = c.quantity;
        recipe.copies = c.copies;
        ASSERT_TRUE(writeBatchDataFile(path("hostile.vdb"), recipe, saved)) << c.name;
        BatchRecipe back;
        BatchGrid grid = marked();
        std::string refusal;
        EXPECT_FALSE(readBatchDataFile(path("hostile.vdb"), back, grid, 1, {}, {}, &refusal)) << c.name;
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.name << ": " << refusal;
        EXPECT_EQ(grid.cell(1, kBatchFirstField), "kept") << c.name;
        // The recipe read back stays empty, so nothing of a refused file reaches the settings
        // either.
        EXPECT_EQ(back.start, "") << c.name;
    }
    // The same window settings within the bounds make their table.
    BatchGrid saved;
    resetBatchGrid(saved);
    ensureBatchColumns(saved, 4);
    appendBatchRow(saved).cells[kBatchFirstField] = "10";
    saved.rows[0].cells[kBatchFirstField + 1] = "50";
    BatchRecipe recipe;
    recipe.dataType = 0;
    recipe.quantity = "1000";
    recipe.copies = "1";
    ASSERT_TRUE(writeBatchDataFile(path("fits.vdb"), recipe, saved));
    BatchRecipe back;
    BatchGrid grid;
    ASSERT_TRUE(readBatchDataFile(path("fits.vdb"), back, grid, 1));
    // Quantity 1000 with 1 copy gives 2000 rows, each value on two of them: rows 1 and 2 hold 50
    // in the second field column, and row 3 holds 51.
    EXPECT_EQ(grid.rowCount(), 2000);
    EXPECT_EQ(grid.cell(3, kBatchFirstField + 1), "51");
}

TEST_F(BatchBounds, RefusalsSayWhyInTheInterfaceLanguage) {
    // A program folder of its own, and the build's as the installed one with
    // the translation switch and the packs.
    const std::string saved = std::getenv("PELVANTO_HOME") ? std::getenv("PELVANTO_HOME") : "";
    QTemporaryDir home;
    // PELVANTO_HOME points at a fresh folder for the settings written below; the variable and the
    // installed folder are put back after the cases.
    setenv("PELVANTO_HOME", home.path().toUtf8().constData(), 1);
    setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);

    const std::string wide = path("wide.txt");
    std::ofstream(wide, std::ios::binary) << std::string(kBatchMaxColumns, ',');
    // A data file past the size any such file may have (sparse), and one whose
    // start text is ten megabytes.
    const std::string huge = path("huge.vdb");
    std::ofstream(huge) << "PVTF";
    // Four bytes, then sparse up to 1 GiB, well past the 256 MB that the refusal names.
    fs::resize_file(huge, std::uintmax_t{1} << 30);
    BatchGrid one;
    resetBatchGrid(one);
    appendBatchRow(one).cells[kBatchFirstField] = "1";
    BatchRecipe longStart;
    longStart.dataType = 0;
    longStart.start = std::string(10 << 20, '7');
    longStart.quantity = "10";
    // The 10 MB start passes the 4096-byte field bound while the file stays below 256 MB, so the
    // long-text reason is the one given.
    ASSERT_TRUE(writeBatchDataFile(path("long.vdb"), longStart, one));

    struct Case {
        const char* language;
        const char* fields;
        const char* tooLarge;
        const char* longText;
    };
    const Case cases[] = {
        {"0", "个字段", "大于 256 MB", "最多 4096 字节"},
        {"1", "個欄位", "大於 256 MB", "最多 4096 位元組"},
        {"2", "fields", "larger than 256 MB", "at most 4096"},
    };
    for (const Case& c : cases) {
        // Language 0, 1 or 2 picks the text of every refusal that follows; each case checks the
        // field, size and long-text refusals in it.
        writeSetting("Otherset", "language", c.language);
        BatchGrid grid = marked();
        std::string refusal;
        EXPECT_FALSE(importBatchText(wide, ",", grid, {}, {}, &refusal));
        EXPECT_NE(refusal.find(c.fields), std::string::npos) << c.language << ": " << refusal;
        BatchRecipe back;
        EXPECT_FALSE(readBatchDataFile(huge, back, grid, 1, {}, {}, &refusal));
        EXPECT_NE(refusal.find(c.tooLarge), std::string::npos) << c.language << ": " << refusal;
        EXPECT_NE(refusal.find(huge), std::string::npos) << refusal;
        EXPECT_FALSE(readBatchDataFile(path("long.vdb"), back, grid, 1, {}, {}, &refusal));
        EXPECT_NE(refusal.find(c.longText), std::string::npos) << c.language << ": " << refusal;
        EXPECT_EQ(grid.cell(1, kBatchFirstField), "kept");
    }
    // Restores the installed folder and the home variable, so later tests see the program as
    // before.
    setInstalledProgramFolder({});
    setenv("PELVANTO_HOME", saved.c_str(), 1);
}

// A million values with 100 copies each are refused by batchSeriesRefusal and by fillBatchSeries,
// which leaves the marked grid at its one row. The same million with no copies gives an empty
// reason.
TEST_F(BatchBounds, AFillBeyondTheBoundsIsNotMade) {
    BatchGrid grid = marked();
    BatchSeriesSettings s;
    s.dataType = 0;
    s.start = "1";
    s.quantity = 1000000;
    s.copies = 100;
    EXPECT_NE(batchSeriesRefusal(s, 3, 0), "");
    EXPECT_FALSE(fillBatchSeries(grid, s, kBatchFirstField, 1));
    EXPECT_EQ(grid.rowCount(), 1);
    s.copies = 0;
    EXPECT_EQ(batchSeriesRefusal(s, 3, 0), "");
    // A start text typed beyond the field bound.
    s.start = std::string(kBatchMaxFieldBytes + 1, '1');
    s.quantity = 1;
    EXPECT_NE(batchSeriesRefusal(s, 3, 0), "");
    s.start = "1";
    // The most copies a file can name: nothing made, no count overflows.
    s.copies = std::numeric_limits<int>::max();
    std::vector<std::string> values;
    EXPECT_FALSE(buildBatchSeries(s, values));
    // With quantity 0, the same copies succeed with no values, so the refusal comes from the
    // product and not from copies alone.
    s.quantity = 0;
    EXPECT_TRUE(buildBatchSeries(s, values));
    EXPECT_TRUE(values.empty());
}

// Each writer targets a link to an existing file and a link to a missing path. Afterwards both
// names must be regular files with content, the linked file must be unchanged, and the missing
// path must still be absent.
TEST_F(BatchBounds, ExportsReplaceALinkAtTheTarget) {
    BatchGrid grid;
    resetBatchGrid(grid);
    appendBatchRow(grid).cells[kBatchFirstField] = "A1";
    const std::string elsewhere = path("precious.dat");
    using Writer = std::function<BatchExportResult(const std::string&)>;
    const std::pair<const char*, Writer> exports[] = {
        {"out.txt", [&](const std::string& p) { return writeBatchText(p, grid, ","); }},
        {"out.xls", [&](const std::string& p) { return writeBatchWorkbook(p, grid, "Sheet1"); }},
        {"out.mdb", [&](const std::string& p) { return writeBatchDatabase(p, grid, "t"); }},
    };
    for (const auto& [name, write] : exports) {
        // The linked file is rewritten before each writer, so every export is checked against the
        // same content.
        std::ofstream(elsewhere) << "not yours";
        fs::create_symlink(elsewhere, path(name));
        // Each export gets a second link name, such as "out.txt.link", and all of these point at
        // the same missing "nowhere".
        const std::string dangling = std::string(name) + ".link";
        fs::create_symlink(path("nowhere"), path(dangling.c_str()));
        EXPECT_EQ(write(path(name)), BatchExportResult::Written) << name;
        EXPECT_EQ(write(path(dangling.c_str())), BatchExportResult::Written) << name;
        EXPECT_FALSE(fs::is_symlink(path(name))) << name;
        EXPECT_FALSE(fs::is_symlink(path(dangling.c_str()))) << name;
        EXPECT_EQ(contentOf(elsewhere), "not yours") << name;
        EXPECT_FALSE(fs::exists(path("nowhere"))) << name;
        EXPECT_FALSE(contentOf(path(name)).empty()) << name;
        EXPECT_FALSE(contentOf(path(dangling.c_str())).empty()) << name;
    }
}

}  // namespace
}  // namespace pelvanto
