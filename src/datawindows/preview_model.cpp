/*
 * Table model for a preview, fed in one of three ways. It can read a RowCursor lazily in batches
 * of kFetchRows, build row r on demand through a RowMaker up to madeCount_, or take rows set
 * directly. Columns are titles_. Cursor columns are matched to titles by name once, in showCursor,
 * so setColumns must come first. Views pull further batches through canFetchMore and fetchMore as
 * they scroll.
 */
#include "datawindows/preview_model.h"

#include <algorithm>
#include <limits>

#include "data/source_connection.h"

namespace pelvanto {

PreviewModel::PreviewModel(QObject* parent) : QAbstractTableModel(parent) {}
PreviewModel::~PreviewModel() = default;

void PreviewModel::clear() {
    beginResetModel();
    titles_.clear();
    sourceColumns_.clear();
    rows_.clear();
    cursor_.reset();
    makeRow_ = nullptr;
    endResetModel();
}

// New titles drop the rows and both feeds, because any cursor mapping was computed for the old
// titles.
void PreviewModel::setColumns(std::vector<std::string> titles) {
    beginResetModel();
    titles_ = std::move(titles);
    sourceColumns_.clear();
    rows_.clear();
    cursor_.reset();
    makeRow_ = nullptr;
    endResetModel();
}

void PreviewModel::showCursor(std::unique_ptr<RowCursor> cursor) {
    beginResetModel();
    rows_.clear();
    sourceColumns_.clear();
    makeRow_ = nullptr;
    cursor_ = std::move(cursor);
    // Maps each title to a cursor column. A title whose index falls outside a row leaves that cell
    // empty in readRows.
    if (cursor_) {
        QueryResult names;
        names.columns = cursor_->columns();
        for (const auto& title : titles_) sourceColumns_.push_back(names.columnIndex(title));
    }
    endResetModel();
    // Loads the first batch after the reset, reported as row inserts.
    readRows(kFetchRows);
}

void PreviewModel::showMadeRows(int count, RowMaker makeRow) {
    beginResetModel();
    rows_.clear();
    cursor_.reset();
    makeRow_ = std::move(makeRow);
    // A negative count becomes 0, and a null maker gives no rows.
    madeCount_ = makeRow_ ? std::max(count, 0) : 0;
    endResetModel();
    readRows(kFetchRows);
}

void PreviewModel::setMadeRowCount(int count) {
    if (!makeRow_) return;
    madeCount_ = std::max(count, 0);
    const int loaded = static_cast<int>(rows_.size());
    // Only shrinking touches loaded rows: 300 loaded with a new count of 120 removes rows 120–299.
    // Growing just lets fetchMore make more.
    if (madeCount_ < loaded) {
        beginRemoveRows({}, madeCount_, loaded - 1);
        rows_.resize(static_cast<std::size_t>(madeCount_));
        endRemoveRows();
    }
}

void PreviewModel::addColumns(const std::vector<std::string>& titles) {
    // `titles` is the full list. With 3 titles shown and 5 given, columns 3–4 are added from
    // titles[3] and titles[4]; existing titles are not renamed, and a list of equal or shorter
    // length is ignored.
    if (titles.size() <= titles_.size()) return;
    beginInsertColumns({}, static_cast<int>(titles_.size()), static_cast<int>(titles.size()) - 1);
    titles_.insert(titles_.end(), titles.begin() + static_cast<std::ptrdiff_t>(titles_.size()), titles.end());
    endInsertColumns();
}

void PreviewModel::appendRow(std::vector<std::string> cells) {
    const int row = static_cast<int>(rows_.size());
    beginInsertRows({}, row, row);
    rows_.push_back(std::move(cells));
    endInsertRows();
}

void PreviewModel::setRows(std::vector<std::vector<std::string>> rows) {
    beginResetModel();
    // Both feeds end, so canFetchMore reports false after this.
    rows_ = std::move(rows);
    cursor_.reset();
    makeRow_ = nullptr;
    endResetModel();
}

int PreviewModel::readRows(int count) {
    // The maker takes precedence over a cursor.
    if (makeRow_) return makeRows(count);
    if (!cursor_ || count <= 0) return 0;
    std::vector<std::vector<std::string>> batch;
    std::vector<std::string> row;
    while (static_cast<int>(batch.size()) < count && cursor_->next(row)) {
        std::vector<std::string> cells(titles_.size());
        for (std::size_t c = 0; c < titles_.size(); ++c) {
            const int from = sourceColumns_[c];
            if (from >= 0 && from < static_cast<int>(row.size())) cells[c] = row[from];
        }
        batch.push_back(std::move(cells));
    }
    // A short batch means the cursor ran out. With count 100 and 40 rows left, 40 are inserted in
    // one insert and the cursor is released. A full batch keeps the cursor, so the next call may
    // return 0 and release it then.
    const bool ended = static_cast<int>(batch.size()) < count;
    if (!batch.empty()) {
        const int first = static_cast<int>(rows_.size());
        beginInsertRows({}, first, first + static_cast<int>(batch.size()) - 1);
        for (auto& r : batch) rows_.push_back(std::move(r));
        endInsertRows();
    }
    if (ended) cursor_.reset();
    return static_cast<int>(batch.size());
}

int PreviewModel::makeRows(int count) {
    const int first = static_cast<int>(rows_.size());
    // Computed in long long so first + count cannot overflow. With madeCount_ 250, 200 loaded and
    // count 100, last is 250 and 50 rows are made.
    const int last = static_cast<int>(std::min<long long>(madeCount_, static_cast<long long>(first) + count));
    if (last <= first) return 0;
    beginInsertRows({}, first, last - 1);
    for (int r = first; r < last; ++r) rows_.push_back(makeRow_(r));
    endInsertRows();
    return last - first;
}

int PreviewModel::countAllRows() {
    // With a maker this returns the count without making rows. With a cursor it reads until the
    // cursor is released, loading every row into memory.
    if (makeRow_) return madeCount_;
    while (cursor_) readRows(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(rows_.size());
}

std::string PreviewModel::cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const auto& r = rows_[row];
    return column >= 0 && column < static_cast<int>(r.size()) ? r[column] : std::string();
}

int PreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int PreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size());
}

QVariant PreviewModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return QString::fromStdString(cell(index.row(), index.column()));
}

QVariant PreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
    if (section < 0 || section >= static_cast<int>(titles_.size())) return {};
    return QString::fromStdString(titles_[section]);
}

bool PreviewModel::canFetchMore(const QModelIndex& parent) const {
    if (parent.isValid()) return false;
    return makeRow_ ? static_cast<int>(rows_.size()) < madeCount_ : cursor_ != nullptr;
}

void PreviewModel::fetchMore(const QModelIndex& parent) {
    if (!parent.isValid()) readRows(kFetchRows);
}

}  // namespace pelvanto
