// The program folder in force: the installed one when writable, else a
// per-user folder seeded from it; a folder of one's own named by
// PELVANTO_HOME is seeded on its first use. Tests run as root, who may write
// everywhere, so the writability check is steered.
#include "platform/program_home.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/library_loader.h"
#include "platform/process_info.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Sets or removes an environment variable for one test.
class Variable {
  public:
    Variable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~Variable() { set(old_); }

  private:
    void set(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

std::set<std::string> readOnly;
bool steeredWritable(const std::string& folder) { return !readOnly.count(folder); }

class ProgramHomeTest : public ::testing::Test {
  protected:
    QTemporaryDir dir;
    fs::path root() const { return dir.path().toStdString(); }
    fs::path installed() const { return root() / "installed"; }
    fs::path data() const { return root() / "data"; }

    void SetUp() override {
        write(installed() / "Pvsystem.ini", "[Otherset]\r\nlanguage=0\r\n");
        write(installed() / "vnfuknkf.snf", "login");
        write(installed() / "Template/通用/A4.kvx", "template");
        fs::create_directories(installed() / "Object/barcodeob");
        write(installed() / "libpvhelp.so", "library");
        write(installed() / "help/help.html", "<html></html>");
        readOnly = {installed().string()};
        setFolderWritableCheck(steeredWritable);
    }
    void TearDown() override { setFolderWritableCheck(nullptr); }
};

TEST_F(ProgramHomeTest, UserFolderFollowsXdgDataHome) {
    {
        Variable xdg("XDG_DATA_HOME", "/srv/data/");
        EXPECT_EQ(userProgramFolder(), "/srv/data/pelvanto");
    }
    Variable home("HOME", "/home/li");
    for (std::optional<std::string> unusable : {std::optional<std::string>(), std::optional<std::string>(""),
                                                std::optional<std::string>("relative/data")}) {
        Variable xdg("XDG_DATA_HOME", unusable);
        EXPECT_EQ(userProgramFolder(), "/home/li/.local/share/pelvanto");
    }
}

TEST_F(ProgramHomeTest, ReadOnlyProgramFolderGivesASeededUserFolder) {
    Variable home("PELVANTO_HOME", installed().string());
    Variable xdg("XDG_DATA_HOME", data().string());
    const fs::path user = data() / "pelvanto";

    EXPECT_EQ(settleProgramFolder(), user.string());
    EXPECT_EQ(programFolder(), user.string()) << "the libraries loaded later see the same folder";
    EXPECT_EQ(contentOf(user / "Pvsystem.ini"), "[Otherset]\r\nlanguage=0\r\n");
    EXPECT_EQ(contentOf(user / "vnfuknkf.snf"), "login");
    EXPECT_EQ(contentOf(user / "Template/通用/A4.kvx"), "template");
    EXPECT_TRUE(fs::is_directory(user / "Object/barcodeob"));
    // Libraries, packs and help stay in the installed folder.
    EXPECT_FALSE(fs::exists(user / "libpvhelp.so"));
    EXPECT_FALSE(fs::exists(user / "help"));

    // The user's changes survive the next start; what the user removed is not brought back.
    write(user / "Pvsystem.ini", "[Otherset]\r\nlanguage=2\r\n");
    fs::remove(user / "Template/通用/A4.kvx");
    write(user / "Object/barcodeob/mine.qes", "component");
    ::setenv("PELVANTO_HOME", installed().c_str(), 1);
    EXPECT_EQ(settleProgramFolder(), user.string());
    EXPECT_EQ(contentOf(user / "Pvsystem.ini"), "[Otherset]\r\nlanguage=2\r\n");
    EXPECT_FALSE(fs::exists(user / "Template/通用/A4.kvx"));
    EXPECT_EQ(contentOf(user / "Object/barcodeob/mine.qes"), "component");
}

// An installed folder without write modes (chmod -R a-w) still gives a
// complete per-user copy that its owner may change.
TEST_F(ProgramHomeTest, AReadOnlyInstallationGivesAWholeWritableCopy) {
    write(installed() / "Template/通用/深/B.kvx", "deep");
    write(installed() / "Object/dataob/源.ldt", "source");
    fs::create_directory_symlink("..", installed() / "Template/通用/回");  // a loop, never copied
    std::vector<fs::path> made;
    for (const auto& e : fs::recursive_directory_iterator(installed())) made.push_back(e.path());
    for (const fs::path& p : made)
        fs::permissions(p, fs::is_directory(p) ? fs::perms(0555) : fs::perms(0444));
    fs::permissions(installed(), fs::perms(0555));
    Variable home("PELVANTO_HOME", installed().string());
    Variable xdg("XDG_DATA_HOME", data().string());
    const fs::path user = data() / "pelvanto";
    EXPECT_EQ(settleProgramFolder(), user.string());
    for (const char* file : {"Pvsystem.ini", "vnfuknkf.snf", "Template/通用/A4.kvx", "Template/通用/深/B.kvx",
                             "Object/dataob/源.ldt"}) {
        ASSERT_TRUE(fs::is_regular_file(user / file)) << file;
        const fs::perms p = fs::status(user / file).permissions();
        EXPECT_EQ(p & fs::perms::owner_write, fs::perms::owner_write) << file;
    }
    for (const char* folder :
         {"", "Template", "Template/通用", "Template/通用/深", "Object", "Object/barcodeob"}) {
        const fs::perms p = fs::status(user / folder).permissions();
        EXPECT_EQ(p & fs::perms::owner_all, fs::perms::owner_all) << folder;
    }
    EXPECT_EQ(contentOf(user / "Template/通用/深/B.kvx"), "deep");
    EXPECT_FALSE(fs::exists(fs::symlink_status(user / "Template/通用/回")));
    fs::permissions(installed(), fs::perms::owner_all, fs::perm_options::add);
    for (const fs::path& p : made) fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
}

TEST_F(ProgramHomeTest, WritableProgramFolderIsKept) {
    readOnly.clear();
    Variable home("PELVANTO_HOME", installed().string());
    Variable xdg("XDG_DATA_HOME", data().string());
    EXPECT_EQ(settleProgramFolder(), installed().string());
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(ProgramHomeTest, FolderOfOnesOwnIsMadeWhenMissing) {
    const fs::path own = root() / "new/own";
    Variable home("PELVANTO_HOME", own.string());
    Variable xdg("XDG_DATA_HOME", data().string());
    EXPECT_EQ(settleProgramFolder(), own.string());
    EXPECT_TRUE(fs::is_directory(own));
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(ProgramHomeTest, UserFolderThatCannotBeMadeKeepsTheInstalledOne) {
    write(root() / "file", "not a folder");
    Variable home("PELVANTO_HOME", installed().string());
    Variable xdg("XDG_DATA_HOME", (root() / "file").string());
    EXPECT_EQ(settleProgramFolder(), installed().string());
    EXPECT_EQ(programFolder(), installed().string());
}

TEST_F(ProgramHomeTest, SeedingAddsWhatIsMissingAndKeepsTheRest) {
    const fs::path own = root() / "own";
    write(own / "Pvsystem.ini", "mine");
    write(own / "Template/通用/A4.kvx", "my A4");
    ASSERT_TRUE(seedProgramFolder(installed().string(), own.string()));
    EXPECT_EQ(contentOf(own / "Pvsystem.ini"), "mine");
    EXPECT_EQ(contentOf(own / "Template/通用/A4.kvx"), "my A4");
    EXPECT_EQ(contentOf(own / "vnfuknkf.snf"), "login");
    EXPECT_TRUE(programFolderStarted(own.string()));
    EXPECT_FALSE(programFolderStarted(root().string()));
    EXPECT_FALSE(seedProgramFolder(installed().string(), (own / "Pvsystem.ini" / "x").string()));
}

TEST_F(ProgramHomeTest, LibrariesComeFromTheInstalledFolderOnly) {
    // The test program's own folder is its installed folder.
    const fs::path exe = installedProgramFolder();
    ASSERT_TRUE(fs::exists(exe));
    const fs::path library = exe / ("libpv_home_probe_" + std::to_string(::getpid()) + ".so");
    const std::string name = library.stem().string().substr(3);
    // A library planted in the program folder (as the per-user one is) is
    // never taken, under either of its names: its code never runs.
    Variable home("PELVANTO_HOME", (root() / "home").string());
    Variable marker("PELVANTO_PROBE_MARKER", (root() / "ran").string());
    const fs::path built = fs::path(PELVANTO_TESTLIB_DIR) / "libpvtestlib.so";
    fs::create_directories(root() / "home");
    fs::copy_file(built, root() / "home" / library.filename());
    fs::copy_file(built, root() / "home" / (name + ".so"));
    EXPECT_EQ(programLibraryPath(name), "");
    EXPECT_EQ(resolveProgramRoutine(name, "测试加法"), nullptr);
    EXPECT_FALSE(fs::exists(root() / "ran"));
    write(library, "x");
    EXPECT_EQ(programLibraryPath(name), library.string());
    fs::remove(library);
    EXPECT_EQ(programLibraryPath("no_such_library_anywhere"), "");
}

}  // namespace
}  // namespace pelvanto
