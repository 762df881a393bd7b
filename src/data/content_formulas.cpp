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
// endless query costs no more; past a cap the item adds nothing and the run
// is refused with the reason. A failed item is kept as a result without
// columns: it adds nothing.
std::shared_ptr<const QueryResult> readSqlItem(SourceConnection& connection, std::string_view source,
                                               const std::string& query) {
    auto out = std::make_shared<QueryResult>();
    if (!openCustomSource(connection, source)) return out;
    std::unique_ptr<RowCursor> cursor = connection.openCursor(query);
    if (!cursor) return out;
    std::vector<std::string> row;
    std::size_t bytes = 0;
    std::string refusal;
    const auto tooManyRows = [] {
        return fillTextMarks(dataText(7, 70, "LabTriPubTriRefuse15", "公式的 SQL 查询给出的行超过 %1 行。"),
                             {std::to_string(kMaxFormulaQueryRows)});
    };
    while (cursor->next(row)) {
        const std::size_t size = row.empty() ? 0 : row[0].size();
        if (out->rows.size() >= kMaxFormulaQueryRows)
            refusal = tooManyRows();
        else if (bytes + size > kMaxSourceValueBytes)
            refusal = fillTextMarks(
                dataText(7, 70, "LabTriPubTriRefuse16", "公式的 SQL 查询给出的值合计超过 %1 MB。"),
                {std::to_string(kMaxSourceValueBytes >> 20)});
        if (!refusal.empty()) break;
        bytes += size;
        std::vector<std::string> first;
        if (!row.empty()) first.push_back(std::move(row[0]));
        out->rows.push_back(std::move(first));
    }
    // The cursor stops a query past its own row cap, which is this one.
    if (refusal.empty() && !cursor->failure().empty())
        refusal = out->rows.size() >= kMaxFormulaQueryRows
                      ? tooManyRows()
                      : dataText(7, 70, "LabTriPubTriRefuse7", "读取记录失败：") + cursor->failure();
    if (!refusal.empty()) {
        connection.refuseValue(refusal + " " + query);
        return std::make_shared<QueryResult>();
    }
    out->columns = cursor->columns();
    return out;
}

}  // namespace

std::string formulaQueryRefusal(std::string_view formula) {
    for (std::string_view item : splitAt(formula, kItemSep)) {
        if (item.find(kSqlSep) == std::string_view::npos) continue;
        const std::vector<std::string_view> pieces = splitAt(item, kSqlSep);
        const std::string_view rest = pieces.size() > 1 ? pieces[1] : std::string_view();
        SourceConnection connection;
        if (!openCustomSource(connection, pieces[0]))
            return connection.lastError().empty()
                       ? dataText(7, 70, "LabTriPubTriSource12", "无法连接其数据源")
                       : connection.lastError();
        if (!connection.admitQuery(formulaItemValue(rest))) return connection.lastError();
    }
    return {};
}

std::string evaluateContentFormula(const std::string& labelFolder,
                                   const std::vector<DataSourceObject>& sources, SourceConnection& connection,
                                   std::string_view formula, int labelNumber) {
    if (formula.empty()) return {};
    std::string result;
    for (std::string_view item : splitAt(formula, kItemSep)) {
        if (item.find(kSqlSep) != std::string_view::npos) {
            const std::vector<std::string_view> pieces = splitAt(item, kSqlSep);
            const std::string_view rest = pieces.size() > 1 ? pieces[1] : std::string_view();
            const std::string query = formulaItemValue(rest);
            // The query does not depend on the label: its rows are read once a run.
            const std::string key = std::string("f\x1f") + std::string(pieces[0]) + "\x1f" + query;
            std::shared_ptr<const QueryResult> rows = connection.cachedRead(key);
            if (!rows) {
                rows = readSqlItem(connection, pieces[0], query);
                connection.keepRead(key, rows);
            }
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
                const std::string value =
                    fetchDataSourceValue(labelFolder, sources[n - 1], connection, fieldName, labelNumber);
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
