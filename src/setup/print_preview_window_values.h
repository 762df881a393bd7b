#pragma once
// The objects the print preview leaves out because their values cannot be
// had: a bound barcode, paragraph, text or picture whose data source does
// not open, whose query fails or that lacks the object's field would be
// drawn empty (an empty symbol reads as a real one), so the preview draws it
// not at all and says which.
#include <string>
#include <vector>

namespace pelvanto {

struct LabelDocument;
class SourceConnection;

struct LeftOutObject {
    std::string name;
    std::string source;  // the data source's name
    std::string field;
    std::string why;  // in the interface language
};

// Reads the first label's value of every printing object of `doc` bound to
// a data source, and the SQL items of every formula, on `connection`, the
// preview's own, as its drawing reads them (so each query runs once a
// preview); each that has none is taken off the preview (its output flag
// cleared) and returned, in stacking order of the kinds.
std::vector<LeftOutObject> leaveOutObjectsWithoutValues(LabelDocument& doc, SourceConnection& connection);

// What the preview tells of them: every object named, with its source,
// field and reason, in the words of the preview; empty for none.
std::string leftOutObjectsMessage(const std::vector<LeftOutObject>& leftOut);

}  // namespace pelvanto
