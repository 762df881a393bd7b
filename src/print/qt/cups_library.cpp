/*
 * Loads libcups on the first call of cupsLibrary or cupsLibraryFailure and keeps the table and any
 * failure reason for the rest of the run; a failed load is never tried again.
 */
#include "print/qt/cups_library.h"

#include "platform/system_library.h"

namespace pelvanto {

namespace {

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
    SystemLibraryBinder library(file);
    CupsLibrary found;
#define PV_CUPS_TAKE(name) library.take(found.name, #name);
    PV_CUPS_FUNCTIONS(PV_CUPS_TAKE)
#undef PV_CUPS_TAKE
    if (!library.finish(why)) return false;
    into = found;
    return true;
}

const CupsLibrary* cupsLibrary() { return loadedCups().usable ? &loadedCups().library : nullptr; }

const std::string& cupsLibraryFailure() { return loadedCups().why; }

}  // namespace pelvanto
