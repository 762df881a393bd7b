#include "data/content_formulas.h"

#include <cmath>

#include "core/records.h"
#include "core/translation.h"
#include "data/data_texts.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "platform/numbers.h"
#include "platform/process_info.h"

namespace pelvanto {

namespace {

std::vector<std::string_view> splitAt(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

constexpr std::string_view kItemSep = "||+||";
constexpr std::string_view kSqlSep = "||S+D||";
constexpr std::string_view kOpMark = "@+";
constexpr std::string_view kRowMark = "#+";

}  // namespace

std::string formulaItemValue(std::string_view item) {
    const std::size_t at = item.rfind(kOpMark);
    if (at == std::string_view::npos) return {};
    return std::string(item.substr(0, at));
}

std::string formulaItemOperator(std::string_view item, int which) {
    const std::size_t at = item.rfind(kOpMark);
    if (at == std::string_view::npos) return {};
    const std::string_view after = item.substr(at + kOpMark.size());
    const std::size_t row = after.find(kRowMark);
    const std::string op(after.substr(0, row));
    if (which == 0) return op;
    const std::size_t lastRow = item.rfind(kRowMark);
    if (lastRow == std::string_view::npos || lastRow < at) return op;
    return std::string(item.substr(lastRow + kRowMark.size()));
}

std::string formulaItemHead(std::string_view piece) {
    return std::string(piece.substr(0, piece.find(kOpMark)));
}

namespace {

bool isArithmeticOperator(std::string_view op, char* which) {
    char found = 0;
    for (char c : op) {
        if (c == ' ') continue;
        if (found || (c != '+' && c != '-' && c != '*' && c != '/')) return false;
        found = c;
    }
    *which = found;
    return found != 0;
}

std::string computeFormulaValue(std::string_view result, std::string_view value, char op) {
    const double r = textToNumber(result);
    const double v = textToNumber(value);
    double out;
    if (op == '+')
        out = r + v;
    else if (op == '-')
        out = r - v;
    else if (op == '*')
        out = r * v;
    else
        out = std::fabs(v) <= kNumberTolerance ? r : r / v;
    return formatNumber(out);
}

}  // namespace

std::string combineFormulaValue(std::string_view result, std::string_view value, std::string_view op) {
    std::string out(result);
    foldFormulaValue(out, value, op);
    return out;
}

void foldFormulaValue(std::string& result, std::string_view value, std::string_view op) {
    char which = 0;
    if (isArithmeticOperator(op, &which))
        result = computeFormulaValue(result, value, which);
    else
        result.append(value);
}

namespace {

// The first value of each row of an SQL item: all the item folds. Rows are
// read one at a time and kept only up to the caps (kMaxFormulaQueryRows rows,
// kMaxSourceValueBytes of values, the most a field gives a label), so an
// endless query costs no more. An item that cannot give its value (its
// source does not open, its query is refused or fails, a cap is passed)
// adds nothing and refuses the run with the reason: a label never prints
// without it. It is kept as a result without columns.
std::shared_ptr<const QueryResult> readSqlItem(SourceConnection& connection, std::string_view source,
                                               const std::string& query) {
    const auto refuse = [&](const std::string& why) {
        connection.refuseValue(why + " " + query);
        return std::make_shared<QueryResult>();
    };
    const auto failed = [&](std::string why) {
        if (why.empty()) why = dataText(7, 70, "LabTriPubTriSource12", "无法连接其数据源");
        return refuse(
            fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse18", "公式的 SQL 查询失败：%1"), {why}));
    };
    if (!openCustomSource(connection, source)) return failed(connection.lastError());
    std::unique_ptr<RowCursor> cursor = connection.openCursor(query, kMaxFormulaQueryRows);
    if (!cursor) return failed(connection.lastError());
    auto out = std::make_shared<QueryResult>();
    std::vector<std::string> row;
    std::size_t bytes = 0;
    const auto tooManyRows = [] {
        return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse15", "公式的 SQL 查询给出的行超过 %1 行。"),
                             {std::to_string(kMaxFormulaQueryRows)});
    };
    while (cursor->next(row)) {
        const std::size_t size = row.empty() ? 0 : row[0].size();
        if (out->rows.size() >= kMaxFormulaQueryRows) return refuse(tooManyRows());
        if (bytes + size > kMaxSourceValueBytes)
            return refuse(fillTextMarks(
                dataText(7, 70, "LabTriPubTriRefuse16", "公式的 SQL 查询给出的值合计超过 %1 MB。"),
                {std::to_string(kMaxSourceValueBytes >> 20)}));
        bytes += size;
        std::vector<std::string> first;
        if (!row.empty()) first.push_back(std::move(row[0]));
        out->rows.push_back(std::move(first));
    }
    // The cursor stops a query past its own row cap, which is this one.
    if (const std::string why = cursor->failure(); !why.empty())
        return out->rows.size() >= kMaxFormulaQueryRows ? refuse(tooManyRows()) : failed(why);
    out->columns = cursor->columns();
    return out;
}

// The rows of an SQL item for the run: read once a run (the query does not
// depend on the label), kept on the connection.
std::shared_ptr<const QueryResult> sqlItemRows(SourceConnection& connection, std::string_view source,
                                               const std::string& query) {
    const std::string key = std::string("f\x1f") + std::string(source) + "\x1f" + query;
    std::shared_ptr<const QueryResult> rows = connection.cachedRead(key);
    if (!rows) {
        rows = readSqlItem(connection, source, query);
        connection.keepRead(key, rows);
    }
    return rows;
}

// The field of a field item for label n. A record past the source's range
// (its first to last record), a field the record lacks, a source that fails
// or now ends before the record is refused on the connection as a bound
// field is, naming the object: the label would print without it. The
// formula's labels are counted by the quantity, never by its sources, so a
// record past the range is no label of a longer source: it is missing.
std::string fieldItemValue(const std::string& labelFolder, const DataSourceObject& source,
                           SourceConnection& connection, const std::string& fieldName, int labelNumber,
                           std::string_view objectName) {
    std::string failure;
    std::string value;
    const int record = recordNumberForLabel(source, labelNumber);
    if (record > source.lastRecord && record >= 1)
        failure = fillTextMarks(
            dataText(7, 70, "LabTriPubTriCmd23", "第 %1 条记录在数据源的第 %2 至 %3 条记录之外。"),
            {std::to_string(record), std::to_string(source.firstRecord), std::to_string(source.lastRecord)});
    else
        value = fetchDataSourceValue(labelFolder, source, connection, fieldName, labelNumber, &failure);
    if (failure.empty()) return value;
    connection.refuseValue(
        fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse2",
                               "对象“%1”没有第 %2 条记录的值（数据源“%3”，字段“%4”）：%5没有打印任何标签。"),
                      {std::string(objectName), std::to_string(record), source.name, fieldName, failure}));
    return {};
}

}  // namespace

std::string formulaQueryFailure(SourceConnection& run, std::string_view formula) {
    for (std::string_view item : splitAt(formula, kItemSep)) {
        if (item.find(kSqlSep) == std::string_view::npos) continue;
        const std::vector<std::string_view> pieces = splitAt(item, kSqlSep);
        const std::string_view rest = pieces.size() > 1 ? pieces[1] : std::string_view();
        sqlItemRows(run, pieces[0], formulaItemValue(rest));
        if (!run.refusedValue().empty()) return run.refusedValue();
    }
    return {};
}

std::string evaluateContentFormula(const std::string& labelFolder,
                                   const std::vector<DataSourceObject>& sources, SourceConnection& connection,
                                   std::string_view formula, int labelNumber, std::string_view objectName) {
    if (formula.empty()) return {};
    std::string result;
    for (std::string_view item : splitAt(formula, kItemSep)) {
        if (item.find(kSqlSep) != std::string_view::npos) {
            const std::vector<std::string_view> pieces = splitAt(item, kSqlSep);
            const std::string_view rest = pieces.size() > 1 ? pieces[1] : std::string_view();
            const std::shared_ptr<const QueryResult> rows =
                sqlItemRows(connection, pieces[0], formulaItemValue(rest));
            if (!rows->columns.empty()) {
                const std::string rowOp = formulaItemOperator(rest, 1);
                std::string rowResult;
                // In place: a query of many rows joins in time linear in its rows.
                for (const auto& row : rows->rows)
                    foldFormulaValue(rowResult, row.empty() ? std::string_view() : std::string_view(row[0]),
                                     rowOp);
                foldFormulaValue(result, rowResult, formulaItemOperator(rest, 0));
            }
        } else if (item.find('|') != std::string_view::npos) {
            const std::vector<std::string_view> pieces = splitAt(item, "|");
            std::string fieldName;
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i) fieldName += pieces[i];
            const std::string_view last = pieces.back();
            const double number = textToNumber(formulaItemHead(last));
            const int n = truncToInt32(number);
            if (!fieldName.empty() && !sources.empty() &&
                !(number - static_cast<double>(sources.size()) > kNumberTolerance) && n >= 1) {
                const std::string value = fieldItemValue(labelFolder, sources[n - 1], connection, fieldName,
                                                         labelNumber, objectName);
                foldFormulaValue(result, value, formulaItemOperator(last, 0));
            }
        } else {
            foldFormulaValue(result, formulaItemValue(item), formulaItemOperator(item, 0));
        }
        letPendingEventsRun();
    }
    return result;
}

}  // namespace pelvanto
