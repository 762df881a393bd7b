#pragma once
// Qt's own texts (file, print, colour and font dialogs, standard buttons) in
// the interface language, from the translations Qt ships (Debian:
// qt6-translations-l10n).
#include <cstdint>
#include <string>

namespace pelvanto {

// What the interface shows its texts in.
struct InterfaceLanguage {
    bool switchPresent = false;  // the translation switch "pvtrans" is in the program folder
    int32_t language = 0;        // key `language` of section `Otherset`
    bool packPresent = false;    // that language's pack is in the program folder
};

// The locale of Qt's texts for it: "zh_CN" for Simplified Chinese, which is
// also what the program shows without the switch, for a missing pack and for
// an unknown language (the built-in texts); "zh_TW" for Traditional Chinese;
// empty for English, Qt's own language.
std::string qtTranslationLocale(const InterfaceLanguage& interface);

// The interface language as the program folder and the settings file give it now.
InterfaceLanguage currentInterfaceLanguage();

// Loads Qt's translations for the current interface language into the
// application (once; a second call replaces the first). True when they were
// loaded or none are needed; false when Qt's translation file is missing.
bool installQtTranslations();

}  // namespace pelvanto
