/*
 * Splits and joins "/"-separated label paths by text alone, and asks the file system whether a
 * path exists and what its canonical form is. Each existence check passes a std::error_code, so a
 * failing query reads as false and does not throw. canonicalPath falls back to the given text on
 * any error. sameLabelPath compares the texts first and resolves both paths only when they differ.
 */
#include "mainwindow/files/label_paths.h"

#include <filesystem>
#include <system_error>

namespace pelvanto {

std::string fileNameFromPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    size_t start = 0;
    while (start < name.size() && name[start] == '/') ++start;
    return folder.back() == '/' ? folder + name.substr(start) : folder + "/" + name.substr(start);
}

bool pathExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error);
}

bool fileExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool folderExists(const std::string& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string canonicalPath(const std::string& path) {
    if (path.empty()) return path;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(path, error);
    return error ? path : resolved.string();
}

bool sameLabelPath(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a.empty() || b.empty()) return false;
    return canonicalPath(a) == canonicalPath(b);
}

}  // namespace pelvanto
