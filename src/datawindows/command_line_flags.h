#pragma once
// The command-line input flags of a label's objects, by object key (name, or
// name(alias)): which objects `zd/` fills from the command line. Data sources
// are never listed and their flag is never changed.
#include <string>
#include <vector>

#include "core/program.h"

namespace pelvanto {

// True when an object of a listed kind with that key has its flag set.
bool hasCommandLineInputFlag(const LabelDocument& document, const std::string& key);
// Clears the flag of every object of the listed kinds.
void clearCommandLineInputFlags(LabelDocument& document);
// Sets the flag of every object of the listed kinds whose key is `key`.
void setCommandLineInputFlag(LabelDocument& document, const std::string& key);

// The flags after OK: exactly the objects whose keys are among `checked`.
// Returns true when any flag changed.
bool applyCommandLineChecks(LabelDocument& document, const std::vector<std::string>& checked);

// The entries of the object list that the window lists (the page entry and
// data sources left out), in the list's order.
std::vector<ObjectListItem> commandLineObjectItems(const ObjectListModel& list);

// The summary box: the prefix followed by the checked keys joined with "|".
std::string commandLineObjectSummary(const std::string& prefix, const std::vector<std::string>& checked);

}  // namespace pelvanto
