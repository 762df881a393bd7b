// A translation switch for tests: answers "language|module|window|key|default",
// and no text at all for the key "none".
#include <cstdint>
#include <cstring>
#include <string>

extern "C" __attribute__((visibility("default"))) const char* TransInterLanguage(
    int32_t language, int32_t module, int32_t window, const char* key, const char* defaultText) {
    static std::string answer;
    if (std::strcmp(key, "none") == 0) return nullptr;
    answer = std::to_string(language) + "|" + std::to_string(module) + "|" + std::to_string(window) + "|" +
             key + "|" + defaultText;
    return answer.c_str();
}
