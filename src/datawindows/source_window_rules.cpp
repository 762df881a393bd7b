/*
 * Widget-free helpers of the data-source window. They join checked fields and preview titles with
 * commas, pick a layout's delimiter, sort kinds by their enumerators, turn the record choice into
 * stored values, and check the range order on commit.
 */
#include "datawindows/source_window_rules.h"

#include "core/object_types.h"
#include "platform/numbers.h"

namespace pelvanto {

std::string joinCheckedItems(const std::vector<std::pair<std::string, bool>>& items) {
    std::string joined;
    for (const auto& [text, checked] : items) {
        if (!checked) continue;
        // The comma goes only between taken items, so checked "a", unchecked "b" and checked "c"
        // give "a,c".
        joined += joined.empty() ? text : "," + text;
    }
    return joined;
}

std::string joinPreviewColumnTitles(const std::vector<std::string>& titles) {
    std::string joined;
    // Starts at index 1, past the row-number column: {"#","a","b"} gives "a,b", and one title or
    // none gives "".
    for (std::size_t i = 1; i < titles.size(); ++i) joined += (i > 1 ? "," : "") + titles[i];
    return joined;
}

std::string textLayoutDelimiter(int layout, const std::string& otherDelimiter, const std::string& widths) {
    switch (layout) {
        case 1:
            return " ";
        case 2:
            return "/";
        case 3:
            return ",";
        case 4:
            return otherDelimiter;
        case 5:
            return widths;
        default:
            // Layout 0 and any unknown layout give an empty delimiter.
            return {};
    }
}

bool kindHasSqlChoice(int kind) {
    switch (kind) {
        case DataSourceKind::MySql:
        case DataSourceKind::Excel:
        case DataSourceKind::Access:
        case DataSourceKind::Db2:
        case DataSourceKind::Oracle:
        case DataSourceKind::SqlServer:
        case DataSourceKind::Custom:
            return true;
        default:
            return false;
    }
}

int sourceKindHelpTopic(int kind) {
    // Kinds 1 to 10: text file, MySQL, Excel, dBase, Access, EDB, DB2, Oracle, SQL Server, custom.
    static constexpr int kTopics[] = {38, 43, 39, 42, 40, 41, 46, 45, 44, 43};
    // Kind 3 gives kTopics[2], 39; any kind outside 1 to 10 gives 1.
    return kind >= 1 && kind <= 10 ? kTopics[kind - 1] : 1;
}

bool isServerKind(int kind) {
    return kind == DataSourceKind::MySql || kind == DataSourceKind::Db2 || kind == DataSourceKind::Oracle ||
           kind == DataSourceKind::SqlServer;
}

RecordChoiceValues recordChoiceValues(int kind, RecordChoice choice, const std::string& firstText,
                                      const std::string& lastText, int recordCount) {
    RecordChoiceValues v;
    v.lastRecord = recordCount;
    if (choice == RecordChoice::Range) {
        v.recordSelection = 1;
        v.firstRecord = truncToInt32(textToNumber(firstText));
        // Both texts are read as numbers and truncated, with no check of their order here.
        v.lastRecord = truncToInt32(textToNumber(lastText));
    } else if (choice != RecordChoice::All) {
        v.recordSelection = kindHasSqlChoice(kind) ? 2 : 0;
    }
    return v;
}

namespace {
// Differences up to this size count as equal, so a first record of "5.00000001" with a last of "5"
// stays in order.
constexpr double kTolerance = 1e-7;
}

std::optional<RangeFix> firstRecordCommitted(const std::string& firstText, const std::string& lastText) {
    // A first record above the last takes the last box's text; first "9" with last "5" puts "5"
    // back in the first box.
    if (textToNumber(firstText) - textToNumber(lastText) > kTolerance)
        return RangeFix{lastText, "DataSouPubInfoWinInfoBox1", "开始记录序号必须小于等于结束记录序号!"};
    return std::nullopt;
}

std::optional<RangeFix> lastRecordCommitted(const std::string& firstText, const std::string& lastText) {
    if (textToNumber(lastText) - textToNumber(firstText) < -kTolerance)
        return RangeFix{firstText, "DataSouPubInfoWinInfoBox2", "结束记录序号必须大于等于开始记录序号!"};
    return std::nullopt;
}

std::vector<int> statusPartWidths(const std::vector<std::string>& texts, int totalWidth) {
    std::size_t sum = 0;
    for (const auto& t : texts) sum += t.size();
    std::vector<int> widths;
    for (const auto& t : texts)
        widths.push_back(sum == 0 ? 0 : static_cast<int>(static_cast<double>(t.size()) / sum * totalWidth));
    return widths;
}

}  // namespace pelvanto
