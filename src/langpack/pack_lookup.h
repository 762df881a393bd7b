#pragma once
// The lookup of a language pack. Answers are zero-terminated UTF-8 texts
// allocated with malloc; a slot keeps the last answer of one export until
// that export is called again or the pack is unloaded.
#include "langpack/pack_tables.h"

namespace pelvanto::langpack {

inline constexpr int kAnswerSlotCount = 70;

// The text of `key` in the table of `window` of `module`, or a copy of
// `defaultText` for a default-marker row, an unknown window or key. Keys are
// compared byte for byte (case and spaces count). Null texts read as empty.
char* answerFromModule(int module, int window, const char* key, const char* defaultText);

// The same within one window table found by module and window; used by the
// window exports, whose window is fixed.
char* answerFromWindow(const PackWindow* table, const char* key, const char* defaultText);
const PackWindow* findPackWindow(int module, int window);

// Puts `answer` into slot `slot`, releasing the slot's previous answer, and
// returns it. The answer stays valid until the next call with the same slot.
const char* keepAnswer(int slot, char* answer);

}  // namespace pelvanto::langpack
