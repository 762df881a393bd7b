#pragma once
// A library of the system (libcurl, libcups) loaded by its file name the
// first time what needs it runs, not when the program starts, and kept
// loaded. It is bound at once: a routine it lacks is found while it is
// loaded, never in the middle of a run. Each routine is taken into a
// pointer of the type its header declares, so every call through it is
// still checked by the compiler.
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

}  // namespace pelvanto
