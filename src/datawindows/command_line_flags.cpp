/*
 * Reads and writes the command-line input flag of a label's objects by key, across every object
 * list of the document except the data-source list. forEachListedObject is the single walk that
 * all of the flag functions share. applyCommandLineChecks records the flags in walk order, clears
 * them all, sets the checked keys, and then compares in the same order. The remaining two
 * functions filter the object-list entries for the window and build its summary text.
 */
#include "datawindows/command_line_flags.h"

#include <algorithm>
#include <type_traits>

#include "core/object_list.h"
#include "print/command_line_print.h"

namespace pelvanto {

namespace {

// The test on the element type is made at compile time, so data-source lists are skipped whole;
// `Doc` may be const or not.
template <class Doc, class F>
void forEachListedObject(Doc& document, F&& f) {
    forEachObjectList(document, [&](auto& list) {
        using T = typename std::remove_reference_t<decltype(list)>::value_type;
        if constexpr (!std::is_same_v<T, DataSourceObject>)
            for (auto& o : list) f(o);
    });
}

}  // namespace

bool hasCommandLineInputFlag(const LabelDocument& document, const std::string& key) {
    bool found = false;
    forEachListedObject(document, [&](const auto& o) {
        if (!found && o.inputFlag && objectKey(o) == key) found = true;
    });
    return found;
}

void clearCommandLineInputFlags(LabelDocument& document) {
    forEachListedObject(document, [](auto& o) { o.inputFlag = false; });
}

void setCommandLineInputFlag(LabelDocument& document, const std::string& key) {
    forEachListedObject(document, [&](auto& o) {
        if (objectKey(o) == key) o.inputFlag = true;
    });
}

// before[i] pairs with the same object on the second walk because both walks visit the lists in
// the same order. Example: A unset and B set, with checked {"A"}, leaves A set and B clear, so the
// result is true. A key that matches no object changes nothing.
bool applyCommandLineChecks(LabelDocument& document, const std::vector<std::string>& checked) {
    std::vector<bool> before;
    forEachListedObject(document, [&](const auto& o) { before.push_back(o.inputFlag); });
    clearCommandLineInputFlags(document);
    for (const std::string& key : checked) setCommandLineInputFlag(document, key);
    std::size_t i = 0;
    bool changed = false;
    forEachListedObject(document, [&](const auto& o) { changed = changed || before[i++] != o.inputFlag; });
    return changed;
}

std::vector<ObjectListItem> commandLineObjectItems(const ObjectListModel& list) {
    std::vector<ObjectListItem> items;
    for (const ObjectListItem& item : list.items)
        if (item.typeCode != kPageEntryTypeCode && item.typeCode != ObjectType::DataSource)
            items.push_back(item);
    return items;
}

std::string commandLineObjectSummary(const std::string& prefix, const std::vector<std::string>& checked) {
    std::string summary = prefix;
    // Example: the prefix "P:" with checked {"A","B"} gives "P:A|B"; with nothing checked the
    // result is the prefix alone.
    for (std::size_t i = 0; i < checked.size(); ++i) summary += (i ? "|" : "") + checked[i];
    return summary;
}

}  // namespace pelvanto
