#pragma once
// The value typed at print time for a dynamic-input object. The window that
// asks for it belongs to the windows layer, which installs its routine here;
// without one, the empty text is given (nothing was confirmed).
#include <functional>
#include <string>

namespace pelvanto {

using DynamicInputRoutine = std::function<std::string(const std::string& prompt, int limit, int labelNumber)>;

// Installs the routine (an empty one restores the default); returns the old one.
DynamicInputRoutine setDynamicInputRoutine(DynamicInputRoutine routine);

std::string askDynamicInputValue(const std::string& prompt, int limit, int labelNumber);

}  // namespace pelvanto
