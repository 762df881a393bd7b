#pragma once
// The data-format rule of a barcode object: prefix, suffix and an insert
// text, packed into one text (the object's formatRule).

#include <string>

namespace pelvanto {

// The packed rule's separators, in the order they appear:
// prefix ★ prefixEncoded ☆ suffix ★ suffixEncoded □ fromRight ♀ insertText ♂ position
struct DataFormatRule {
    std::string prefix;
    bool prefixEncoded = false;
    std::string suffix;
    bool suffixEncoded = false;
    bool fromRight = false;
    std::string insertText;
    int insertPosition = 0;
};

// Reads a packed rule; missing pieces read as empty texts, flags off, position 0.
DataFormatRule parseDataFormatRule(const std::string& packed);

// Applies the packed rule to the data: the insert text after the position's
// characters (counted from the end with fromRight), then the encoded prefix
// and suffix. The data is converted to half-width on every call.
std::string applyDataFormatRule(const std::string& rule, const std::string& data);

}  // namespace pelvanto
