#pragma once
// The program folder as the outside libraries see it: $PELVANTO_HOME when it
// is set and not empty, else the folder that holds the library itself (the
// libraries lie beside the executable).
#include <string>

namespace pelvanto::outside {

std::string programFolder();

// The folder that holds this library.
std::string libraryFolder();

// programFolder() + "/" + name when that exists, else the same name in the
// library's own folder: a per-user program folder holds the user's files,
// the packs and the help stay where the program is installed.
std::string programFile(const std::string& name);

}  // namespace pelvanto::outside
