/*
 * Keeps the combo box's rows in step with a list by finding the smallest span that differs and
 * telling the view only about that span. changedRows finds the head and tail the two lists share.
 * The plain follow rewrites the overlapping middle in place, then removes or inserts what is left
 * over as one block. The follow that takes an ObjectListRemoval first asks takesOut whether the
 * shown rows and the removal agree; if they do, it removes just those rows, and if not it falls
 * back to the plain follow. rows_ is the only state, and each change to it sits between the
 * matching begin/end calls or is followed by dataChanged.
 */
#include "mainwindow/object_list_model.h"

#include <algorithm>

namespace pelvanto {

ListChange changedRows(const std::vector<ObjectListItem>& before, const std::vector<ObjectListItem>& after) {
    const int oldCount = static_cast<int>(before.size());
    const int newCount = static_cast<int>(after.size());
    int first = 0;
    while (first < oldCount && first < newCount && before[first] == after[first]) ++first;
    int oldLast = oldCount - 1, newLast = newCount - 1;
    while (oldLast >= first && newLast >= first && before[oldLast] == after[newLast]) --oldLast, --newLast;
    return {first, oldLast, newLast};
}

int ObjectListComboModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ObjectListComboModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= static_cast<int>(rows_.size())) return {};
    const ObjectListItem& item = rows_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(item.text);
    if (role == Qt::UserRole) return item.typeCode;
    return {};
}

void ObjectListComboModel::follow(const std::vector<ObjectListItem>& items) {
    const ListChange c = changedRows(rows_, items);
    // Rows that stay in both lists are rewritten in place; what is left over
    // on either side is removed or inserted as one block.
    const int common = std::min(c.oldLast, c.newLast) - c.first + 1;
    // For {1, 1, 2}, common is 1: row 1 becomes x and is announced as changed, and row 2 (y) is
    // then inserted after it.
    if (common > 0) {
        std::copy(items.begin() + c.first, items.begin() + c.first + common, rows_.begin() + c.first);
        emit dataChanged(index(c.first), index(c.first + common - 1));
    }
    // At most one side has rows left over: the old list's are removed or the new list's are
    // inserted. For equal lists, first lies past both last rows, so nothing is sent.
    const int from = c.first + std::max(common, 0);
    if (c.oldLast >= from) {
        beginRemoveRows({}, from, c.oldLast);
        rows_.erase(rows_.begin() + from, rows_.begin() + c.oldLast + 1);
        endRemoveRows();
    } else if (c.newLast >= from) {
        beginInsertRows({}, from, c.newLast);
        rows_.insert(rows_.begin() + from, items.begin() + from, items.begin() + c.newLast + 1);
        endInsertRows();
    }
}

namespace {

// Removing a block moves the rows below it: a removal of more blocks than
// this is followed as any other change.
constexpr size_t kMaxRemovedBlocks = 8;

}  // namespace

// Accepts the removal only if it describes rows_: the rows rise strictly and are in range, each
// has an entry equal to the shown row, and rows_ is longer than items by exactly their count.
bool ObjectListComboModel::takesOut(const std::vector<ObjectListItem>& items,
                                    const ObjectListRemoval& removal) const {
    const std::vector<int>& rows = removal.rows;
    if (rows.empty() || rows.size() != removal.entries.size() || rows_.size() != items.size() + rows.size())
        return false;
    size_t blocks = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
        if (rows[k] < 0 || static_cast<size_t>(rows[k]) >= rows_.size()) return false;
        if (k > 0 && rows[k] <= rows[k - 1]) return false;
        if (!(rows_[static_cast<size_t>(rows[k])] == removal.entries[k])) return false;
        // A row that does not directly follow the previous one starts a new block, so {2,3,7} is
        // two blocks.
        if (k == 0 || rows[k] != rows[k - 1] + 1) ++blocks;
    }
    if (blocks > kMaxRemovedBlocks) return false;
    // The ends that stay are those of the list.
    const bool topStays = rows.front() != 0,
               bottomStays = static_cast<size_t>(rows.back()) + 1 != rows_.size();
    // Only the rows kept at the two ends are compared with items. If items is empty, every row was
    // removed, so both ends were removed and items.front() and back() are never reached.
    return (!topStays || rows_.front() == items.front()) && (!bottomStays || rows_.back() == items.back());
}

void ObjectListComboModel::follow(const std::vector<ObjectListItem>& items,
                                  const ObjectListRemoval& removal) {
    // Any disagreement falls back to the full comparison, so the view is still told the right
    // rows.
    if (!takesOut(items, removal)) return follow(items);
    // Block by block from the bottom up, so the rows above keep their
    // numbers.
    const std::vector<int>& rows = removal.rows;
    for (size_t end = rows.size(); end > 0;) {
        // begin walks back over consecutive rows. For {2,3,7}, the first pass removes row 7 and
        // the second removes rows 2 to 3.
        size_t begin = end - 1;
        while (begin > 0 && rows[begin - 1] + 1 == rows[begin]) --begin;
        beginRemoveRows({}, rows[begin], rows[end - 1]);
        rows_.erase(rows_.begin() + rows[begin], rows_.begin() + rows[end - 1] + 1);
        endRemoveRows();
        end = begin;
    }
}

}  // namespace pelvanto
