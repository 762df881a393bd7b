#pragma once
// The program folder as the outside libraries see it: $PELVANTO_HOME when it
// is set and not empty, else the folder that holds the library itself (the
// libraries lie beside the executable).
#include <string>

namespace pelvanto::outside {

std::string programFolder();

}  // namespace pelvanto::outside
