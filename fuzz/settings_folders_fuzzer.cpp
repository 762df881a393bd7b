// libFuzzer target for the settings reader and the component folder walk.
// The first input byte picks which:
//   even  the rest is the settings file: reads of a few keys, then a write of
//         one key, which must read back as written and leave the other keys
//         as they were;
//   odd   the rest is a program that builds a folder tree (folders, component
//         files, FIFOs, links to ".", "..", "/", /dev/zero and the tree's own
//         folders), which is walked with small bounds: the walk ends within
//         them and its entries nest as a tree does.
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_input.h"
#include "platform/folder_walk.h"
#include "platform/ini_file.h"

using namespace pelvanto;

namespace {

namespace fs = std::filesystem;

std::string gFolder;

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void settingsFile(const uint8_t* data, std::size_t size) {
    const std::string path = gFolder + "/Pvsystem.ini";
    std::error_code error;
    fs::remove_all(path, error);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const IniFile ini(path);
    const std::string language = ini.read("Otherset", "language", "0");
    const std::string recent = ini.readVerbatim("Recent file list", "1", "");
    ini.read("Systemset", "pagecolor", "8421504");
    // A value made of the input, without line breaks.
    std::string value;
    for (std::size_t i = 0; i < size && value.size() < 32; ++i)
        if (data[i] != '\r' && data[i] != '\n') value += static_cast<char>(data[i]);
    if (!ini.write("Fuzzset", "fuzzkey", value)) fail("a settings write failed");
    if (ini.readVerbatim("Fuzzset", "fuzzkey", "") != value) fail("a setting did not read back as written");
    if (ini.read("Otherset", "language", "0") != language ||
        ini.readVerbatim("Recent file list", "1", "") != recent)
        fail("a settings write changed another key");
}

void folderTree(const uint8_t* data, std::size_t size) {
    const fs::path root = fs::path(gFolder) / "library";
    std::error_code error;
    fs::remove_all(root, error);
    fs::create_directories(root);
    fs::path here = root;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const int arg = data[i + 1];
        switch (data[i] % 5) {
            case 0:  // a folder, entered
                here /= "d" + std::to_string(arg % 4);
                fs::create_directory(here, error);
                break;
            case 1:
                std::ofstream(here / ("f" + std::to_string(arg % 8) + ".lbc")) << "x";
                break;
            case 2: {
                static const char* const targets[] = {".", "..", "/", "/dev/zero", "d0", "../d1"};
                const std::string target = arg % 7 == 6 ? root.string() : targets[arg % 7];
                fs::create_symlink(target, here / ("l" + std::to_string(arg % 4)), error);
                break;
            }
            case 3:  // one folder up, never above the library
                if (here != root) here = here.parent_path();
                break;
            default:
                ::mkfifo((here / ("p" + std::to_string(arg % 2) + ".lbc")).c_str(), 0600);
                break;
        }
        if (!fs::is_directory(here, error)) here = root;
    }
    const FolderWalkLimits limits{4, 64};
    const FolderWalk walk = walkFolder(QString::fromStdString(root.string()), "lbc", limits);
    if (walk.entries.size() > limits.maxEntries) fail("the walk passed its entry bound");
    int depth = 0;
    bool lastWasFolder = true;
    for (const FolderWalkEntry& e : walk.entries) {
        if (e.depth < 1 || e.depth > limits.maxDepth) fail("an entry lies past the depth bound");
        if (e.depth > depth + 1 || (e.depth == depth + 1 && !lastWasFolder)) fail("an entry has no folder");
        if (e.name.isEmpty() || e.name.contains('/')) fail("an entry has no name of its own");
        depth = e.depth;
        lastWasFolder = e.folder;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gFolder = fuzz::makeRunFolder("pelvanto_fuzz_settings");
    fuzz::installQuietPrompts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0)
        settingsFile(data + 1, size - 1);
    else
        folderTree(data + 1, size - 1);
    return 0;
}
