#include "outside/pvhelp.h"

#include <atomic>
#include <cctype>
#include <sstream>
#include <string>

#include "outside/program_folder.h"
#include "platform/bounded_file.h"

namespace pelvanto::outside {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool sameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return i == a.size() && !b[i];
}

// The help file name for interface language `language` ("help/help.html"
// for 0 and any number that is no language).
const char* helpFileOfLanguage(int language) {
    switch (language) {
        case 1:
            return "help/help-cht.html";
        case 2:
            return "help/help-en.html";
        default:
            return "help/help.html";
    }
}

// The leading digits of a setting's value as a number (0 when none).
int leadingNumber(const std::string& value) {
    int number = 0;
    std::size_t i = 0;
    while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])) && number < 1000)
        number = number * 10 + (value[i++] - '0');
    return number;
}

// `language` of section `Otherset` in the settings text (names without
// regard to case, blanks around them ignored); 0 when absent.
int interfaceLanguageOf(const std::string& settingsText) {
    std::istringstream lines(settingsText);
    std::string line;
    bool inSection = false;
    while (std::getline(lines, line)) {
        const std::string text = trimmed(line);
        if (!text.empty() && text.front() == '[') {
            const auto close = text.find(']');
            inSection =
                close != std::string::npos && sameName(trimmed(text.substr(1, close - 1)), "Otherset");
            continue;
        }
        const auto equals = text.find('=');
        if (!inSection || equals == std::string::npos ||
            !sameName(trimmed(text.substr(0, equals)), "language"))
            continue;
        return leadingNumber(trimmed(text.substr(equals + 1)));
    }
    return 0;
}

// The settings file's text, as the program's settings reader takes it: a
// regular file within the settings bound, anything else no text.
std::string settingsText(const std::string& path) {
    BoundedRead file = readBoundedFile(path, kMaxSettingsFileBytes);
    return file.status == BoundedReadStatus::Read ? std::move(file.bytes) : std::string();
}

std::atomic<PvSettingsReader> hostReader{nullptr};

// The interface language: from the host's reader when it gave one, else from
// the settings file read here.
int interfaceLanguage() {
    if (const PvSettingsReader reader = hostReader.load()) {
        const char* value = reader("Otherset", "language", "0");
        return value ? leadingNumber(trimmed(value)) : 0;
    }
    return interfaceLanguageOf(settingsText(programFolder() + "/Pvsystem.ini"));
}

std::string lastName;

}  // namespace

}  // namespace pelvanto::outside

const char* 实时帮助文件名() {
    using namespace pelvanto::outside;
    lastName = programFile(helpFileOfLanguage(interfaceLanguage()));
    return lastName.c_str();
}

void PvUseSettingsReader(PvSettingsReader reader) { pelvanto::outside::hostReader.store(reader); }
