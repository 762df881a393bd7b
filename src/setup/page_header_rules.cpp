/*
 * Builds the page header window's object list from a document and maps between a list entry and
 * the header's stored type code and layer reference. headerObjectChoices produces the list that
 * headerObjectIndex searches and storeHeaderObject reads. All three rely on the same order, with
 * the page entry kept last.
 */
#include "setup/page_header_rules.h"

#include <algorithm>
#include <type_traits>

#include "core/object_list.h"

namespace pelvanto {

std::vector<HeaderObjectChoice> headerObjectChoices(const LabelDocument& document,
                                                    const std::string& noObjectText) {
    std::vector<HeaderObjectChoice> choices;
    forEachObjectList(document, [&](const auto& list) {
        using T = typename std::decay_t<decltype(list)>::value_type;
        // An empty alias gives the name alone; object "A" with alias "B" lists as "A(B)". The type
        // code comes from the element type of the list being visited.
        for (const auto& o : list)
            choices.push_back(
                {o.alias.empty() ? o.name : o.name + "(" + o.alias + ")", T::kTypeCode, o.layer});
    });
    // Highest layer on top; objects sharing a layer keep the order of the
    // main window's list (the later kind above).
    std::stable_sort(
        choices.begin(), choices.end(),
        [](const HeaderObjectChoice& a, const HeaderObjectChoice& b) { return a.layer < b.layer; });
    // An ascending stable sort followed by a reverse puts the highest layer first. Among equal
    // layers it reverses the visit order, so an object visited later ends up above.
    std::reverse(choices.begin(), choices.end());
    // The page entry is appended after the reverse so it always stays last.
    choices.push_back({noObjectText, kPageEntryTypeCode, 0});
    return choices;
}

int headerObjectIndex(const std::vector<HeaderObjectChoice>& choices, int32_t objectRef) {
    // References below 1 match nothing.
    if (objectRef < 1) return -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].layer == objectRef && choices[i].typeCode != kPageEntryTypeCode)
            return static_cast<int>(i);
    return -1;
}

void storeHeaderObject(const std::vector<HeaderObjectChoice>& choices, int index,
                       PageHeaderSettings& header) {
    // A negative index, as from a list with no current row, or an index past the end stores -1 in
    // both fields.
    if (index < 0 || index >= static_cast<int>(choices.size())) {
        header.objectTypeCode = -1;
        header.objectRef = -1;
        return;
    }
    header.objectTypeCode = choices[static_cast<size_t>(index)].typeCode;
    header.objectRef = choices[static_cast<size_t>(index)].layer;
}

}  // namespace pelvanto
