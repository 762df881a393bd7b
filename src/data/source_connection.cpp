#include "data/source_connection.h"

#include "data/driver_map.h"
#include "data/source_backends.h"
#include "data/sql_guard.h"
#include "data/text_layouts.h"

namespace pelvanto {

int QueryResult::columnIndex(std::string_view name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            char x = a[i], y = b[i];
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
            if (x != y) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (same(columns[i], name)) return static_cast<int>(i);
    return -1;
}

SourceConnection::SourceConnection() = default;
SourceConnection::~SourceConnection() = default;

bool SourceConnection::open(std::string_view connectionText) {
    close();
    const SourceRoute route = routeConnectionText(connectionText);
    switch (route.backend) {
        case SourceBackendKind::Odbc: backend_ = openOdbcBackend(route.odbcText, route.dbmsFamily); break;
        case SourceBackendKind::ExcelFile: backend_ = openExcelBackend(route.path); break;
        case SourceBackendKind::DbaseFiles: backend_ = openDbaseBackend(route.path); break;
        case SourceBackendKind::Refused: break;
    }
    return backend_ != nullptr;
}

void SourceConnection::close() { backend_.reset(); }

std::optional<QueryResult> SourceConnection::runQuery(std::string_view sql) {
    if (!backend_ || !isSingleSelectStatement(sql)) return std::nullopt;
    return backend_->select(std::string(sql));
}

std::vector<std::string> SourceConnection::listTables() {
    if (!backend_) return {};
    return backend_->tables();
}

std::optional<std::vector<ColumnInfo>> SourceConnection::listColumns(std::string_view table) {
    if (!backend_) return std::nullopt;
    return backend_->columns(std::string(table));
}

std::string quoteIdentifierWith(char quote, std::string_view name) {
    const char open = quote;
    const char close = quote == '[' ? ']' : quote;
    std::string out(1, open);
    for (char c : name) {
        out += c;
        if (c == close) out += close;
    }
    out += close;
    return out;
}

std::string SourceConnection::quoteIdentifier(std::string_view name) const {
    return quoteIdentifierWith(backend_ ? backend_->identifierQuote() : '[', name);
}

void SourceConnection::startRun() {
    reads_.clear();
    haveFieldWord_ = false;
}

const std::string& SourceConnection::textFieldWordForRun() {
    if (!haveFieldWord_) {
        fieldWord_ = textFieldWord();
        haveFieldWord_ = true;
    }
    return fieldWord_;
}

std::shared_ptr<const QueryResult> SourceConnection::cachedRead(const std::string& key) const {
    auto it = reads_.find(key);
    return it == reads_.end() ? nullptr : it->second;
}

void SourceConnection::keepRead(const std::string& key, std::shared_ptr<const QueryResult> result) {
    reads_[key] = std::move(result);
}

}  // namespace pelvanto
