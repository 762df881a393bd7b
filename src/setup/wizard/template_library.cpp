/*
 * Reads the template library from disk. It lists the category folders under the program's
 * "Template" folder and sorts them into demonstrations and templates, then lists and sorts the
 * ".kvx" files of one category. It also gives a category's caption and builds the path of a chosen
 * template.
 */
#include "setup/wizard/template_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/translation.h"
#include "platform/process_info.h"

namespace pelvanto {

namespace fs = std::filesystem;

std::string templateLibraryFolder() { return programFilePath("Template"); }

TemplateCategories templateCategories(const std::string& library) {
    TemplateCategories c;
    // The error_code overloads mean that a missing or unreadable folder gives empty lists instead
    // of an exception.
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(library, error)) {
        if (!e.is_directory(error)) continue;
        const std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        (name[0] == '_' ? c.demonstrations : c.templates).push_back(name);
    }
    std::sort(c.demonstrations.begin(), c.demonstrations.end());
    std::sort(c.templates.begin(), c.templates.end());
    return c;
}

std::string templateCategoryCaption(const std::string& folder) {
    static const std::pair<const char*, const char*> shipped[] = {
        {"A4 sheets", "MaConMoNewLabWinTemplateDir1"},
        {"Letter sheets", "MaConMoNewLabWinTemplateDir2"},
        {"Rolls", "MaConMoNewLabWinTemplateDir3"},
    };
    // Only exact matches with the three shipped folder names are translated, using the caption
    // table of module 8, window 85.
    for (const auto& [name, key] : shipped)
        if (folder == name) return translateText(8, 85, key, folder);
    return folder;
}

std::vector<std::string> templateNames(const std::string& library, const std::string& category) {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(library) / category, error)) {
        const fs::path& p = e.path();
        // The name is kept without its extension: "Box 40x30.kvx" is listed as "Box 40x30".
        // templatePath adds ".kvx" back.
        if (e.is_regular_file(error) && p.extension() == ".kvx") names.push_back(p.stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string templatePath(const std::string& library, const std::string& category, const std::string& name) {
    return (fs::path(library) / category / (name + ".kvx")).string();
}

}  // namespace pelvanto
