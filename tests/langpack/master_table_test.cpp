// The master text table: its shape (windows, row counts, default-marker rows),
// no missing text in any language, and every key the code base asks for.
#include "langpack/master_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace pelvanto::langpack {
namespace {

// PELVANTO_SOURCE_DIR is a build-time definition, so the test reads the table in the source tree,
// not an installed copy.
std::string tablePath() { return std::string(PELVANTO_SOURCE_DIR) + "/src/langpack/text_table.tsv"; }

const MasterTable& masterTable() {
    // The table is read once for all tests. A read failure is recorded as a test failure and
    // leaves an empty table, so later tests fail on counts instead of dereferencing an empty
    // optional.
    static const MasterTable table = [] {
        std::string error;
        auto read = readMasterTable(tablePath(), &error);
        EXPECT_TRUE(read) << error;
        return read ? *read : MasterTable{};
    }();
    return table;
}

TEST(MasterTable, HasEveryWindowWithItsRowsAndDefaultRows) {
    struct Shape {
        int rows, defaults;
    };
    const std::map<int, Shape> expected = {
        {10, {18, 0}},  {30, {27, 1}},  {31, {19, 0}},  {32, {3, 0}},   {33, {22, 0}},  {34, {5, 0}},
        {35, {12, 0}},  {36, {40, 0}},  {37, {18, 0}},  {40, {11, 0}},  {41, {1, 0}},   {42, {7, 0}},
        {43, {5, 0}},   {60, {140, 4}}, {61, {8, 0}},   {62, {1, 1}},   {63, {1, 1}},   {64, {1, 1}},
        {65, {1, 1}},   {66, {1, 1}},   {67, {1, 1}},   {68, {1, 1}},   {69, {1, 1}},   {610, {1, 1}},
        {611, {1, 1}},  {612, {1, 1}},  {613, {1, 1}},  {614, {1, 1}},  {70, {281, 4}}, {71, {51, 0}},
        {72, {24, 1}},  {73, {30, 0}},  {74, {30, 0}},  {75, {6, 0}},   {76, {6, 0}},   {77, {71, 0}},
        {79, {5, 0}},   {710, {3, 0}},  {711, {84, 0}}, {712, {73, 1}}, {713, {13, 0}}, {714, {2, 0}},
        {715, {5, 0}},  {716, {2, 0}},  {717, {2, 1}},  {718, {2, 1}},  {719, {13, 0}}, {720, {21, 0}},
        {721, {30, 1}}, {722, {26, 0}}, {723, {4, 0}},  {724, {17, 1}}, {725, {17, 0}}, {80, {1, 1}},
        {81, {1, 1}},   {82, {184, 5}}, {83, {8, 0}},   {84, {45, 0}},  {85, {39, 4}},  {90, {3, 0}},
    };
    // A std::map built from a list keeps only the first of two equal keys, so this count catches
    // an entry lost to a repeated window number.
    ASSERT_EQ(expected.size(), 60u);
    std::map<int, Shape> found;
    int rows = 0, defaults = 0;
    for (const MasterRow& row : masterTable().rows) {
        Shape& shape = found[row.window];
        ++shape.rows;
        // answersDefault is added as 0 or 1, counting the rows that carry the default marker.
        shape.defaults += row.answersDefault;
        ++rows;
        defaults += row.answersDefault;
    }
    EXPECT_EQ(rows, 1448);
    EXPECT_EQ(defaults, 39);
    for (const auto& [window, shape] : expected) {
        // count() comes before found[window] so a missing window is reported and not silently
        // inserted with zero rows.
        ASSERT_TRUE(found.count(window)) << "window " << window;
        EXPECT_EQ(found[window].rows, shape.rows) << "window " << window;
        EXPECT_EQ(found[window].defaults, shape.defaults) << "window " << window;
    }
    // Equal sizes mean the table has no window this list lacks.
    EXPECT_EQ(found.size(), expected.size());
}

TEST(MasterTable, EveryRowHasThreeTextsOrTheDefaultMarker) {
    const auto problems = checkMasterTable(masterTable());
    for (const auto& problem : problems) ADD_FAILURE() << problem;
    for (const MasterRow& row : masterTable().rows) {
        if (row.answersDefault) continue;
        for (const std::string* text : {&row.english, &row.simplified, &row.traditional})
            EXPECT_EQ(text->find("TODO"), std::string::npos) << row.key;
    }
}

TEST(MasterTable, KeysRepeatOnlyWhereTheTableSaysSo) {
    std::map<std::pair<int, std::string>, int> count;
    for (const MasterRow& row : masterTable().rows) ++count[{row.window, row.key}];
    for (const auto& [where, n] : count) {
        // This one pair is expected exactly twice; every other (window, key) pair must be unique.
        if (where.first == 717 && where.second == "LabTriLixinTrWinTitle1") {
            EXPECT_EQ(n, 2);
            continue;
        }
        EXPECT_EQ(n, 1) << where.second << " in window " << where.first;
    }
}

TEST(MasterTable, ReaderRejectsMalformedLines) {
    struct Case {
        const char* content;
        bool ok;
    };
    const Case cases[] = {
        {"# comment\n\nKey1\t7\t712\tA\tB\tC\n", true},
        {"Key1\t7\t712\t{default}\t{default}\t{default}\n", true},
        {"Key1\t7\t712\tA\tB\n", false},             // five fields
        {"Key1\tx\t712\tA\tB\tC\n", false},          // module not a number
        {"Key1\t7\t712\t{default}\tB\tC\n", false},  // marker in one language only
        {"Key1\t7\t712\tA\\q\tB\tC\n", false},       // unknown escape
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parseMasterTable(c.content, &error).has_value(), c.ok) << c.content;
    }
    std::string error;
    auto table = parseMasterTable("Key1\t7\t712\t a\\tb \tB\\\\\tC\n", &error);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rows[0].english, " a\tb ");  // spaces are kept
    EXPECT_EQ(table->rows[0].simplified, "B\\");
    // The checks name a window outside its module and an empty text.
    table = parseMasterTable("Key1\t7\t812\tA\tB\tC\nKey2\t7\t712\tA\t\tC\n", &error);
    ASSERT_TRUE(table);
    EXPECT_EQ(checkMasterTable(*table).size(), 2u);
}

// Keys in the source tree: a string literal of one of the text families. A
// call written as f(module, window, "Key", ...) must find the key in that very
// window; any other mention (window definitions, key tables) anywhere.
// A text that has numbers put into it ("%1", "%2") has the same marks in
// every language, or a number goes missing in one pack.
TEST(MasterTable, NumberMarksAgreeInEveryLanguage) {
    const std::regex mark("%[0-9]");
    const auto marks = [&](const std::string& text) {
        // A multiset counts repeats, so "%1 %1" in one language and "%1" in another differ.
        std::multiset<std::string> found;
        for (std::sregex_iterator it(text.begin(), text.end(), mark), end; it != end; ++it)
            found.insert(it->str());
        return found;
    };
    for (const MasterRow& row : masterTable().rows) {
        EXPECT_EQ(marks(row.english), marks(row.simplified)) << row.key;
        EXPECT_EQ(marks(row.traditional), marks(row.simplified)) << row.key;
    }
}

TEST(MasterTable, EveryKeyTheCodeBaseAsksForIsInTheTable) {
    std::set<std::pair<int, std::string>> inWindow;
    std::set<std::string> anywhere;
    for (const MasterRow& row : masterTable().rows) {
        inWindow.insert({row.window, row.key});
        anywhere.insert(row.key);
    }
    const std::regex keyLiteral(
        R"re("((?:LabTr|LabPub|DataSou|MaConMo|OthInfo|FuzInfo|PvAuUp|Obtcor)[A-Za-z]*[0-9]+)")re");
    // The second number in the call is the window. The key pattern here is wider than the
    // families, so only keys already in the table get the per-window check, and unknown family
    // keys are reported by the first pass.
    const std::regex call(R"re(\(\s*([0-9]+)\s*,\s*([0-9]+)\s*,\s*"([A-Za-z]+[0-9]+)")re");
    const std::filesystem::path root = std::filesystem::path(PELVANTO_SOURCE_DIR) / "src";
    std::vector<std::string> missing;
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // Only files whose direct folder is named langpack are skipped; deeper folders inside it
        // are still read.
        if (entry.path().parent_path().filename() == "langpack") continue;
        std::ifstream file(entry.path());
        std::stringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        ++files;
        const std::string where = std::filesystem::relative(entry.path(), root).string();
        for (std::sregex_iterator it(text.begin(), text.end(), keyLiteral), end; it != end; ++it) {
            const std::string key = (*it)[1];
            if (!anywhere.count(key)) missing.push_back(where + ": " + key);
        }
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const int window = std::stoi((*it)[2]);
            const std::string key = (*it)[3];
            if (anywhere.count(key) && !inWindow.count({window, key}))
                missing.push_back(where + ": " + key + " under window " + std::to_string(window));
        }
    }
    // At least one file read shows the root path found sources, so an empty missing list means
    // something.
    EXPECT_GT(files, 0);
    std::string list;
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "keys the code asks for but the master table lacks:" << list;
}

}  // namespace
}  // namespace pelvanto::langpack
