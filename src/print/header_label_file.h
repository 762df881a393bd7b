#pragma once
// The label file that a page header names: a run that cannot read it would
// print its sheets without their header, so it stops instead, the file named.
#include <optional>
#include <string>

#include "print/source_check.h"

namespace pelvanto {

struct LabelDocument;

// Reads the page header's label file at `path` into `document`; nullopt when
// it was read. Else why not: `reason` for standard error ("the page header
// label "file" cannot be read: it does not exist"), and `message` for the
// user in the pack's language, "页眉标签: file" and the reason on the next
// line (the caller puts its own first line before it).
std::optional<SourceCheckFailure> readHeaderLabelFile(const std::string& path, LabelDocument& document);

}  // namespace pelvanto
