#pragma once
// Rules of the data-source window that need no widgets: joining the chosen
// fields, the delimiter of a text layout, the record choice that OK stores,
// the order of the record range and the status-bar part widths.
#include <optional>
#include <string>
#include <vector>

namespace pelvanto {

// The checked texts joined by ","; empty when none is checked.
std::string joinCheckedItems(const std::vector<std::pair<std::string, bool>>& items);
// The column titles from the second on, joined by "," (the first column of a
// text-file preview holds the row numbers).
std::string joinPreviewColumnTitles(const std::vector<std::string>& titles);
// The delimiter text of a text layout: 0 empty, 1 " ", 2 "/", 3 ",", 4 the
// other delimiter, 5 the field widths.
std::string textLayoutDelimiter(int layout, const std::string& otherDelimiter, const std::string& widths);
// Whether the kind offers the "SQL语句:" choice.
bool kindHasSqlChoice(int kind);
// Whether the kind is a database server (the database name is its key box).
bool isServerKind(int kind);
// The help topic of the kind's page (a custom source shares the MySQL topic;
// 1, the contents, for any other kind).
int sourceKindHelpTopic(int kind);

enum class RecordChoice { All, Range, Statement, None };
struct RecordChoiceValues {
    int recordSelection = 0;
    int firstRecord = 1;
    int lastRecord = 0;
};
// What OK stores for the record choice, from the boxes' texts and the kind's
// record count.
RecordChoiceValues recordChoiceValues(int kind, RecordChoice choice, const std::string& firstText,
                                      const std::string& lastText, int recordCount);

// A committed range box out of order: the text the box takes back (the other
// box's) and the message key; nullopt when the range is in order.
struct RangeFix {
    std::string text;
    std::string messageKey;
    std::string messageDefault;
};
std::optional<RangeFix> firstRecordCommitted(const std::string& firstText, const std::string& lastText);
std::optional<RangeFix> lastRecordCommitted(const std::string& firstText, const std::string& lastText);

// Part widths in proportion to the byte lengths of their texts.
std::vector<int> statusPartWidths(const std::vector<std::string>& texts, int totalWidth);

}  // namespace pelvanto
