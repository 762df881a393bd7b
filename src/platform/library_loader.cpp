#include "platform/library_loader.h"

#include <QFileInfo>
#include <QLibrary>
#include <QString>
#include <map>
#include <memory>
#include <mutex>

#include "platform/program_home.h"

namespace pelvanto {

namespace {

struct LoadedLibraries {
    std::mutex mutex;
    // Keyed by absolute path, so a changed program folder loads afresh.
    std::map<std::string, std::unique_ptr<QLibrary>> byPath;
};

LoadedLibraries& loadedLibraries() {
    static LoadedLibraries libraries;
    return libraries;
}

bool isFile(const std::string& path) {
    const QFileInfo info(QString::fromStdString(path));
    return info.exists() && info.isFile();
}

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
    if (!library->isLoaded() && !library->load()) return nullptr;
    return reinterpret_cast<void*>(library->resolve(routine));
}

}  // namespace pelvanto
