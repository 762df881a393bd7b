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
// each, checks the SQL the label carries (the query such a source stores,
// the SQL items of content formulas) with the guard that would refuse it at
// run time, and checks that the query of such a source gives every field its
// objects read. The reason for the first that fails ("the data source "name"
// cannot be connected", "the query of the data source "name" is refused:
// ...", "the field "F" of the object "O" is not a field of the data source
// "name"", "the SQL of the formula of "name" is refused: ..."), or nullopt.
std::optional<std::string> unconnectableDataSource(const LabelDocument& document);

}  // namespace pelvanto
