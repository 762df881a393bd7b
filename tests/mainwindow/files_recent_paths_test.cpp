// One file, one entry of the recent-file list, whatever name it was opened
// by: relative to the working folder, with "." or "..", through a link or by
// its full path.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mainwindow/files/recent_files.h"
#include "platform/ini_file.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

class RecentFilePaths : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pelvanto-recent-paths-XXXXXX";
        folder_ = fs::canonical(mkdtemp(pattern)).string();
        ::setenv("PELVANTO_HOME", folder_.c_str(), 1);
        fs::create_directory(folder_ + "/pp");
        fs::create_directory(folder_ + "/other");
        std::ofstream(label()) << "x";
        fs::create_symlink(label(), folder_ + "/other/link.kvx");
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previous_);
        ::unsetenv("PELVANTO_HOME");
        fs::remove_all(folder_);
    }
    std::string label() const { return folder_ + "/pp/ x.kvx"; }
    std::string folder_;
    fs::path previous_;
};

TEST_F(RecentFilePaths, EachNameOfTheFileIsTheOneCanonicalEntry) {
    const std::vector<std::string> names = {
        "pp/ x.kvx",      "./pp/ x.kvx", "other/../pp/ x.kvx", folder_ + "/pp//./ x.kvx",
        "other/link.kvx", label(),
    };
    const std::string other = folder_ + "/other/y.kvx";
    std::ofstream(other) << "y";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        addRecentFile(other);
        addRecentFile(name);
        const std::vector<std::string> list = recentFiles();
        EXPECT_EQ(list[0], label());
        EXPECT_EQ(list[1], other);
        EXPECT_EQ(list[2], "");
    }
    // The entry names the file after the working folder changed.
    fs::current_path(folder_ + "/other");
    EXPECT_TRUE(fs::is_regular_file(recentFiles()[0]));
}

// A list written before entries were canonical: the file shows once, and the
// next addition writes it once.
TEST_F(RecentFilePaths, AnOldListThatNamesAFileTwiceShowsItOnce) {
    writeSetting(kRecentFileSection, "1", "pp/ x.kvx");
    writeSetting(kRecentFileSection, "2", label());
    const auto captions = recentFileCaptions();
    EXPECT_EQ(captions[0], "&1 pp/ x.kvx");
    EXPECT_EQ(captions[1], "");
    const std::string other = folder_ + "/other/y.kvx";
    std::ofstream(other) << "y";
    addRecentFile(other);
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{other, label(), "", "", "", "", "", ""}));
}

}  // namespace
}  // namespace pelvanto
