#pragma once
// The object list of the page header window and how its choice maps to the
// header's object reference. The reference is the object's layer, as the
// print run reads it, so a label whose layers have gaps still prints the
// object the user chose.
#include <cstdint>
#include <string>
#include <vector>

#include "core/document_records.h"

namespace pelvanto {

struct LabelDocument;

struct HeaderObjectChoice {
    std::string text;  // "name" or "name(alias)"
    int32_t typeCode = 0;
    int32_t layer = 0;  // 0 for the closing "choose an object" entry
};

// The document's objects from the highest layer down, then one entry with
// `noObjectText` and the page entry's type code.
std::vector<HeaderObjectChoice> headerObjectChoices(const LabelDocument& document,
                                                    const std::string& noObjectText);

// The entry of the object on layer `objectRef`; -1 when no object has it.
int headerObjectIndex(const std::vector<HeaderObjectChoice>& choices, int32_t objectRef);

// The header's object type code and reference for the entry at `index`
// (-1 and -1 for no entry).
void storeHeaderObject(const std::vector<HeaderObjectChoice>& choices, int index, PageHeaderSettings& header);

}  // namespace pelvanto
