#include "outside/pvtrans.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "outside/pack_file.h"
#include "outside/program_folder.h"

namespace {

using PackLookup = const char* (*)(int32_t module, int32_t window, const char* key, const char* defaultText);

struct PackName {
    const char* file;     // in the program folder
    const char* routine;  // the pack's full lookup
};

const PackName* packOf(int32_t language) {
    static const PackName packs[] = {
        {"libPvtrChs.so", "PvTranslationsChs"},
        {"libPvtrCht.so", "PvTranslationsCht"},
        {"libPvtrCsy.so", "PvTranslationsCsy"},
    };
    if (language < 0 || language > 2) return nullptr;
    return &packs[language];
}

// Packs stay loaded once found: their answers must outlive the call that
// returned them until they are copied. Keyed by path so that a change of
// program folder finds the packs there.
struct LoadedPack {
    std::string path;
    PackLookup lookup;
};
std::vector<LoadedPack> loadedPacks;

// A pack refused as it stood (by path and state): it is not looked at again
// until it changes, and said once.
struct RefusedPack {
    std::string path;
    dev_t device;
    ino_t inode;
    off_t size;
    long long modified;
};
std::vector<RefusedPack> refusedPacks;

bool sameState(const RefusedPack& r, const std::string& path, const struct stat& st) {
    return r.path == path && r.device == st.st_dev && r.inode == st.st_ino && r.size == st.st_size &&
           r.modified == static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// Every text of a start asks for its pack: a pack that cannot serve is
// refused once as it stands, said once, and the built-in texts are shown.
PackLookup refuse(const std::string& path, const struct stat& st, const std::string& why) {
    refusedPacks.push_back({path, st.st_dev, st.st_ino, st.st_size,
                            static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec});
    std::fprintf(stderr, "pelvanto: the language pack %s %s; the built-in texts are shown\n", path.c_str(),
                 why.c_str());
    return nullptr;
}

PackLookup lookupOf(const PackName& pack) {
    const std::string path = pelvanto::outside::programFile(pack.file);
    for (const LoadedPack& loaded : loadedPacks)
        if (loaded.path == path) return loaded.lookup;
    // A missing pack is looked for again on the next call, so installing it
    // takes effect without a restart.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return nullptr;
    for (const RefusedPack& refused : refusedPacks)
        if (sameState(refused, path, st)) return nullptr;
    // Only a whole regular library is loaded: the default texts stand in for
    // any other.
    if (const std::string why = pelvanto::outside::packFileRefusal(path); !why.empty())
        return refuse(path, st, why);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* error = dlerror();
        return refuse(path, st,
                      std::string("cannot be loaded (") + (error ? error : "no reason given") + ")");
    }
    auto lookup = reinterpret_cast<PackLookup>(dlsym(handle, pack.routine));
    if (!lookup) {
        dlclose(handle);
        return refuse(path, st, std::string("has no routine ") + pack.routine);
    }
    loadedPacks.push_back({path, lookup});
    return lookup;
}

std::string lastAnswer;

}  // namespace

const char* TransInterLanguage(int32_t language, int32_t module, int32_t window, const char* key,
                               const char* defaultText) {
    const char* answer = nullptr;
    if (const PackName* pack = packOf(language))
        if (PackLookup lookup = lookupOf(*pack)) answer = lookup(module, window, key, defaultText);
    if (!answer) answer = defaultText;
    lastAnswer = answer ? answer : "";
    return lastAnswer.c_str();
}
