#pragma once
// The data sources a run depends on: those that a barcode, paragraph, text
// or picture takes its value from. A run that cannot reach one of them would
// print labels without their data, so every run checks them first, against
// what the sources give now rather than what the label stored.
#include <optional>
#include <string>

namespace pelvanto {

struct LabelDocument;
class SourceConnection;

// Why a run cannot begin: `reason` for standard error ("the data source
// "name" cannot be connected: ...", "the query of the data source "name" is
// refused: ...", "the field "F" of the object "O" is not a field of the data
// source "name"", "the SQL of the formula of "name" is refused: ..."; the
// reasons of data sources inside come through the packs, so English reads
// English throughout), and `message`, the same for the user in the pack's
// language, one part to a line.
struct SourceCheckFailure {
    std::string reason;
    std::string message;
};

// Opens every data source that a printing object of the document is bound
// to, once each, checks the SQL the label carries (the query such a source
// stores, the SQL items of content formulas) with the guard that would
// refuse it at run time, runs the query (its failure comes with the
// driver's reason), checks that it gives every field its objects read, and
// reads the first record of the run for every bound field (a text file that
// lost a column since the label was saved). A page header that is a label
// file is checked the same way, its reason after "the page header label
// "file": ". nullopt when all is well.
std::optional<SourceCheckFailure> checkBoundSources(const LabelDocument& document);

// What every run checks before it begins: a printing object bound without
// a field the label's source lists (firstUnresolvedField of data), then
// checkBoundSources.
std::optional<SourceCheckFailure> checkLabelBindings(const LabelDocument& document);

// The same check, reading on `run`, the connection the run will print with
// (new, or dropped with dropRun before the run's first check; the labels of
// one run may be checked on it one after another): when the check passes,
// what it read is carried into that run (a query runs once a print); when
// it fails, all that was read is dropped.
std::optional<SourceCheckFailure> checkLabelBindings(const LabelDocument& document, SourceConnection& run);

// The reason of checkBoundSources, or nullopt.
std::optional<std::string> unconnectableDataSource(const LabelDocument& document);

}  // namespace pelvanto
