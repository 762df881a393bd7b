#pragma once
// A library of the system (libcurl, libcups, the data sources' libraries)
// loaded by its file name the first time what needs it runs, not when the
// program starts, and kept loaded. It is bound at once: a routine it lacks
// is found while it is loaded, never in the middle of a run. Each routine is
// taken into a pointer of the type its header declares, so every call
// through it is still checked by the compiler.
#include <string>

namespace pelvanto {

class SystemLibraryBinder {
  public:
    // Opens `file` (as dlopen takes it).
    explicit SystemLibraryBinder(const char* file);
    SystemLibraryBinder(const SystemLibraryBinder&) = delete;
    SystemLibraryBinder& operator=(const SystemLibraryBinder&) = delete;
    ~SystemLibraryBinder();

    // Sets `routine` to `name` of the library; nothing once the file or a
    // routine before was missing.
    template <class Fn>
    void take(Fn*& routine, const char* name) {
        if (void* found = find(name)) routine = reinterpret_cast<Fn*>(found);
    }
    // True when the file and every routine taken were found: the library
    // stays loaded. Else false, the loader's words in `why`, and the
    // library is closed again.
    bool finish(std::string& why);

  private:
    void* find(const char* name);

    std::string file_;
    void* handle_ = nullptr;
    std::string why_;
    bool finished_ = false;
};

// A table of routines is a struct with the library's file name as kFile and
// these members: for each routine of `LIST` (an X-macro list of names) a
// pointer typed as its header declares it, and takeAll, which takes every
// one of them from a binder.
#define PV_SYSTEM_LIBRARY_POINTER(name) decltype(&::name) name = nullptr;
#define PV_SYSTEM_LIBRARY_TAKE(name) library.take(name, #name);
#define PV_SYSTEM_LIBRARY_ROUTINES(LIST) \
    LIST(PV_SYSTEM_LIBRARY_POINTER)      \
    void takeAll(::pelvanto::SystemLibraryBinder& library) { LIST(PV_SYSTEM_LIBRARY_TAKE) }

// Loads `file` (a name as dlopen takes it) and fills `into` with every
// routine of the table, keeping the library loaded. False, with `into`
// untouched and the loader's words in `why` (the file it could not load, or
// the routine it lacks), when it cannot be loaded or lacks any of them.
template <class Table>
bool loadSystemLibrary(const char* file, Table& into, std::string& why) {
    SystemLibraryBinder library(file);
    Table found;
    found.takeAll(library);
    if (!library.finish(why)) return false;
    into = found;
    return true;
}

// A table's library once loaded: the routines, or why it cannot be used.
template <class Table>
struct LoadedSystemLibrary {
    Table routines;
    std::string why;
    bool usable = false;
};

// The library of `Table::kFile`, loaded at the first call (once, whichever
// thread asks first) and kept.
template <class Table>
const LoadedSystemLibrary<Table>& loadedSystemLibrary() {
    static const LoadedSystemLibrary<Table> loaded = [] {
        LoadedSystemLibrary<Table> l;
        l.usable = loadSystemLibrary(Table::kFile, l.routines, l.why);
        return l;
    }();
    return loaded;
}

// The table of routines, null when its library cannot be used; why in
// systemLibraryFailure.
template <class Table>
const Table* systemLibrary() {
    return loadedSystemLibrary<Table>().usable ? &loadedSystemLibrary<Table>().routines : nullptr;
}

template <class Table>
const std::string& systemLibraryFailure() {
    return loadedSystemLibrary<Table>().why;
}

}  // namespace pelvanto
