#pragma once
// The translated texts of the data-source and variable-data engine, fetched
// through the program's text lookup.
#include <string>
#include <string_view>

namespace pelvanto {

std::string dataText(int module, int window, std::string_view key, std::string_view defaultText);

}  // namespace pelvanto
