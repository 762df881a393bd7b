#pragma once
// The data sources a run depends on: those that a barcode, paragraph, text
// or picture takes its value from. A run that cannot reach one of them would
// print labels without their data, so a run from the command line checks
// them first.
#include <optional>
#include <string>

namespace pelvanto {

struct LabelDocument;

// Opens every data source that an object of the document is bound to, once
// each; the reason for the first that does not open ("the data source
// "name" cannot be connected"), or nullopt when all open.
std::optional<std::string> unconnectableDataSource(const LabelDocument& document);

}  // namespace pelvanto
