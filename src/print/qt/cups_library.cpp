#include "print/qt/cups_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace pelvanto {

namespace {

// What the loader said of the last call, else `fallback`.
std::string loaderWords(const std::string& fallback) {
    const char* words = dlerror();
    return words && *words ? std::string(words) : fallback;
}

struct LoadedCups {
    CupsLibrary library;
    std::string why;
    bool usable = false;
};

const LoadedCups& loadedCups() {
    static const LoadedCups loaded = [] {
        LoadedCups l;
        l.usable = loadCupsLibrary("libcups.so.2", l.library, l.why);
        return l;
    }();
    return loaded;
}

}  // namespace

bool loadCupsLibrary(const char* file, CupsLibrary& into, std::string& why) {
    // Bound at once: a function missing from the file fails here, never in
    // the middle of a run. A libcups loaded already (Qt's printer dialog
    // loads it) is the one taken, so both share its settings.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        why = loaderWords(std::string(file) + " cannot be loaded");
        return false;
    }
    CupsLibrary found;
    bool whole = true;
    auto take = [&](auto& function, const char* name) {
        if (!whole) return;
        dlerror();
        void* symbol = dlsym(handle, name);
        if (!symbol) {
            why = loaderWords(std::string(file) + ": no " + name);
            whole = false;
            return;
        }
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(symbol);
    };
#define PV_CUPS_TAKE(name) take(found.name, #name);
    PV_CUPS_FUNCTIONS(PV_CUPS_TAKE)
#undef PV_CUPS_TAKE
    if (!whole) {
        dlclose(handle);
        return false;
    }
    into = found;
    return true;
}

const CupsLibrary* cupsLibrary() { return loadedCups().usable ? &loadedCups().library : nullptr; }

const std::string& cupsLibraryFailure() { return loadedCups().why; }

}  // namespace pelvanto
