#pragma once
// The record preview of the data-source window: a table model over the rows
// of a query, or rows made on demand from a text file, that reads only as far
// as the view scrolls, so a large source opens at once. Rows of an EDB file are
// handed in whole.
#include <QAbstractTableModel>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pelvanto {

class RowCursor;

class PreviewModel : public QAbstractTableModel {
  public:
    // Rows read from the cursor on each fetch.
    static constexpr int kFetchRows = 256;

    explicit PreviewModel(QObject* parent = nullptr);
    ~PreviewModel() override;

    void clear();
    void setColumns(std::vector<std::string> titles);
    const std::vector<std::string>& columnTitles() const { return titles_; }
    // Shows the columns named by the titles from the cursor's rows (a title
    // that names no column of the result stays empty).
    void showCursor(std::unique_ptr<RowCursor> cursor);
    // Shows `count` rows that `makeRow` makes from their number (from 0) as
    // the view reaches them.
    using RowMaker = std::function<std::vector<std::string>(int row)>;
    void showMadeRows(int count, RowMaker makeRow);
    // The number of made rows once it is known in full (rows past it that were
    // made already go).
    void setMadeRowCount(int count);
    // Adds the titles past the columns there are.
    void addColumns(const std::vector<std::string>& titles);
    void appendRow(std::vector<std::string> cells);
    void setRows(std::vector<std::vector<std::string>> rows);
    // Reads the cursor to its end; the number of rows (made rows are counted
    // without being made).
    int countAllRows();
    int loadedRows() const { return static_cast<int>(rows_.size()); }
    std::string cell(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

  private:
    int readRows(int count);
    int makeRows(int count);

    std::vector<std::string> titles_;
    std::vector<int> sourceColumns_;
    std::vector<std::vector<std::string>> rows_;
    std::unique_ptr<RowCursor> cursor_;
    RowMaker makeRow_;
    int madeCount_ = 0;
};

}  // namespace pelvanto
