// The designer starts on any settings file: every key the program reads set
// to each extreme value (the largest and smallest integers, 1e308, nan,
// binary bytes, a file of 16 MiB text) still gives a main window that is
// shown and idle. A watchdog ends the test program when a start-up hangs.
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "files/label_file_writer.h"
#include "main_window_fixture.h"
#include "mainwindow/files/file_flows.h"
#include "mainwindow/files/recent_files.h"
#include "platform/bounded_file.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

struct Key {
    const char* section;
    const char* key;
};

// Every key the designer reads. "Shownew/isshow" stays 1 (the fixture's), so
// start-up makes its label without the modal new-label wizard.
const Key kKeys[] = {
    {"Systemset", "pagecolor"},     {"Systemset", "pageblco"},       {"Systemset", "pageline"},
    {"Systemset", "auxiline"},      {"Systemset", "linecolor"},      {"Systemset", "pagelinauxtp"},
    {"Systemset", "pagelinauxco"},  {"Systemset", "ruleunits"},      {"Systemset", "rulewimi"},
    {"Systemset", "rulehimi"},      {"Systemset", "labelwist"},      {"Systemset", "labelhist"},
    {"Editset", "dratodra"},        {"Editset", "imageop"},          {"Editset", "ondotim"},
    {"Editset", "clearopt"},        {"Editset", "closeunre"},        {"Otherset", "saveback"},
    {"Otherset", "showdbfield"},    {"Otherset", "language"},        {"Verchk", "ynchk"},
    {"Loginpass", "Loginwin"},      {"Newlabel", "printype"},        {"Newlabel", "patype"},
    {"Newlabel", "paperwi"},        {"Newlabel", "paperhi"},         {"Newlabel", "lawidth"},
    {"Newlabel", "lahight"},        {"Newlabel", "shape"},           {"Newlabel", "shapesize"},
    {"Newlabel", "color"},          {"Newlabel", "bldiwen"},         {"Newlabel", "dwcolor"},
    {"PrintSetting", "PrinVolu"},   {"PrintSetting", "PaperDirec"},  {"PrintSetting", "Pouto"},
    {"PrintSetting", "PitchLevel"}, {"PrintSetting", "VerticSpac"},  {"PrintSetting", "TopSpac"},
    {"PrintSetting", "LeftSpac"},   {"PrintSetting", "PitchMigrat"}, {"PrintSetting", "VerticMigrat"},
    {"PrintSetting", "StartPosit"}, {"PrintSetting", "OrderSun"},    {"PrintSetting", "MirrorLoc"},
    {"PrintSetting", "PrinBorder"}, {"Feedback", "supportaddr"},     {"Feedback", "supportname"},
    {"Feedback", "dnsservers"},     {"Feedback", "cafile"},          {"Recent file list", "1"},
    {"Recent file list", "2"},      {"Recent file list", "8"},       {"Filepass", "labelfile"},
};

std::string binaryBytes() {
    std::string bytes;
    for (int round = 0; round < 4; ++round)
        for (int c = 0; c < 256; ++c)
            if (c != '\n' && c != '\r') bytes += static_cast<char>(c);
    return bytes;
}

struct Case {
    const char* name;
    std::string value;
};

std::vector<Case> extremeValues() {
    // The text case: the file holds 16 MiB, shared by every key.
    const std::size_t share = (std::size_t{16} << 20) / std::size(kKeys);
    return {{"largest integer", "2147483647"},
            {"smallest integer", "-2147483648"},
            {"beyond 32 bits", "99999999999999999999"},
            {"1e308", "1e308"},
            {"-1e308", "-1e308"},
            {"nan", "nan"},
            {"inf", "inf"},
            {"binary bytes", binaryBytes()},
            {"16 MiB of text", std::string(share, '9')},
            {"16 MiB of letters", std::string(share, 'W')}};
}

// How long one start may take before it counts as hung: a start takes about
// a second alone, and many times that on a processor other programs crowd.
constexpr std::chrono::seconds kStartBound{120};

// Fails the test program when it is not stopped in time: a start-up that
// hangs never returns to the test.
class Watchdog {
  public:
    Watchdog(std::string what, std::chrono::seconds limit)
        : thread_([this, what, limit] {
              std::unique_lock lock(mutex_);
              if (!stopped_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "the designer hangs at start-up: %s\n", what.c_str());
                  std::fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        stopped_.notify_all();
        thread_.join();
    }

  private:
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool done_ = false;
    std::thread thread_;
};

class HostileSettings : public test::MainWindowTest {
  protected:
    // A settings file the program refuses (past the settings bound) reads as
    // no settings: the new-label wizard then opens at start-up, and is closed.
    void SetUp() override {
        MainWindowTest::SetUp();
        previousDriver_ = setModalWindowDriver([](QWidget& window) { window.close(); });
    }
    void TearDown() override {
        setModalWindowDriver(previousDriver_);
        MainWindowTest::TearDown();
    }
    ModalWindowDriver previousDriver_;

    // Starts the designer and checks that it reaches idle (a timer queued now
    // fires, so the event loop is not stuck), then closes it for the next case.
    void startAndReachIdle() {
        start();
        QEventLoop loop;
        bool fired = false;
        QTimer::singleShot(0, &loop, [&] {
            fired = true;
            loop.quit();
        });
        loop.exec();
        EXPECT_TRUE(fired);
        EXPECT_TRUE(w().isVisible());
        window_.reset();
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
    }
};

TEST_F(HostileSettings, TheDesignerStartsIdleOnExtremeValues) {
    for (const Case& c : extremeValues()) {
        SCOPED_TRACE(c.name);
        {
            std::ofstream ini(settingsFilePath(), std::ios::binary | std::ios::trunc);
            std::string section;
            for (const Key& k : kKeys) {
                if (section != k.section) ini << "[" << (section = k.section) << "]\n";
                ini << k.key << "=" << c.value << "\n";
            }
            ini << "[Shownew]\nisshow=1\n";
        }
        Watchdog watchdog(c.name, kStartBound);
        startAndReachIdle();
    }
}

// Settings files that are large as a whole: past the settings bound (a value
// of 16 MiB that every translated text once read again, two of them, and
// 200,000 sections), which read as no settings, and within it (a language
// value that fills it, 50,000 sections, 60,000 keys in one section).
TEST_F(HostileSettings, TheDesignerStartsIdleOnHugeSettingsFiles) {
    const std::string digits(16 << 20, '9');
    std::string sections;
    for (int i = 0; i < 200000; ++i)
        sections += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    std::string fewerSections;
    for (int i = 0; i < 50000; ++i)
        fewerSections += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
    std::string keys = "[Many]\n";
    for (int i = 0; i < 60000; ++i) keys += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    const Case cases[] = {
        {"16 MiB of digits as the language", "[Otherset]\nlanguage=" + digits + "\n"},
        {"two values of 16 MiB",
         "[Otherset]\nlanguage=" + digits + "\n[Systemset]\npagecolor=" + digits + "\n"},
        {"200,000 sections", sections},
        {"a language value that fills the bound",
         "[Otherset]\nlanguage=" + std::string(kMaxSettingsFileBytes - 64, '9') + "\n"},
        {"50,000 sections", fewerSections},
        {"60,000 keys in one section", keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(settingsFilePath(), std::ios::binary | std::ios::trunc)
            << c.value << "[Shownew]\nisshow=1\n";
        // Each starts in well under a second; one that reads the file for every text
        // takes tens.
        Watchdog watchdog(c.name, kStartBound);
        startAndReachIdle();
    }
}

// Settings files the program must not change: one far past the settings
// bound (sparse), and a link to a private file. The designer starts idle on
// each, and a label opened (which stores the recent-file list) changes no
// file but the one the link points to, which keeps its permissions.
TEST_F(HostileSettings, ASparseOrLinkedSettingsFileChangesNoOtherFile) {
    namespace fs = std::filesystem;
    const fs::path ini = settingsFilePath();
    const fs::path label = fs::path(folder()) / "label.kvx";
    const fs::path keys = fs::path(folder()) / "private" / "keys.ini";
    struct Case {
        const char* name;
        std::function<void()> make;
        fs::path file;  // the file that holds the settings
        std::uintmax_t size;
        bool listed;  // whether the opened label reaches the recent-file list
    };
    const Case cases[] = {
        {"a sparse file of 4 GiB",
         [&] {
             std::ofstream(ini, std::ios::binary | std::ios::trunc) << "[Shownew]\nisshow=1\n";
             fs::resize_file(ini, std::uintmax_t{4} << 30);
         },
         ini, std::uintmax_t{4} << 30, false},
        {"a link to a private file",
         [&] {
             fs::create_directories(keys.parent_path());
             std::ofstream(keys, std::ios::binary | std::ios::trunc) << "[Shownew]\nisshow=1\n";
             fs::permissions(keys, fs::perms(0600));
             fs::remove(ini);
             fs::create_symlink(keys, ini);
         },
         keys, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        Watchdog watchdog(c.name, std::chrono::seconds(20));
        start();
        ASSERT_TRUE(writeLabelFile(program().currentDocument, label.string()));
        openLabelByPath(label.string());
        ASSERT_EQ(program().currentDocument.info.filePath, label.string());
        EXPECT_EQ(fs::is_symlink(ini), c.file != ini);
        if (c.file != ini) {
            EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::all, fs::perms(0600));
        }
        if (c.size) {
            EXPECT_EQ(fs::file_size(c.file), c.size);
        }
        EXPECT_EQ(readSetting(kRecentFileSection, "1", "") == label.string(), c.listed);
        window_.reset();
        resetProgram();
        resetCommandTable();
        mainWindowHooks() = {};
        fs::remove(ini);
    }
}

}  // namespace
}  // namespace pelvanto
