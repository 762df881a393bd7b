// The recent-file list in the settings file and the captions of its menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mainwindow/files/label_paths.h"
#include "mainwindow/files/recent_files.h"
#include "platform/ini_file.h"

namespace pelvanto {
namespace {

class RecentFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pelvanto-recent-XXXXXX";
        folder_ = mkdtemp(pattern);
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("PELVANTO_HOME");
        std::filesystem::remove_all(folder_);
    }
    std::string file(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path) << "x";
        return path;
    }
    void store(const std::vector<std::string>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            writeSetting(kRecentFileSection, std::to_string(i + 1), list[i]);
    }
    std::string folder_;
};

TEST_F(RecentFiles, NewestFirstAtMostEight) {
    std::vector<std::string> eight;
    for (int i = 1; i <= 8; ++i) eight.push_back(file("f" + std::to_string(i) + ".kvx"));
    store(eight);
    const std::string ninth = file("ninth.kvx");
    addRecentFile(ninth);
    std::vector<std::string> expected{ninth};
    expected.insert(expected.end(), eight.begin(), eight.begin() + 7);
    EXPECT_EQ(recentFiles(), expected);

    // The one listed third moves to the top; the rest keep their order.
    addRecentFile(expected[2]);
    EXPECT_EQ(recentFiles()[0], expected[2]);
    EXPECT_EQ(recentFiles()[1], expected[0]);
    EXPECT_EQ(recentFiles()[2], expected[1]);
    EXPECT_EQ(recentFiles()[3], expected[3]);
}

TEST_F(RecentFiles, GoneFilesAndRepeatsDropped) {
    const std::string a = file("a.kvx");
    const std::string b = file("b.kvx");
    store({a, folder_ + "/gone.kvx", a, b, ""});
    // A path with no file is not added, but the list is cleaned all the same.
    addRecentFile(folder_ + "/missing.kvx");
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{a, b, "", "", "", "", "", ""}));
    // Letter case counts: the other spelling is another file.
    const std::string upper = file("A.kvx");
    addRecentFile(upper);
    EXPECT_EQ(recentFiles()[0], upper);
    EXPECT_EQ(recentFiles()[1], a);
}

TEST_F(RecentFiles, CaptionsKeepTheKeyNumbers) {
    const std::string a = file("a.kvx");
    const std::string c = file("c.kvx");
    store({a, folder_ + "/deleted.kvx", c, a});
    const auto captions = recentFileCaptions();
    EXPECT_EQ(captions[0], "&1 " + a);
    EXPECT_EQ(captions[1], "");  // its file has gone
    EXPECT_EQ(captions[2], "&3 " + c);
    EXPECT_EQ(captions[3], "");  // already shown as 1
    EXPECT_EQ(pathOfRecentCaption(captions[2]), c);
    EXPECT_EQ(pathOfRecentCaption(""), "");
}

TEST(LabelPaths, SplitAndJoin) {
    EXPECT_EQ(fileNameFromPath("/labels/box.kvx"), "box.kvx");
    EXPECT_EQ(fileNameFromPath("box.kvx"), "box.kvx");
    EXPECT_EQ(fileNameFromPath("/labels/"), "");
    EXPECT_EQ(folderOfPath("/labels/box.kvx"), "/labels");
    EXPECT_EQ(joinPath("/labels/", "/box.kvx"), "/labels/box.kvx");
    EXPECT_EQ(joinPath("/labels", "box.kvx"), "/labels/box.kvx");
}

}  // namespace
}  // namespace pelvanto
