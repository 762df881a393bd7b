#pragma once
// The one writer of label files (labels and object components).
#include <string>

#include "core/records.h"

namespace pelvanto {

// Writes the whole of `document` to `path` as a label file. True when every
// value was written and the file is in place. The new content replaces the
// old file only once it is complete, so a failed write (no folder, no
// rights, a full disk) leaves the file that was there untouched. The label
// password is stored as a verifier, never in the clear. The document is not
// changed.
bool writeLabelFile(const LabelDocument& document, const std::string& path);

// Save of a label over its own file: when `makeBackup` is set and a file is
// at `path`, it is first copied to `path` + ".bak". The copy is written in
// full beside the old backup and then renamed over it, so an old backup is
// dropped only once the new one is complete; a backup that cannot be made
// does not stop the save. Then writeLabelFile; its result is returned.
bool saveLabelWithBackup(const LabelDocument& document, const std::string& path, bool makeBackup);

// Removes what saves of `path` that were killed left behind: the temporary
// files of the label and of its backup whose writer is gone (a save at work
// keeps its own). Every save does this first; the designer does it when it
// opens a label.
void removeStaleSaveFiles(const std::string& path);

// The backup copy alone (path + ".bak"); true when it is in place.
bool makeLabelBackup(const std::string& path);

}  // namespace pelvanto
