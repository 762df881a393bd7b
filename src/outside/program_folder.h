#pragma once
// The program folder as the outside libraries see it: $PELVANTO_HOME when it
// is set and not empty, else the folder that holds the library itself (the
// libraries lie beside the executable).
#include <string>

namespace pelvanto::outside {

std::string programFolder();

// The folder that holds this library.
std::string libraryFolder();

// `name` in the library's own folder, the installed program folder: the
// packs and the help are read from where the program is installed, never
// from a program folder that holds the user's files (a library there would
// run its code in every start of the program).
std::string programFile(const std::string& name);

}  // namespace pelvanto::outside
