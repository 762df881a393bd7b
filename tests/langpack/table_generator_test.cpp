// The build's table generator: a sound table gives a compilable source with
// the texts of the chosen language; a broken one stops the build and leaves
// no output behind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class TableGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("pv_tablegen_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    int run(const std::string& table, const char* language) {
        std::ofstream(folder_ / "table.tsv") << table;
        const std::string command = std::string("'") + PV_LANGPACK_TABLEGEN + "' '" +
                                    (folder_ / "table.tsv").string() + "' " + language + " '" +
                                    output().string() + "' 2>/dev/null";
        return std::system(command.c_str());
    }
    fs::path output() const { return folder_ / "tables.cpp"; }
    std::string generated() const {
        std::ifstream file(output());
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    fs::path folder_;
};

TEST_F(TableGenerator, WritesTheTextsOfTheChosenLanguage) {
    const std::string table =
        "Key1\t7\t712\tAI\tAI值\tAI值\n"
        "Key2\t7\t712\t{default}\t{default}\t{default}\n"
        "Key3\t8\t82\tsay \"hi\" \\\\ ok\t中\t中\n";
    ASSERT_EQ(run(table, "en"), 0);
    const std::string source = generated();
    EXPECT_NE(source.find("{\"Key1\", \"AI\"}"), std::string::npos);
    EXPECT_NE(source.find("{\"Key2\", nullptr}"), std::string::npos);
    // Quotes and backslashes are escaped, so the source compiles.
    EXPECT_NE(source.find("say \\042hi\\042 \\134 ok"), std::string::npos);
    EXPECT_NE(source.find("{7, 712, kRows712, 2}"), std::string::npos);
    EXPECT_NE(source.find("kPackWindowCount = 2"), std::string::npos);
    ASSERT_EQ(run(table, "chs"), 0);
    EXPECT_NE(generated().find("AI\\345\\200\\274"), std::string::npos);  // "AI值" in UTF-8
}

TEST_F(TableGenerator, BrokenTableStopsTheBuild) {
    const char* broken[] = {
        "Key1\t7\t712\tA\tB\n",      // a missing column
        "Key1\t7\t712\tA\t\tC\n",    // an empty text
        "Key1\t7\t812\tA\tB\tC\n",   // window outside its module
        "Key 1\t7\t712\tA\tB\tC\n",  // a key with a space
    };
    for (const char* table : broken) {
        EXPECT_NE(run(table, "en"), 0) << table;
        EXPECT_FALSE(fs::exists(output())) << table;
    }
    EXPECT_NE(run("Key1\t7\t712\tA\tB\tC\n", "de"), 0);
}

}  // namespace
