#include "core/translation.h"

#include "platform/ini_file.h"
#include "platform/library_loader.h"

namespace pelvanto {

std::string translateText(int32_t module, int32_t window, const std::string& key,
                          const std::string& defaultText) {
    // The library's presence is tested on every call, so installing or
    // removing a language switch takes effect with the next text.
    if (!programLibraryExists(kTranslationLibrary)) return defaultText;
    auto* routine = resolveProgramRoutineAs<TransInterLanguageFn>(kTranslationLibrary, kTranslationRoutine);
    if (!routine) return defaultText;
    const int32_t language = readSettingInt("Otherset", "language", "0");
    const char* answer = routine(language, module, window, key.c_str(), defaultText.c_str());
    // The library keeps its answer only until its next call: copy at once.
    return answer ? std::string(answer) : std::string();
}

std::string inInterfaceLanguage(const char* simplified, const char* traditional, const char* english) {
    switch (readSettingInt("Otherset", "language", "0")) {
        case 1:
            return traditional;
        case 2:
            return english;
        default:
            return simplified;
    }
}

}  // namespace pelvanto
