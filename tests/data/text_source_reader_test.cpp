// The text source read piece by piece and its streamed summary give the
// records the print run numbers: the same lines, the same encoding, the same
// widest line as the whole file read at once.
#include "data/text_source_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "data/record_values.h"
#include "data/text_layouts.h"
#include "data_test_support.h"
#include "platform/codepage.h"

namespace pelvanto {
namespace {

using test::ScratchFolder;

// Lines past the reader's first read of 64 KiB, so that lines and UTF-8
// sequences straddle its chunks.
std::string manyLines(const std::string& line, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += line + std::to_string(i) + "\n";
    return s;
}

TEST(TextSourceReader, ReadsAndCountsTheLinesTheRunNumbers) {
    const std::string gbk = utf8ToGb18030("苹果,12\r\n香蕉,7,x\r\n");
    const struct {
        const char* name;
        std::string bytes;
        bool utf8;
    } cases[] = {
        {"empty", "", true},
        {"one blank line", "\n", true},
        {"no last line end", "a,b\nc", true},
        {"CR LF and blank lines", "a\r\n\r\nb,c,d\r\n", true},
        {"byte-order mark only", "\xEF\xBB\xBF", true},
        {"byte-order mark", "\xEF\xBB\xBF甲,乙\n丙\n", true},
        {"GB18030", gbk, false},
        {"GB18030 with a mark-like start", "\xEF\xBB\xBF" + gbk, false},
        {"UTF-8 over chunks", manyLines("品名,", 20000) + "a,b,c,d\n", true},
        {"UTF-8, then a GB18030 line far on", manyLines("品名,", 20000) + gbk, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.write("t.txt", c.bytes);
        const std::vector<std::string> whole = readTextSourceLines(path);
        std::size_t fields = 1;
        for (const std::string& line : whole)
            fields = std::max(fields, countTextLineFields(line, kLayoutComma, ","));

        const std::atomic<bool> go{false};
        const TextSourceSummary s = summarizeTextSource(path, kLayoutComma, ",", go);
        EXPECT_TRUE(s.read);
        EXPECT_EQ(s.lines, whole.size());
        EXPECT_EQ(s.utf8, c.utf8);
        EXPECT_EQ(s.fields, fields);

        // Read as the summary found it, line by line, as a grid scrolls.
        TextSourceReader reader;
        std::string why;
        ASSERT_TRUE(reader.open(path, why, !s.utf8)) << why;
        for (std::size_t i = 0; i < whole.size(); i += 97) {
            ASSERT_TRUE(reader.findUpTo(i + 1));
            ASSERT_GT(reader.lineCount(), i);
            EXPECT_EQ(reader.line(i), whole[i]) << "line " << i;
        }
        ASSERT_TRUE(reader.findUpTo(static_cast<std::size_t>(-1)));
        EXPECT_TRUE(reader.atEnd());
        EXPECT_EQ(reader.lineCount(), whole.size());
        EXPECT_EQ(reader.utf8(), c.utf8);
        if (!whole.empty()) {
            EXPECT_EQ(reader.line(whole.size() - 1), whole.back());
        }
    }
}

TEST(TextSourceReader, RefusesWhatTheRunRefusesAndStopsWhenAsked) {
    ScratchFolder folder;
    TextSourceReader reader;
    std::string why;
    EXPECT_FALSE(reader.open(folder.path(), why));  // a folder
    EXPECT_FALSE(why.empty());
    const std::atomic<bool> go{false}, stop{true};
    EXPECT_FALSE(summarizeTextSource(folder.file("none.txt"), kLayoutComma, ",", go).read);
    EXPECT_FALSE(summarizeTextSource(folder.write("t.txt", "a\nb\n"), kLayoutComma, ",", stop).read);
    // A line past the value bound ends the lines where it begins, unread.
    ASSERT_TRUE(reader.open(
        folder.write("long.txt", "a\n" + std::string(3 * kMaxSourceValueBytes, 'x') + "\nc\n"), why));
    EXPECT_TRUE(reader.findUpTo(3));
    EXPECT_EQ(reader.lineCount(), 1u);
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace pelvanto
