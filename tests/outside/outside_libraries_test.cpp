// The outside stand-ins as the program meets them: loaded from the program
// folder by file name and routine name.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

using SwitchLookup = const char* (*)(int32_t, int32_t, int32_t, const char*, const char*);
using UpdateCheck = int32_t (*)();
using HelpFileName = const char* (*)();

std::string programFile(const std::string& file) { return std::string(PELVANTO_PROGRAM_DIR) + "/" + file; }

void* openProgramLibrary(const std::string& file) {
    void* library = dlopen(programFile(file).c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library;
}

// A copy of the translation switch in `lib` (a folder that stands for the
// installed one), opened.
void* openSwitchCopy(const fs::path& lib) {
    fs::copy_file(programFile("libpvtrans.so"), lib / "libpvtrans.so");
    void* library = dlopen((lib / "libpvtrans.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library;
}

// Points PELVANTO_HOME somewhere else for one test and restores it after.
class ProgramHome {
  public:
    // No folder: the variable is removed for the test.
    explicit ProgramHome(std::optional<std::string> folder) {
        if (const char* old = std::getenv("PELVANTO_HOME")) old_ = old;
        if (folder)
            setenv("PELVANTO_HOME", folder->c_str(), 1);
        else
            unsetenv("PELVANTO_HOME");
    }
    ~ProgramHome() {
        if (old_)
            setenv("PELVANTO_HOME", old_->c_str(), 1);
        else
            unsetenv("PELVANTO_HOME");
    }

  private:
    std::optional<std::string> old_;
};

class TranslationSwitchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        library_ = openProgramLibrary("libpvtrans.so");
        ASSERT_NE(library_, nullptr);
        lookup_ = reinterpret_cast<SwitchLookup>(dlsym(library_, "TransInterLanguage"));
        ASSERT_NE(lookup_, nullptr);
    }
    std::string ask(int language, int module, int window, const char* key, const char* def) {
        const char* answer = lookup_(language, module, window, key, def);
        EXPECT_NE(answer, nullptr);
        return answer ? answer : "<null>";
    }
    void* library_ = nullptr;
    SwitchLookup lookup_ = nullptr;
};

TEST_F(TranslationSwitchTest, LanguageNumberChoosesThePack) {
    ProgramHome home(PELVANTO_PROGRAM_DIR);
    struct Case {
        int language;
        const char* expected;
    };
    const Case cases[] = {{0, "AI值"}, {1, "AI值"}, {2, "AI"}};
    for (const Case& c : cases)
        EXPECT_EQ(ask(c.language, 7, 712, "LabTriBarCodeTrWinLabelTitle1", "默认"), c.expected);
    EXPECT_EQ(ask(0, 7, 713, "LabTriZixiaTrWinZnhboxaText2", "默认"), "1.划线");
    EXPECT_EQ(ask(1, 7, 713, "LabTriZixiaTrWinZnhboxaText2", "默认"), "1.劃線");
    EXPECT_EQ(ask(2, 7, 713, "LabTriZixiaTrWinZnhboxaText2", "默认"), "1.Dash");
    // The save question of the main window, in English.
    EXPECT_EQ(ask(2, 8, 82, "MaConMoManConWinPubInfo1", "当前标签已经被修改，请问是否保存？"),
              "The document has been changed. Do you want to save the changes?");
}

TEST_F(TranslationSwitchTest, UnknownLanguageOrKeyGivesTheDefault) {
    ProgramHome home(PELVANTO_PROGRAM_DIR);
    for (int language : {-1, 3, 99})
        EXPECT_EQ(ask(language, 7, 712, "LabTriBarCodeTrWinLabelTitle1", "默认"), "默认");
    EXPECT_EQ(ask(2, 7, 712, "NoSuchKey1", "默认"), "默认");
    EXPECT_EQ(ask(2, 7, 712, "NoSuchKey1", nullptr), "");
    EXPECT_EQ(ask(7, 7, 712, "NoSuchKey1", nullptr), "");
    EXPECT_EQ(ask(2, 7, 712, nullptr, "默认"), "默认");
}

// A copy of the switch in a folder of its own, which stands for the installed
// folder, and a program folder of its own: the packs are taken from beside
// the switch only, and only when they are whole regular libraries.
TEST(TranslationSwitchFoldersTest, MissingPlantedOrBrokenPacksGiveTheDefault) {
    const fs::path folder = fs::temp_directory_path() / ("pv_outside_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "home");
    fs::create_directories(folder / "lib");
    void* library = openSwitchCopy(folder / "lib");
    ASSERT_NE(library, nullptr);
    auto lookup = reinterpret_cast<SwitchLookup>(dlsym(library, "TransInterLanguage"));
    ASSERT_NE(lookup, nullptr);
    auto ask = [&](int language) {
        return std::string(lookup(language, 7, 712, "LabTriBarCodeTrWinLabelTitle1", "默认"));
    };
    const fs::path cht = folder / "lib/libPvtrCht.so";
    ProgramHome home((folder / "home").string());
    EXPECT_EQ(ask(2), "默认");
    // A pack planted in the program folder is never loaded.
    fs::copy_file(programFile("libPvtrCsy.so"), folder / "home/libPvtrCsy.so");
    EXPECT_EQ(ask(2), "默认");
    // A file of the pack's name that lacks the lookup routine.
    fs::copy_file(programFile("libpvhelp.so"), folder / "lib/libPvtrCsy.so");
    EXPECT_EQ(ask(2), "默认");
    // A FIFO, a folder and packs cut short (within the program headers, and
    // within the segments that loading maps) are skipped without waiting or
    // a crash; each is looked at again once it changed.
    const auto size = fs::file_size(programFile("libPvtrCht.so"));
    const std::function<void()> broken[] = {
        [&] { ASSERT_EQ(mkfifo(cht.c_str(), 0600), 0); },
        [&] { fs::create_directory(cht); },
        [&] {
            fs::copy_file(programFile("libPvtrCht.so"), cht);
            fs::resize_file(cht, 100);
        },
        [&] {
            fs::copy_file(programFile("libPvtrCht.so"), cht);
            fs::resize_file(cht, size / 2);
        },
        [&] {
            fs::copy_file(programFile("libPvtrCht.so"), cht);
            fs::resize_file(cht, size - 1);
        },
    };
    for (const auto& make : broken) {
        fs::remove_all(cht);
        make();
        EXPECT_EQ(ask(1), "默认");
        EXPECT_EQ(ask(1), "默认");
    }
    // A pack installed later is found on the next call.
    fs::remove_all(cht);
    fs::copy_file(programFile("libPvtrCht.so"), cht);
    EXPECT_EQ(ask(1), "AI值");
    dlclose(library);
    fs::remove_all(folder);
}

// A library of the pack's name that lacks the pack's lookup routine: every
// text of a start asks for it, so it is refused once as it stands and said
// once; replaced by the pack, it is found.
TEST(TranslationSwitchFoldersTest, APackWithoutItsRoutineIsRefusedOnceAndSaid) {
    const fs::path folder = fs::temp_directory_path() / ("pv_outside_routine_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "lib");
    void* library = openSwitchCopy(folder / "lib");
    ASSERT_NE(library, nullptr);
    auto lookup = reinterpret_cast<SwitchLookup>(dlsym(library, "TransInterLanguage"));
    ASSERT_NE(lookup, nullptr);
    ProgramHome home((folder / "lib").string());
    const fs::path csy = folder / "lib/libPvtrCsy.so";
    fs::copy_file(programFile("libpvhelp.so"), csy);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::string(lookup(2, 7, 712, "LabTriBarCodeTrWinLabelTitle1", "默认")), "默认");
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string expected =
        "pelvanto: the language pack " + csy.string() + " has no routine PvTranslationsCsy";
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    EXPECT_EQ(said.find(expected), said.rfind(expected)) << "said more than once: " << said;
    fs::remove(csy);
    fs::copy_file(programFile("libPvtrCsy.so"), csy);
    EXPECT_EQ(std::string(lookup(2, 7, 712, "LabTriBarCodeTrWinLabelTitle1", "默认")), "AI");
    dlclose(library);
    fs::remove_all(folder);
}

TEST_F(TranslationSwitchTest, AnswerIsTheLibrarysOwnCopy) {
    ProgramHome home(PELVANTO_PROGRAM_DIR);
    std::string def = "调用者的文字";
    const char* answer = lookup_(2, 7, 712, "NoSuchKey1", def.c_str());
    ASSERT_NE(answer, nullptr);
    EXPECT_NE(answer, def.c_str());
    def.assign(def.size(), 'x');
    EXPECT_STREQ(answer, "调用者的文字");
}

TEST(UpdaterTest, NoNewerVersionIsKnown) {
    void* library = openProgramLibrary("libpvupdate.so");
    ASSERT_NE(library, nullptr);
    auto check = reinterpret_cast<UpdateCheck>(dlsym(library, "AutoCheUpdate"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check(), 0);
}

// The help file by the interface language of the program folder's settings,
// always the one beside the library: a help file in the program folder is
// not taken.
TEST(HelpLibraryTest, HelpFileFollowsTheLanguageAndComesFromBesideTheLibrary) {
    void* library = openProgramLibrary("libpvhelp.so");
    ASSERT_NE(library, nullptr);
    auto name = reinterpret_cast<HelpFileName>(dlsym(library, "实时帮助文件名"));
    ASSERT_NE(name, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("pv_help_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "help");
    const fs::path beside = fs::canonical(PELVANTO_PROGRAM_DIR);
    auto settings = [&](const std::string& text) {
        std::ofstream(folder / "Pvsystem.ini", std::ios::binary) << text;
    };
    ProgramHome home(folder.string());
    struct Case {
        const char* settings;
        const char* file;
    } cases[] = {
        {"", "help/help.html"},
        {"[Otherset]\r\nlanguage=2\r\n", "help/help-en.html"},
        {"[Other]\nlanguage=2\n[ otherSET ]\n LANGUAGE = 1 \n", "help/help-cht.html"},
        {"[Otherset]\nlanguage=7\n", "help/help.html"},
        {"[Otherset]\nlanguage=x\n", "help/help.html"},
    };
    for (const Case& c : cases) {
        settings(c.settings);
        std::ofstream(folder / c.file) << "<html></html>";
        EXPECT_EQ(fs::path(name()), beside / c.file) << c.settings;
        fs::remove(folder / c.file);
    }
    fs::remove_all(folder);
}

// Whatever stands where the settings file should be, the help library reads
// only a regular file within the settings bound and never waits: a FIFO, a
// link to an endless device, a folder or a huge file give the Chinese help. (Run under a memory cap and a
// time bound: an unbounded read fails the run.)
TEST(HelpLibraryTest, ASettingsFileThatIsNoRegularFileGivesTheDefaultHelp) {
    void* library = openProgramLibrary("libpvhelp.so");
    ASSERT_NE(library, nullptr);
    auto name = reinterpret_cast<HelpFileName>(dlsym(library, "实时帮助文件名"));
    ASSERT_NE(name, nullptr);
    const fs::path folder = fs::temp_directory_path() / ("pv_help_bad_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "help");
    const fs::path ini = folder / "Pvsystem.ini";
    const fs::path help = fs::canonical(PELVANTO_PROGRAM_DIR) / "help/help.html";
    ProgramHome home(folder.string());
    struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"fifo", [&] { ASSERT_EQ(mkfifo(ini.c_str(), 0600), 0); }},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", ini); }},
        {"link to /dev/urandom", [&] { fs::create_symlink("/dev/urandom", ini); }},
        {"folder", [&] { fs::create_directory(ini); }},
        {"link to itself", [&] { fs::create_symlink(ini, ini); }},
        {"sparse 4 GiB file that starts with the English language",
         [&] {
             std::ofstream(ini) << "[Otherset]\nlanguage=2\n";
             fs::resize_file(ini, std::uintmax_t{4} << 30);
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all(ini);
        c.make();
        EXPECT_EQ(fs::path(name()), help) << c.what;
    }
    fs::remove_all(folder);
}

}  // namespace
