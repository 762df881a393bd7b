#pragma once
// The text of a key in the interface language. Every caption, message and
// list entry is fetched with a module number, a window number, a key and the
// built-in Simplified Chinese text.
#include <cstdint>
#include <string>
#include <vector>

namespace pelvanto {

// The routine of the translation switch library "pvtrans" in the program
// folder: language (0 Simplified Chinese, 1 Traditional Chinese, 2 English),
// module, window, key and default text, all UTF-8; returns the text to show,
// owned by the library and valid until its next call, or null for no text.
using TransInterLanguageFn = const char*(int32_t language, int32_t module, int32_t window, const char* key,
                                         const char* defaultText);
inline constexpr const char* kTranslationLibrary = "pvtrans";
inline constexpr const char* kTranslationRoutine = "TransInterLanguage";

// The text for the key: when the translation switch is in the program folder,
// its answer in the interface language (interfaceLanguage()); without the library, or when it
// lacks the routine, `defaultText`. A switch that answers with no text gives
// the empty text. The result is the caller's own copy. Never lets window
// events run, so it is safe inside painting and change handlers.
std::string translateText(int32_t module, int32_t window, const std::string& key,
                          const std::string& defaultText);

// `text` with each "%1" … "%9" replaced by values[0] … values[8], read once
// from left to right (a value's own "%2" stays as it is); a mark without a
// value stays too. Texts that take numbers or names mark their places so.
std::string fillTextMarks(const std::string& text, const std::vector<std::string>& values);

// Key `language` of section `Otherset` of the settings, read once and kept:
// read again only after this process wrote its settings (the settings window
// storing a new language), when the settings file is another one (the
// program folder moved), or after reloadInterfaceLanguage(). A text is never
// worth a read of the settings file, however large the file.
int32_t interfaceLanguage();
// Reads the language afresh at its next use (the file was changed outside).
void reloadInterfaceLanguage();

}  // namespace pelvanto
