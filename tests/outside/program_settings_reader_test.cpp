// The help library inside the program: the program's loader gives it the
// program's settings reader, so the help follows the interface language as
// the program reads it, and the settings file is read once in the process.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/ini_file.h"
#include "platform/library_loader.h"
#include "platform/program_home.h"

namespace {

namespace fs = std::filesystem;

using HelpFileName = const char* (*)();
using TakeReader = void (*)(const char* (*)(const char*, const char*, const char*));

// The library is loaded once in a process, and the loader hands over the
// reader as it loads it: the suite loads it once.
class HelpLibraryInTheProgramTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        pelvanto::setInstalledProgramFolder(PELVANTO_PROGRAM_DIR);
        name_ = pelvanto::resolveProgramRoutineAs<const char*()>("pvhelp", "实时帮助文件名");
    }
    static void TearDownTestSuite() {
        // The other suites of this program open the library bare, as a host
        // without a reader would: leave it reading the file itself again.
        if (void* library = dlopen((std::string(PELVANTO_PROGRAM_DIR) + "/libpvhelp.so").c_str(),
                                   RTLD_NOW | RTLD_NOLOAD)) {
            if (auto take = reinterpret_cast<TakeReader>(dlsym(library, "PvUseSettingsReader")))
                take(nullptr);
            dlclose(library);
        }
        pelvanto::setInstalledProgramFolder({});
    }
    void SetUp() override {
        ASSERT_NE(name_, nullptr);
        if (const char* old = std::getenv("PELVANTO_HOME")) oldHome_ = old;
        folder_ = fs::temp_directory_path() / ("pv_help_reader_" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        setenv("PELVANTO_HOME", folder_.c_str(), 1);
    }
    void TearDown() override {
        if (oldHome_.empty())
            unsetenv("PELVANTO_HOME");
        else
            setenv("PELVANTO_HOME", oldHome_.c_str(), 1);
        fs::remove_all(folder_);
    }
    void settings(const std::string& text) const {
        std::ofstream(folder_ / "Pvsystem.ini", std::ios::binary | std::ios::trunc) << text;
    }
    static fs::path help(const char* file) { return fs::canonical(PELVANTO_PROGRAM_DIR) / file; }

    static inline const char* (*name_)() = nullptr;
    fs::path folder_;
    std::string oldHome_;
};

// What the program reads as the language, the help follows: a quoted value
// is read without its quotes (the library's own reading took `"2"` for no
// number and gave the Chinese help beside English windows), a value the
// program writes is followed at once, and a settings file the program
// refuses for its size gives the default help as it gives the default texts.
TEST_F(HelpLibraryInTheProgramTest, HelpFollowsTheLanguageAsTheProgramReadsIt) {
    struct Case {
        const char* settings;
        const char* file;
    } cases[] = {
        {"[Otherset]\nlanguage=\"2\"\n", "help/help-en.html"},
        {"[Otherset]\r\nlanguage=1\r\n", "help/help-cht.html"},
        {"[ otherSET ]\n LANGUAGE = 2 \n", "help/help-en.html"},
        {"[Otherset]\nlanguage=7\n", "help/help.html"},
        {"", "help/help.html"},
    };
    for (const Case& c : cases) {
        settings(c.settings);
        EXPECT_EQ(fs::path(name_()), help(c.file)) << c.settings;
    }

    settings("[Otherset]\nlanguage=2\n");
    ASSERT_EQ(fs::path(name_()), help("help/help-en.html"));
    ASSERT_TRUE(pelvanto::writeSetting("Otherset", "language", "1"));
    EXPECT_EQ(fs::path(name_()), help("help/help-cht.html"));

    settings("[Otherset]\nlanguage=2\n" + std::string(pelvanto::kMaxSettingsFileBytes, ';'));
    EXPECT_EQ(fs::path(name_()), help("help/help.html"));
}

// Once the program has read the settings, asking the help file name reads
// nothing from disk again: the help goes through the program's kept file.
TEST_F(HelpLibraryInTheProgramTest, TheHelpReadsTheProgramsKeptSettings) {
    settings("[Otherset]\nlanguage=2\n");
    // A file changed within the clock's tick before a read is read again
    // on the next: wait until the program keeps it.
    auto reads = pelvanto::settingsFileReadCount();
    for (;;) {
        ASSERT_EQ(pelvanto::readSettingInt("Otherset", "language", 0), 2);
        const auto now = pelvanto::settingsFileReadCount();
        if (now == reads) break;
        reads = now;
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fs::path(name_()), help("help/help-en.html"));
    EXPECT_EQ(pelvanto::settingsFileReadCount(), reads);
}

}  // namespace

namespace {

// A library that links its own copy of the settings reader (the dialog
// library) reads through the one the program hands over: every read built
// on readSetting asks it, and a null reader reads the file again.
TEST(SettingsReadThroughTest, ReadsAskTheProgramsReaderUntilItIsTakenBack) {
    const fs::path folder = fs::temp_directory_path() / ("pv_read_through_" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "Pvsystem.ini") << "[Loginpass]\nLoginwin=1\n[Otherset]\nlanguage=2\n";
    const char* home = std::getenv("PELVANTO_HOME");
    const std::string oldHome = home ? home : "";
    setenv("PELVANTO_HOME", folder.c_str(), 1);
    static std::vector<std::string> asked;
    asked.clear();
    pelvanto::readSettingsThrough([](const char* section, const char* key, const char* defaultValue) {
        asked.push_back(std::string(section) + "/" + key + "=" + defaultValue);
        return std::string_view(key) == "language" ? "1" : static_cast<const char*>(nullptr);
    });
    EXPECT_EQ(pelvanto::readSettingInt("Otherset", "language", 0), 1);
    // A reader that gives nothing gives the default.
    EXPECT_EQ(pelvanto::readSetting("Loginpass", "Loginwin", "0"), "0");
    EXPECT_EQ(asked, (std::vector<std::string>{"Otherset/language=0", "Loginpass/Loginwin=0"}));
    pelvanto::readSettingsThrough(nullptr);
    EXPECT_EQ(pelvanto::readSettingInt("Otherset", "language", 0), 2);
    EXPECT_EQ(pelvanto::readSetting("Loginpass", "Loginwin", "0"), "1");
    if (oldHome.empty())
        unsetenv("PELVANTO_HOME");
    else
        setenv("PELVANTO_HOME", oldHome.c_str(), 1);
    fs::remove_all(folder);
}

}  // namespace
