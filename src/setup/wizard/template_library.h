#pragma once
// The template library: category folders of label files under the program
// folder's "Template" folder.
#include <string>
#include <vector>

namespace pelvanto {

// programFolder()/Template
std::string templateLibraryFolder();

// Category folders of the library: names starting with "_" are the
// demonstrations, names starting with "." are left out, the rest are the
// templates. Sorted by name.
struct TemplateCategories {
    std::vector<std::string> demonstrations;
    std::vector<std::string> templates;
};
TemplateCategories templateCategories(const std::string& library);

// The tree's caption of a category folder: the shipped folders in the
// language of the interface, any other folder by its own name.
std::string templateCategoryCaption(const std::string& folder);

// The ".kvx" files of one category, shown without the extension; sorted.
std::vector<std::string> templateNames(const std::string& library, const std::string& category);
// library/category/name.kvx
std::string templatePath(const std::string& library, const std::string& category, const std::string& name);

}  // namespace pelvanto
