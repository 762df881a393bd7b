#include "mainwindow/files/recent_files.h"

#include <algorithm>
#include <optional>

#include "mainwindow/files/label_paths.h"
#include "platform/ini_file.h"

namespace pelvanto {

std::vector<std::string> recentFiles() {
    std::vector<std::string> list;
    for (int n = 1; n <= kRecentFileCount; ++n)
        list.push_back(readSettingVerbatim(kRecentFileSection, std::to_string(n), ""));
    return list;
}

namespace {

// A settings value holds no line end: a file name with one is not listed.
bool listable(const std::string& path) {
    return path.find_first_of("\r\n") == std::string::npos && fileExists(path);
}

}  // namespace

void addRecentFile(const std::string& path) {
    // Each file under its canonical absolute path: a label opened by a
    // relative path, through a link or by its full path is one entry, and
    // the entry stays right whatever the working folder is later.
    std::vector<std::string> list;
    if (listable(path)) list.push_back(canonicalPath(path));
    for (const std::string& stored : recentFiles()) {
        if (stored.empty() || !listable(stored)) continue;
        const std::string entry = canonicalPath(stored);
        if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(entry);
    }
    if (list.size() > kRecentFileCount) list.resize(kRecentFileCount);
    // The whole list in one write of the settings.
    std::vector<SettingChange> changes;
    for (int n = 1; n <= kRecentFileCount; ++n) {
        std::optional<std::string> value;
        if (static_cast<std::size_t>(n) <= list.size()) value = list[n - 1];
        changes.push_back({kRecentFileSection, std::to_string(n), std::move(value)});
    }
    changeSettings(changes);
}

std::array<std::string, kRecentFileCount> recentFileCaptions() {
    std::array<std::string, kRecentFileCount> captions;
    const std::vector<std::string> list = recentFiles();
    std::vector<std::string> shown;
    for (int n = 0; n < kRecentFileCount; ++n) {
        const std::string& entry = list[n];
        if (!fileExists(entry)) continue;
        // A list written before entries were canonical may name a file twice.
        const std::string file = canonicalPath(entry);
        if (std::find(shown.begin(), shown.end(), file) != shown.end()) continue;
        shown.push_back(file);
        captions[n] = "&" + std::to_string(n + 1) + " " + entry;
    }
    return captions;
}

std::string pathOfRecentCaption(const std::string& caption) {
    return caption.size() > 3 ? caption.substr(3) : std::string();
}

}  // namespace pelvanto
