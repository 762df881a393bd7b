#pragma once
// Paths of label files as the designer shows and compares them. Paths are
// the system's own ("/" separated); this is the one place that splits them.
#include <string>

namespace pelvanto {

// The part after the last "/" (the whole text when there is none).
std::string fileNameFromPath(const std::string& path);
// The part up to the last "/" (empty when there is none).
std::string folderOfPath(const std::string& path);
// `folder` and `name` joined by exactly one "/".
std::string joinPath(const std::string& folder, const std::string& name);
// A file or a folder exists at the path.
bool pathExists(const std::string& path);
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// The absolute path of an existing file or folder with every link, "." and
// ".." resolved, so that one file has one name; the path as given when there
// is nothing there.
std::string canonicalPath(const std::string& path);
// Whether both paths name the same file (the same text, or the same
// canonical path).
bool sameLabelPath(const std::string& a, const std::string& b);

}  // namespace pelvanto
