#pragma once
// Libraries of the program folder (language packs, the outside libraries, the
// auxiliary dialog library), loaded by absolute path at first use and kept
// loaded. A missing library or routine gives a null routine; callers fall back.
#include <string>
#include <string_view>

namespace pelvanto {

// The file of library `name` ("labelaid", "pvtrans", "PvtrChs") in the program
// folder: "lib<name>.so", or "<name>.so" when only that exists; else the same
// in the installed program folder (the executable's). Empty when none exists.
std::string programLibraryPath(std::string_view name);
bool programLibraryExists(std::string_view name);

// The address of `routine` (UTF-8 name) in library `name` of the program
// folder, or nullptr. A library that exports `PvUseSettingsReader(reader)`
// is handed the program's settings reader when it is loaded
// (platform/ini_file.h: readSettingsThrough), so it reads no settings file
// of its own.
void* resolveProgramRoutine(std::string_view name, const char* routine);

template <class Fn>
Fn* resolveProgramRoutineAs(std::string_view name, const char* routine) {
    return reinterpret_cast<Fn*>(resolveProgramRoutine(name, routine));
}

}  // namespace pelvanto
