#pragma once
// The translated name of an object kind, the stem of every new or pasted
// object's name ("条形码" followed by a number).
#include <cstdint>
#include <string>

namespace pelvanto {

// For the thirteen object kind codes; empty for any other code.
std::string kindName(int32_t typeCode);

// The name the first object of the kind gets ("条形码1").
std::string firstObjectName(int32_t typeCode);

}  // namespace pelvanto
