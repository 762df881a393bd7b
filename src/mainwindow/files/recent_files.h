#pragma once
// The recent-file list: keys "1" (newest) to "8" of the settings file's
// "Recent file list" section, and the captions of the label menu's eight
// recent-file items made from it.
#include <array>
#include <string>
#include <vector>

namespace pelvanto {

inline constexpr const char* kRecentFileSection = "Recent file list";
inline constexpr int kRecentFileCount = 8;

// The keys "1" to "8" as stored ("" for a missing key).
std::vector<std::string> recentFiles();
// Puts `path` first when a file is there; drops entries that are empty,
// repeated, the same file as `path` or whose file has gone; keeps at most
// eight. Every entry is written as its file's canonical absolute path.
void addRecentFile(const std::string& path);

// Item n-1 of the menu: its caption ("&n path"), empty for a hidden item.
// The same file listed twice is shown once, under its smaller number.
std::array<std::string, kRecentFileCount> recentFileCaptions();
// The path that a recent-file caption stands for (after "&", digit, blank).
std::string pathOfRecentCaption(const std::string& caption);

}  // namespace pelvanto
