#pragma once
// The four routines of the library behind its C interface, and the state
// they share: one working text for the alias and separator windows, and the
// last text each text routine returned, which the caller may use until the
// same routine's next call.
#include <cstdint>

namespace pelvanto {

const char* chooseExportSeparator();
const char* askObjectAlias(const char* alias);  // null counts as the empty text
int32_t setLoginPassword();
int32_t askLoginPassword(int32_t ask);

// Frees the kept texts and the working text (at unload).
void releaseLabelaidTexts();

}  // namespace pelvanto
