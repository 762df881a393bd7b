#pragma once
// The text of a key in the interface language. Every caption, message and
// list entry is fetched with a module number, a window number, a key and the
// built-in Simplified Chinese text.
#include <cstdint>
#include <string>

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
// its answer in the language of the settings (key `language` of section
// `Otherset`, read afresh on every call); without the library, or when it
// lacks the routine, `defaultText`. A switch that answers with no text gives
// the empty text. The result is the caller's own copy. Never lets window
// events run, so it is safe inside painting and change handlers.
std::string translateText(int32_t module, int32_t window, const std::string& key,
                          const std::string& defaultText);

// A text the program gives in each interface language itself (sample
// data of the window pictures): the one of the settings' language.
std::string inInterfaceLanguage(const char* simplified, const char* traditional, const char* english);

}  // namespace pelvanto
