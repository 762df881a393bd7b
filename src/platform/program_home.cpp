#include "platform/program_home.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/process_info.h"

namespace pelvanto {

namespace {

namespace fs = std::filesystem;

bool systemFolderWritable(const std::string& folder) { return ::access(folder.c_str(), W_OK) == 0; }

FolderWritableCheck writableCheck = systemFolderWritable;

// The files of the program folder that users change; everything else
// (libraries, packs, help) is read from the installed folder. The login
// file comes last.
constexpr const char* kUserFiles[] = {"Pvsystem.ini", "vnfuknkf.snf"};
constexpr const char* kUserFolders[] = {"Template", "Object"};

// Template and component folders deeper than this are not copied.
constexpr int kMaxSeedDepth = 32;

bool absoluteText(const char* text) { return text && text[0] == '/'; }

}  // namespace

namespace {

// The running executable's file, read once: it stays the same for the
// life of the process, and the folder is asked for before every text.
const std::string& executablePath() {
    static const std::string path = [] {
        char link[PATH_MAX + 1] = {};
        const ssize_t n = readlink("/proc/self/exe", link, PATH_MAX);
        return n > 0 ? std::string(link, static_cast<std::size_t>(n)) : std::string();
    }();
    return path;
}

std::string& installedFolderOverride() {
    static std::string folder;
    return folder;
}

}  // namespace

void setInstalledProgramFolder(std::string folder) { installedFolderOverride() = std::move(folder); }

std::string installedProgramFolder() {
    if (!installedFolderOverride().empty()) return installedFolderOverride();
    // This code runs in the executable, or in a library of the installed
    // folder that links it (the dialog library): the folder of whichever
    // holds it.
    std::string file;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&installedProgramFolder), &info) && info.dli_fname &&
        info.dli_fname[0] == '/' && std::strstr(info.dli_fname, ".so"))
        file = info.dli_fname;
    if (file.empty()) file = executablePath();
    if (file.empty()) return ".";
    const auto slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

std::string userProgramFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); absoluteText(data))
        return (fs::path(data) / "pelvanto").lexically_normal().string();
    if (const char* home = std::getenv("HOME"); absoluteText(home))
        return (fs::path(home) / ".local/share/pelvanto").lexically_normal().string();
    return {};
}

bool folderWritable(const std::string& folder) { return writableCheck(folder); }

void setFolderWritableCheck(FolderWritableCheck check) {
    writableCheck = check ? check : systemFolderWritable;
}

namespace {

// Makes `folder` the user's own: readable, writable and searchable by its
// owner whatever the installed folder's modes were.
void makeOwnFolder(const fs::path& folder, std::error_code& error) {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
}

// A copy of `from`'s file the owner may read and write.
bool copyOwnFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::copy_file(from, to, error)) return false;
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

// Adds to `to` what it lacks of the folder `from`, any depth (up to a
// bound), and keeps every file already there. Each folder is made before
// its contents and made writable, so an installed folder without write
// modes still gives a complete copy that its user can change. Only folders
// (never a link to one) and regular files are copied.
bool copyMissing(const fs::path& from, const fs::path& to, int depth) {
    std::error_code error;
    if (!fs::is_directory(to, error) && !fs::create_directory(to, error)) return false;
    makeOwnFolder(to, error);
    bool ok = !error;
    fs::directory_iterator entries(from, error);
    if (error) return false;
    for (const fs::directory_entry& entry : entries) {
        const fs::path target = to / entry.path().filename();
        // A link to a folder is not followed (it may lead back up or out).
        if (entry.is_symlink(error) && entry.is_directory(error)) continue;
        if (entry.is_directory(error)) {
            ok = depth < kMaxSeedDepth && copyMissing(entry.path(), target, depth + 1) && ok;
        } else if (entry.is_regular_file(error) && !fs::exists(fs::symlink_status(target, error))) {
            ok = copyOwnFile(entry.path(), target) && ok;
        }
    }
    return ok;
}

}  // namespace

bool seedProgramFolder(const std::string& from, const std::string& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error || !fs::is_directory(to)) return false;
    makeOwnFolder(to, error);
    bool ok = true;
    for (const char* name : kUserFolders) {
        const fs::path source = fs::path(from) / name;
        if (!fs::is_directory(source, error)) continue;
        ok = copyMissing(source, fs::path(to) / name, 0) && ok;
    }
    // The login file last: a folder that has it is a started one, so a seeding
    // that was cut short is finished at the next start.
    for (const char* name : kUserFiles) {
        const fs::path source = fs::path(from) / name;
        const fs::path target = fs::path(to) / name;
        if (!fs::is_regular_file(source, error) || fs::exists(fs::symlink_status(target, error))) continue;
        ok = copyOwnFile(source, target) && ok;
    }
    return ok;
}

bool programFolderStarted(const std::string& folder) {
    std::error_code error;
    return fs::exists(fs::path(folder) / kUserFiles[1], error);
}

std::string settleProgramFolder() {
    const std::string folder = programFolder();
    // A relative $PELVANTO_HOME becomes the absolute folder it names now, so
    // the libraries the program loads find the same folder whatever the
    // working folder becomes.
    if (const char* home = std::getenv("PELVANTO_HOME"); home && *home && !absoluteText(home))
        ::setenv("PELVANTO_HOME", folder.c_str(), 1);
    const std::string installed = installedProgramFolder();
    // A folder named by PELVANTO_HOME that does not exist yet is made.
    std::error_code error;
    if (!fs::exists(folder, error)) fs::create_directories(folder, error);
    if (folderWritable(folder)) {
        // A folder of one's own named by PELVANTO_HOME gets the installed files on its first use.
        if (folder != installed && !programFolderStarted(folder)) seedProgramFolder(installed, folder);
        return folder;
    }
    const std::string user = userProgramFolder();
    if (user.empty() || user == folder) return folder;
    if (!programFolderStarted(user) && !seedProgramFolder(folder, user)) return folder;
    ::setenv("PELVANTO_HOME", user.c_str(), 1);
    return user;
}

}  // namespace pelvanto
