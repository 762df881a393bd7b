#pragma once
// The batch grid as a table model: the view shows and edits the BatchGrid
// the window owns, so a fill of 100,000 rows makes no widget per cell.
#include <QAbstractTableModel>

#include "datawindows/batch/batch_grid.h"

namespace pelvanto {

class BatchGridModel final : public QAbstractTableModel {
  public:
    explicit BatchGridModel(BatchGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // After the grid changed as a whole.
    void reload();

  private:
    BatchGrid& grid_;
};

}  // namespace pelvanto
