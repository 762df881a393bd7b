#include "core/translation.h"

#include <mutex>

#include "platform/ini_file.h"
#include "platform/library_loader.h"

namespace pelvanto {

namespace {

// The language as last read, with the settings file it came from and the
// number of settings writes made by then.
struct ReadLanguage {
    std::string path;
    uint64_t writes = 0;
    bool valid = false;
    int32_t language = 0;
};

std::mutex& languageMutex() {
    static std::mutex m;
    return m;
}

ReadLanguage& readLanguage() {
    static ReadLanguage r;
    return r;
}

}  // namespace

int32_t interfaceLanguage() {
    const std::string path = settingsFilePath();
    const uint64_t writes = settingsWriteCount();
    std::lock_guard lock(languageMutex());
    ReadLanguage& r = readLanguage();
    if (!r.valid || r.path != path || r.writes != writes) {
        r.language = readSettingInt("Otherset", "language", "0");
        r.path = path;
        r.writes = writes;
        r.valid = true;
    }
    return r.language;
}

void reloadInterfaceLanguage() {
    std::lock_guard lock(languageMutex());
    readLanguage().valid = false;
}

std::string translateText(int32_t module, int32_t window, const std::string& key,
                          const std::string& defaultText) {
    // The library's presence is tested on every call (the resolve looks for
    // its file first), so installing or removing a language switch takes
    // effect with the next text.
    auto* routine = resolveProgramRoutineAs<TransInterLanguageFn>(kTranslationLibrary, kTranslationRoutine);
    if (!routine) return defaultText;
    const char* answer = routine(interfaceLanguage(), module, window, key.c_str(), defaultText.c_str());
    // The library keeps its answer only until its next call: copy at once.
    return answer ? std::string(answer) : std::string();
}

std::string inInterfaceLanguage(const char* simplified, const char* traditional, const char* english) {
    switch (interfaceLanguage()) {
        case 1:
            return traditional;
        case 2:
            return english;
        default:
            return simplified;
    }
}

std::string fillTextMarks(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t n = i + 1 < text.size() && text[i] == '%' ? static_cast<size_t>(text[i + 1] - '0') : 0;
        if (n >= 1 && n <= 9 && n <= values.size()) {
            out += values[n - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace pelvanto
