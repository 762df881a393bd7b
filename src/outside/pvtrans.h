#pragma once
// The translation switch "pvtrans": the text of a key in an interface
// language, answered by that language's pack in the program folder.
#include <cstdint>

// language 0 Simplified Chinese (pack PvtrChs), 1 Traditional Chinese
// (PvtrCht), 2 English (PvtrCsy); module, window, key and default text as the
// packs take them, UTF-8. Returns the pack's answer, or the default text when
// the language is unknown or its pack, or the pack's lookup routine, is
// missing; a null default reads as the empty text, so the result is never
// null. The result belongs to the library and stays valid until its next call.
extern "C" __attribute__((visibility("default"))) const char* TransInterLanguage(
    int32_t language, int32_t module, int32_t window, const char* key, const char* defaultText);
