// Hostile settings files and component folders, run under a memory cap and a
// time bound (ctest): each read ends with bounded memory and the right
// answer, and the folder walk says where it stopped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/bounded_file.h"
#include "platform/folder_walk.h"
#include "platform/ini_file.h"

namespace pelvanto {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, so a case can place a file deeper down, as in "X/c.lbc"
// or "../outside/o.lbc". The stream is a temporary, so the file is written and closed before the
// function returns.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The program reads its settings key by key, thousands of times at start-up.
// A file within the settings bound is read whole, however it is made up; one
// past it, or anything but a regular file, reads as no settings.
TEST(SettingsFileBounds, LargeAndStrangeFilesAreReadInBoundedTimeAndMemory) {
    // The 16 MiB value is shared by reference with the first case. Two copies of it in one file
    // must make even the small linecolor key that follows them read as the default.
    const std::string big(16 << 20, '7');
    // make builds whatever lies at the given path. section and key are then looked up, and
    // expected is what every one of the 5000 reads must return.
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* section;
        const char* key;
        std::string expected;
    };
    const Case cases[] = {
        {"two values of 16 MiB",
         [&](const fs::path& f) {
             writeFile(f,
                       "[Otherset]\nlanguage=" + big + "\n[Systemset]\npagecolor=" + big + "\nlinecolor=5\n");
         },
         "Systemset", "linecolor", "default"},
        {"a value that fills the bound",
         [](const fs::path& f) {
             const std::string head = "[Systemset]\nlinecolor=5\nfill=";
             // head, the filler and the final newline add up to exactly kMaxSettingsFileBytes:
             // head.size() + (bound - head.size() - 1) + 1. The next case drops the -1, so its
             // file is one byte longer and must give the default even though linecolor comes
             // first.
             writeFile(f, head + std::string(kMaxSettingsFileBytes - head.size() - 1, 'x') + "\n");
         },
         "Systemset", "linecolor", "5"},
        {"one byte past the bound",
         [](const fs::path& f) {
             const std::string head = "[Systemset]\nlinecolor=5\nfill=";
             writeFile(f, head + std::string(kMaxSettingsFileBytes - head.size(), 'x') + "\n");
         },
         "Systemset", "linecolor", "default"},
        {"a sparse file of 4 GiB",
         [](const fs::path& f) {
             writeFile(f, "[Systemset]\nlinecolor=5\n");
             // resize_file extends the file with a hole. Its size reaches 4 GiB without writing
             // those bytes, so the size is far past the bound while disk use stays small.
             fs::resize_file(f, std::uintmax_t{4} << 30);
         },
         "Systemset", "linecolor", "default"},
        {"200,000 sections",
         [](const fs::path& f) {
             // The section and key are asked in other letter case than stored. With 200,000
             // sections the default is expected, and with the 50,000 of the next case the stored
             // 6, so the cutoff lies between these two files.
             std::string text;
             for (int i = 0; i < 200000; ++i)
                 text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
             writeFile(f, text + "[Systemset]\nlinecolor=6\n");
         },
         "systemset", "LINECOLOR", "default"},
        {"50,000 sections",
         [](const fs::path& f) {
             std::string text;
             for (int i = 0; i < 50000; ++i)
                 text += "[S" + std::to_string(i) + "]\nk=" + std::to_string(i) + "\n";
             writeFile(f, text + "[Systemset]\nlinecolor=6\n");
         },
         "systemset", "LINECOLOR", "6"},
        {"60,000 keys in one section",
         [](const fs::path& f) {
             std::string text = "[Systemset]\n";
             // Looking up k3, near the top of a 60,000-key section, checks that the long section
             // is still read and the early key found.
             for (int i = 0; i < 60000; ++i) text += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
             writeFile(f, text + "linecolor=7\n");
         },
         "Systemset", "k3", "3"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "Systemset",
         "linecolor", "default"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "Systemset", "linecolor",
         "default"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "Systemset", "linecolor", "default"},
    };
    // Each case gets a new temporary folder, removed at the end of the iteration, so the fixed
    // name Pvsystem.ini never meets a leftover from another case.
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "Pvsystem.ini";
        c.make(file);
        // One object serves all 5000 reads, so a cost paid again on every read, in time or memory,
        // shows under the ctest bounds.
        const IniFile ini(file.string());
        // ASSERT ends the whole test at the first wrong answer instead of printing thousands of
        // failures; c.what names the case that failed.
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(ini.read(c.section, c.key, "default"), c.expected) << c.what;
    }
}

// What a write leaves: only the settings file changes, and it keeps its
// permissions. A link is written through to the file it points to (never
// turned into a copy of that file with other permissions); a link to nowhere
// or to no regular file, and a file past the bound, are not written at all.
TEST(SettingsFileBounds, AWriteChangesOnlyTheFileItRead) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& ini, const fs::path& elsewhere)> make;
        bool written;
    };
    // Mode 0600 lets the check below see whether a write replaced the file with a new one under
    // other permissions.
    const auto privateFile = [](const fs::path& f, const std::string& text) {
        writeFile(f, text);
        fs::permissions(f, fs::perms(0600));
    };
    const Case cases[] = {
        {"a link to a private file",
         [&](const fs::path& ini, const fs::path& elsewhere) {
             privateFile(elsewhere, "[Loginpass]\nsecret=1\n");
             // The settings path is a link into the "private" subfolder, so a correct write
             // changes the target and keeps the link.
             fs::create_symlink(elsewhere, ini);
         },
         true},
        {"a private file",
         [&](const fs::path& ini, const fs::path&) { privateFile(ini, "[Loginpass]\nsecret=1\n"); }, true},
        {"a link to nowhere",
         [](const fs::path& ini, const fs::path& elsewhere) { fs::create_symlink(elsewhere, ini); }, false},
        {"a link to /dev/null",
         [](const fs::path& ini, const fs::path&) { fs::create_symlink("/dev/null", ini); }, false},
        {"a sparse file of 4 GiB",
         [&](const fs::path& ini, const fs::path&) {
             privateFile(ini, "[Loginpass]\nsecret=1\n");
             fs::resize_file(ini, std::uintmax_t{4} << 30);
         },
         false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const fs::path folder = dir.path().toStdString();
        const fs::path ini = folder / "Pvsystem.ini";
        // The "private" folder is made in every case, so it shows in the listing even where
        // nothing is written there.
        const fs::path elsewhere = folder / "private" / "keys.ini";
        fs::create_directories(elsewhere.parent_path());
        c.make(ini, elsewhere);
        // The listing holds every path under the folder, sorted, with " link" added for links.
        // symlink_status does not follow the link, so a link turned into a plain file, or a
        // temporary file left behind, changes the list.
        const auto entries = [&] {
            std::vector<std::string> names;
            for (const auto& e : fs::recursive_directory_iterator(folder))
                names.push_back(e.path().string() + (fs::is_symlink(e.symlink_status()) ? " link" : ""));
            std::sort(names.begin(), names.end());
            return names;
        };
        const auto before = entries();
        // In link cases the bytes live at elsewhere. For "a link to /dev/null" that path does not
        // exist, so sizeBefore is 0 and the size check below is skipped.
        const fs::path file = fs::is_symlink(ini) ? elsewhere : ini;
        const auto sizeBefore = fs::exists(file) ? fs::file_size(file) : 0;
        EXPECT_EQ(IniFile(ini.string()).write("Systemset", "linecolor", "9"), c.written) << c.what;
        EXPECT_EQ(entries(), before) << c.what;  // nothing made, nothing left, the link kept
        if (c.written) {
            // Masking with perms::all keeps only the permission bits, so file-type or extra bits
            // do not affect the comparison.
            EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms(0600)) << c.what;
            // The old [Loginpass] key, read through the link, must survive the rewrite.
            EXPECT_EQ(IniFile(ini.string()).read("Loginpass", "secret", ""), "1") << c.what;
            // The value is read from the target itself, so it must have landed there and not in a
            // new file at the link's path.
            EXPECT_EQ(IniFile(file.string()).read("Systemset", "linecolor", ""), "9") << c.what;
        } else if (fs::exists(file)) {
            // For the 4 GiB sparse file the size must stay exactly as it was, so a refused write
            // may neither truncate the file nor extend it.
            EXPECT_EQ(fs::file_size(file), sizeBefore) << c.what;
        }
    }
}

// What a walk gives, in short: "name" for a file, "name/" for a folder,
// indented by depth.
std::vector<std::string> shown(const FolderWalk& walk) {
    std::vector<std::string> out;
    for (const FolderWalkEntry& e : walk.entries)
        out.push_back(std::string(2 * (e.depth - 1), ' ') + e.name.toStdString() + (e.folder ? "/" : ""));
    return out;
}

// Each case builds a library folder, walks it for the "lbc" extension under the case's limits, and
// checks the entry count, the listing where one is given, and the two flags that say why a walk
// stopped.
TEST(ComponentFolderBounds, LinksLoopsAndHugeFoldersEndWithTheirBoundSaid) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        FolderWalkLimits limits;
        std::vector<std::string> entries;  // empty: only the count is checked
        std::size_t count;
        bool tooDeep, tooMany;
    };
    // A component is a small regular file with the library's extension.
    const auto component = [](const fs::path& f) { writeFile(f, "component"); };
    const Case cases[] = {
        {"two links to the folder itself",
         [&](const fs::path& lib) {
             component(lib / "c.lbc");
             fs::create_directory_symlink(".", lib / "a");
             // Both links point back at the library itself. Only "c" is expected, so the walk
             // neither lists these links nor follows them around the loop.
             fs::create_directory_symlink(".", lib / "b");
         },
         {},
         {"c"},
         1,
         false,
         false},
        {"a link to / and one out of the library",
         [&](const fs::path& lib) {
             component(lib / "X/c.lbc");
             component(lib / "../outside/o.lbc");
             fs::create_directory_symlink("/", lib / "root");
             // "root" points at / and "out" at a folder beside the library. Only X and its
             // component are expected, so the walk does not leave the library through links.
             fs::create_directory_symlink("../outside", lib / "out");
         },
         {},
         {"X/", "  c"},
         2,
         false,
         false},
        {"a link to a category of the library is shown where the category lies",
         [&](const fs::path& lib) {
             component(lib / "X/c.lbc");
             // A links to the category X. The component shows once, under X, as expected.
             fs::create_directory_symlink("X", lib / "A");
         },
         {},
         {"X/", "  c"},
         2,
         false,
         false},
        {"a FIFO, a folder and a link to /dev/zero with the component's extension",
         [&](const fs::path& lib) {
             fs::create_directories(lib);
             ASSERT_EQ(mkfifo((lib / "f.lbc").c_str(), 0600), 0);
             fs::create_directory(lib / "d.lbc");
             // The FIFO and the link to a device are not listed even though they carry the
             // extension. The folder d.lbc is listed as a folder, giving the single entry
             // "d.lbc/".
             fs::create_symlink("/dev/zero", lib / "z.lbc");
         },
         {},
         {"d.lbc/"},
         1,
         false,
         false},
        {"categories 40 deep",
         [&](const fs::path& lib) {
             fs::path deep = lib;
             for (int i = 0; i < 40; ++i) deep /= "d";
             // Forty nested folders put the component at depth 41. Only 32 entries are expected,
             // with tooDeep set, so the walk stops short of the component.
             component(deep / "c.lbc");
         },
         {},
         {},
         32,
         true,
         false},
        {"more files than the bound",
         [&](const fs::path& lib) {
             // Under the limits {8, 20}, the walk ends at 20 of the 51 components with tooMany
             // set.
             for (int i = 0; i < 50; ++i) component(lib / ("c" + std::to_string(i) + ".lbc"));
             component(lib / "X/y.lbc");
         },
         {8, 20},
         {},
         20,
         false,
         true},
        {"100,000 components",
         [&](const fs::path& lib) {
             fs::create_directories(lib);
             // 100,000 empty files made through temporary streams. All of them are expected under
             // the default limits, so this case measures the walk against the ctest time and
             // memory bounds.
             for (int i = 0; i < 100000; ++i) std::ofstream(lib / ("c" + std::to_string(i) + ".lbc"));
         },
         {},
         {},
         100000,
         false,
         false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The library sits two levels below the temporary folder. The "../outside" folder of one
        // case therefore stays inside the temporary folder and is removed with it.
        const fs::path lib = fs::path(dir.path().toStdString()) / "Object/barcodeob";
        c.make(lib);
        const FolderWalk walk = walkFolder(QString::fromStdString(lib.string()), "lbc", c.limits);
        EXPECT_EQ(walk.entries.size(), c.count) << c.what;
        if (!c.entries.empty()) {
            EXPECT_EQ(shown(walk), c.entries) << c.what;
        }
        EXPECT_EQ(walk.tooDeep, c.tooDeep) << c.what;
        EXPECT_EQ(walk.tooMany, c.tooMany) << c.what;
        // Even a walk that was cut short must list nothing deeper than the depth bound of the
        // limits in use.
        for (const FolderWalkEntry& e : walk.entries) ASSERT_LE(e.depth, c.limits.maxDepth) << c.what;
    }
}

}  // namespace
}  // namespace pelvanto
