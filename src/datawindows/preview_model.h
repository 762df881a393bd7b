#pragma once
// The record preview of the data-source window: a table model over the rows
// of a query that reads only as far as the view scrolls, so a large source
// opens at once. Rows of a text file or an EDB file are handed in whole.
#include <QAbstractTableModel>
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
    void appendRow(std::vector<std::string> cells);
    void setRows(std::vector<std::vector<std::string>> rows);
    // Reads the cursor to its end; the number of rows.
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

    std::vector<std::string> titles_;
    std::vector<int> sourceColumns_;
    std::vector<std::vector<std::string>> rows_;
    std::unique_ptr<RowCursor> cursor_;
};

}  // namespace pelvanto
