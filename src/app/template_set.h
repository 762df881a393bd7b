#pragma once
// The templates shipped with the program: common sheet layouts and roll
// sizes, named by their sizes.
#include <string>
#include <vector>

#include "core/records.h"

namespace pelvanto {

struct ShippedTemplate {
    std::string category;  // folder below Template
    std::string name;      // file name without ".kvx"
    LabelDocument document;
};

std::vector<ShippedTemplate> shippedTemplates();

// Writes them all below `templateFolder`; false when one could not be written.
bool writeShippedTemplates(const std::string& templateFolder);

}  // namespace pelvanto
