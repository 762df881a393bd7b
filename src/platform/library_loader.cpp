#include "platform/library_loader.h"

#include <sys/stat.h>

#include <QLibrary>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/ini_file.h"
#include "platform/program_home.h"

namespace pelvanto {

namespace {

struct LoadedLibraries {
    std::mutex mutex;
    // Keyed by absolute path, so a changed program folder loads afresh.
    std::map<std::string, std::unique_ptr<QLibrary>> byPath;
    // Routines found, keyed by the library's path and the routine's name.
    std::map<std::pair<std::string, std::string>, void*, std::less<>> routines;
};

LoadedLibraries& loadedLibraries() {
    static LoadedLibraries libraries;
    return libraries;
}

// A regular file, or a link to one: one system call, as the translation
// lookup makes this check before every text.
bool isFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// The settings reader a program library may take (`PvUseSettingsReader`),
// so that it reads the settings through the program's one reader and its
// cache rather than opening the file again.
const char* settingForProgramLibrary(const char* section, const char* key, const char* defaultValue) {
    thread_local std::string value;
    value = readSetting(section ? section : "", key ? key : "", defaultValue ? defaultValue : "");
    return value.c_str();
}

using SettingsReaderTaker = void (*)(SettingsReader);

}  // namespace

std::string programLibraryPath(std::string_view name) {
    if (name.empty()) return {};
    // The installed folder only: a program folder holds the user's files,
    // and a library put there would run its code in every start and print.
    const std::string folder = installedProgramFolder();
    const std::string prefixed = folder + "/lib" + std::string(name) + ".so";
    if (isFile(prefixed)) return prefixed;
    const std::string plain = folder + "/" + std::string(name) + ".so";
    if (isFile(plain)) return plain;
    return {};
}

bool programLibraryExists(std::string_view name) { return !programLibraryPath(name).empty(); }

void* resolveProgramRoutine(std::string_view name, const char* routine) {
    if (!routine || !*routine) return nullptr;
    const std::string path = programLibraryPath(name);
    if (path.empty()) return nullptr;
    LoadedLibraries& libraries = loadedLibraries();
    std::lock_guard lock(libraries.mutex);
    auto& library = libraries.byPath[path];
    if (!library) {
        // An absolute path keeps the loader from searching other folders.
        library = std::make_unique<QLibrary>(QString::fromStdString(path));
    }
    if (!library->isLoaded()) {
        if (!library->load()) return nullptr;
        if (auto* take = reinterpret_cast<SettingsReaderTaker>(library->resolve("PvUseSettingsReader")))
            take(&settingForProgramLibrary);
    }
    auto key = std::make_pair(path, std::string(routine));
    if (const auto found = libraries.routines.find(key); found != libraries.routines.end())
        return found->second;
    void* address = reinterpret_cast<void*>(library->resolve(routine));
    if (address) libraries.routines.emplace(std::move(key), address);
    return address;
}

}  // namespace pelvanto
