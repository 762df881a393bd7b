// The text source as a run reads it, record by record: the same records the
// whole file read at once gives, in any order of reading, and a file changed
// during the run refused rather than mixed.
#include "data/text_record_cursor.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/record_values.h"
#include "data/source_connection.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

class TextRecordCursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = fs::temp_directory_path() / ("pv_text_cursor_" + std::to_string(getpid()) + ".txt");
    }
    void TearDown() override { fs::remove(file_); }
    void write(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Every record through the cursor, in order.
    std::vector<std::string> records(TextRecordCursor& cursor) const {
        std::vector<std::string> lines;
        std::string text, why;
        for (std::size_t i = 0; i < cursor.lineCount(); ++i) {
            EXPECT_TRUE(cursor.line(i, text, why)) << why;
            lines.push_back(text);
        }
        return lines;
    }
    fs::path file_;
};

TEST_F(TextRecordCursorTest, GivesTheRecordsOfTheWholeFileRead) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string gb = "\xD6\xD0\xCE\xC4";  // 中文 in GB18030
    const std::string cases[] = {
        "",
        "\n",
        "a",
        "a\nb\n",
        "a\r\nb\r\n\r\nlast",
        "\n\nthird\n",
        "a\r",
        bom,
        bom + "\n",
        bom + "首行\n第二行",
        gb + ",1\n" + gb + gb + ",2\n",
        "\xE4\n\xB8\xAD\n",  // a sequence split by a line end is no UTF-8
        std::string(70000, 'x') + "\n" + std::string(140000, 'y') + "\nz",
    };
    for (const std::string& bytes : cases) {
        write(bytes);
        bool ok = false;
        const std::vector<std::string> whole = readTextSourceLines(file_.string(), &ok);
        ASSERT_TRUE(ok);
        TextRecordCursor cursor;
        std::string why;
        ASSERT_TRUE(cursor.open(file_.string(), why)) << why;
        EXPECT_EQ(records(cursor), whole) << bytes.substr(0, 40);
        EXPECT_EQ(cursor.longLine(), 0u);
    }
}

// The records end before a line longer than a value may be, as the whole
// read ends them; the line is named.
TEST_F(TextRecordCursorTest, RecordsEndBeforeALineTooLong) {
    write("one\ntwo\n" + std::string(kMaxSourceValueBytes + 1, 'x') + "\nafter\n");
    TextRecordCursor cursor;
    std::string why;
    ASSERT_TRUE(cursor.open(file_.string(), why)) << why;
    EXPECT_EQ(cursor.lineCount(), 2u);
    EXPECT_EQ(cursor.longLine(), 3u);
    EXPECT_EQ(records(cursor), (std::vector<std::string>{"one", "two"}));
    // A line of exactly the bound (a CR before its end aside) is a record.
    write(std::string(kMaxSourceValueBytes, 'x') + "\r\nnext");
    ASSERT_TRUE(cursor.open(file_.string(), why)) << why;
    EXPECT_EQ(cursor.lineCount(), 2u);
    EXPECT_EQ(cursor.longLine(), 0u);
}

// Records read back, far ahead and in turn over many marks give what a read
// in order gives.
TEST_F(TextRecordCursorTest, AnyOrderOfReadingGivesTheSameRecords) {
    const std::size_t count = TextRecordCursor::kMarkEvery * 3 + 17;
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += "PART-" + std::to_string(i) + ",n" + std::to_string(i) + "\n";
    write(bytes);
    TextRecordCursor cursor;
    std::string why, text;
    ASSERT_TRUE(cursor.open(file_.string(), why)) << why;
    ASSERT_EQ(cursor.lineCount(), count);
    const std::size_t order[] = {0,
                                 count - 1,
                                 1,
                                 TextRecordCursor::kMarkEvery,
                                 TextRecordCursor::kMarkEvery - 1,
                                 5,
                                 2 * TextRecordCursor::kMarkEvery + 3,
                                 4,
                                 count - 2,
                                 0};
    for (const std::size_t i : order) {
        ASSERT_TRUE(cursor.line(i, text, why)) << why;
        EXPECT_EQ(text, "PART-" + std::to_string(i) + ",n" + std::to_string(i)) << i;
    }
    EXPECT_FALSE(cursor.line(count, text, why));
}

// A file of more than 1 MiB written over during the run fails the records
// read after it, so the labels after the change never mix the two
// versions; a smaller one is read as it was at the first read.
TEST_F(TextRecordCursorTest, AFileChangedAfterItWasOpenedIsReadAsItWasOrRefused) {
    for (const int lines : {1000, 150000}) {
        std::string bytes;
        for (int i = 0; i < lines; ++i) bytes += "line " + std::to_string(i) + "\n";
        write(bytes);
        TextRecordCursor cursor;
        std::string why, text;
        ASSERT_TRUE(cursor.open(file_.string(), why)) << why;
        ASSERT_TRUE(cursor.line(0, text, why));
        write("changed\n" + bytes);
        const bool read = cursor.line(static_cast<std::size_t>(lines - 1), text, why);
        if (bytes.size() <= (std::size_t{1} << 20)) {
            EXPECT_TRUE(read) << why;
            EXPECT_EQ(text, "line " + std::to_string(lines - 1));
        } else {
            EXPECT_FALSE(read);
            EXPECT_FALSE(why.empty());
        }
    }
}

TEST_F(TextRecordCursorTest, AFileThatCannotBeASourceIsRefusedAtOpen) {
    TextRecordCursor cursor;
    std::string why;
    EXPECT_FALSE(cursor.open((file_.string() + ".missing"), why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(cursor.refusal(), why);
    EXPECT_FALSE(cursor.open(fs::temp_directory_path().string(), why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace pelvanto
