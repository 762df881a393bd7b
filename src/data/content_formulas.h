#pragma once
// Content formulas of barcodes, paragraphs and texts: items joined by "||+||",
// each a constant ("value@+op"), a data-source field ("field|n@+op") or an SQL
// item ("connection||S+D||query@+op#+rowop"), evaluated strictly left to right.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/source_connection.h"

namespace pelvanto {

struct DataSourceObject;
class SourceConnection;

// The value of a constant item, or the query text of the part after
// "||S+D||": everything before the last "@+"; empty without any "@+".
std::string formulaItemValue(std::string_view item);
// which = 0: the operator (after the last "@+", up to the first "#+" after
// it); which = 1: the row operator (after the last "#+", else the operator).
std::string formulaItemOperator(std::string_view item, int which);
// The text before the first "@+" of a piece (the whole piece without one).
std::string formulaItemHead(std::string_view piece);
// Joins the running result and a value by the operator: "+", "-", "*", "/"
// compute (a text that is no number counts as 0; "/" by a value of at most
// 1e-7 in magnitude divides by 1); any other operator joins the texts.
std::string combineFormulaValue(std::string_view result, std::string_view value, std::string_view op);
// The same, into the running result itself: a join appends without copying it.
void foldFormulaValue(std::string& result, std::string_view value, std::string_view op);

// Why an SQL item of the formula gives no value: its connection text does
// not open, the guard refuses its query on that source (the guard's reason),
// the query fails (the driver's reason) or passes a cap. The items are read
// on `run` as the run reads them, once a run, and a failure is refused on it
// (refuseValue); empty when every SQL item gives its rows.
std::string formulaQueryFailure(SourceConnection& run, std::string_view formula);

// The most rows an SQL item of a formula folds into one label's text, the
// most any query gives; a query that gives more refuses the run (so does one
// whose values come to more than kMaxSourceValueBytes).
inline constexpr std::size_t kMaxFormulaQueryRows = kMaxQueryRows;

// The formula's value for one label. Field items read through
// fetchDataSourceValue; SQL items open their connection text as a custom
// source on `connection` and run the query (a single SELECT only). A field
// item without a value for the label (the record past the source's end, a
// field the record lacks, a source that fails) is refused on `connection`
// (refuseValue) naming the object `objectName`, its source and field.
std::string evaluateContentFormula(const std::string& labelFolder,
                                   const std::vector<DataSourceObject>& sources, SourceConnection& connection,
                                   std::string_view formula, int labelNumber,
                                   std::string_view objectName = {});

}  // namespace pelvanto
