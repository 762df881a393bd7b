#include "mainwindow/files/recent_files.h"

#include <algorithm>

#include "mainwindow/files/label_paths.h"
#include "platform/ini_file.h"

namespace pelvanto {

std::vector<std::string> recentFiles() {
    std::vector<std::string> list;
    for (int n = 1; n <= kRecentFileCount; ++n)
        list.push_back(readSettingVerbatim(kRecentFileSection, std::to_string(n), ""));
    return list;
}

void addRecentFile(const std::string& path) {
    std::vector<std::string> list;
    if (fileExists(path)) list.push_back(path);
    for (int n = 1; n <= kRecentFileCount; ++n) {
        const std::string key = std::to_string(n);
        const std::string entry = readSettingVerbatim(kRecentFileSection, key, "");
        removeSetting(kRecentFileSection, key);
        if (std::find(list.begin(), list.end(), entry) != list.end()) continue;
        if (!entry.empty() && entry != path && fileExists(entry)) list.push_back(entry);
    }
    if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
    for (size_t i = 0; i < list.size(); ++i) writeSetting(kRecentFileSection, std::to_string(i + 1), list[i]);
}

std::array<std::string, kRecentFileCount> recentFileCaptions() {
    std::array<std::string, kRecentFileCount> captions;
    const std::vector<std::string> list = recentFiles();
    std::vector<std::string> shown;
    for (int n = 0; n < kRecentFileCount; ++n) {
        const std::string& entry = list[n];
        if (!fileExists(entry) || std::find(shown.begin(), shown.end(), entry) != shown.end()) continue;
        shown.push_back(entry);
        captions[n] = "&" + std::to_string(n + 1) + " " + entry;
    }
    return captions;
}

std::string pathOfRecentCaption(const std::string& caption) {
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

}  // namespace pelvanto
