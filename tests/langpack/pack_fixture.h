#pragma once
// Opens the three built language packs and the translation switch from the
// program folder, the way the program finds them.
#include <dlfcn.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace pelvanto::langpack::testing {

using FullLookup = const char* (*)(int32_t, int32_t, const char*, const char*);
using ModuleLookup = const char* (*)(int32_t, const char*, const char*);
using WindowLookup = const char* (*)(const char*, const char*);
using SwitchLookup = const char* (*)(int32_t, int32_t, int32_t, const char*, const char*);

struct Pack {
    const char* name;    // "PvtrCsy"
    const char* lookup;  // "PvTranslationsCsy"
    int language;        // the switch's language number for this pack
    int textColumn;      // 0 English, 1 Simplified, 2 Traditional
};

inline constexpr Pack kPacks[] = {
    {"PvtrCsy", "PvTranslationsCsy", 2, 0},
    {"PvtrChs", "PvTranslationsChs", 0, 1},
    {"PvtrCht", "PvTranslationsCht", 1, 2},
};

// Names the pack in test names and messages.
inline void PrintTo(const Pack& pack, std::ostream* out) { *out << pack.name; }

inline std::string programFile(const std::string& file) {
    return std::string(PELVANTO_PROGRAM_DIR) + "/" + file;
}

inline std::string packPath(const Pack& pack) { return programFile(std::string("lib") + pack.name + ".so"); }

// Opened once and kept: the packs' answers live in the packs.
inline void* openLibrary(const std::string& path) { return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); }

template <class Fn>
Fn symbol(void* library, const char* name) {
    return library ? reinterpret_cast<Fn>(dlsym(library, name)) : nullptr;
}

}  // namespace pelvanto::langpack::testing
