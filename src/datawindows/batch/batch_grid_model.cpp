/*
 * Presents a BatchGrid to a Qt view as a flat table whose rows are the data rows and whose columns
 * are the grid's columns. The flag column shows and takes a check state; every other column shows
 * and takes its cell text. The model holds a reference, so the grid must outlive it. Changes made
 * to the grid outside setData reach the views through reload().
 */
#include "datawindows/batch/batch_grid_model.h"

namespace pelvanto {

BatchGridModel::BatchGridModel(BatchGrid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}

int BatchGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent would mean a child level, and a flat table has none.
    return parent.isValid() ? 0 : grid_.rowCount();
}

int BatchGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.columnCount();
}

QVariant BatchGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const BatchRow& row = grid_.rows[index.row()];
    if (index.column() == kBatchFlagColumn) {
        if (role == Qt::CheckStateRole) return row.enabled ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(row.cells[index.column()]);
    return {};
}

bool BatchGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid()) return false;
    BatchRow& row = grid_.rows[index.row()];
    if (index.column() == kBatchFlagColumn) {
        if (role != Qt::CheckStateRole) return false;
        // Any state other than Qt::Checked clears the flag.
        row.enabled = value.toInt() == Qt::Checked;
    } else {
        if (role != Qt::EditRole) return false;
        row.cells[index.column()] = value.toString().toStdString();
    }
    // Only this one cell and role are announced as changed.
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags BatchGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Column 0 holds flags only: it is ticked, never typed into.
    if (index.column() == kBatchFlagColumn) return base | Qt::ItemIsUserCheckable;
    return base | Qt::ItemIsEditable;
}

QVariant BatchGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    // Rows are numbered from 1 here, matching the grid's row numbers.
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= grid_.columnCount()) return {};
    return QString::fromStdString(grid_.headers[section]);
}

void BatchGridModel::reload() {
    // Nothing changes between the two calls, because the grid has already changed; the reset makes
    // the views read the counts and cells again.
    beginResetModel();
    endResetModel();
}

}  // namespace pelvanto
