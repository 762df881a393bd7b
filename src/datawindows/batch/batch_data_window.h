#pragma once
// The batch data window "标签批量数据": generates series of label data into a
// grid, keeps their recipe in ".vdb" files and exchanges the table with text,
// Excel and Access files. It works on its own grid and never on the label.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/source_connection.h"
#include "datawindows/batch/batch_data_file.h"
#include "datawindows/batch/batch_exchange.h"
#include "datawindows/batch/batch_grid.h"

class QMenu;
class QProgressBar;
class QTableView;

namespace pelvanto {

class BatchGridModel;
class EditBox;

// The separator of the text exchange: empty for one record per line. By
// default the auxiliary library's separator window ("导出字段文本设置");
// without the library, one record per line.
using BatchSeparatorRoutine = std::function<std::string()>;
BatchSeparatorRoutine setBatchSeparatorRoutine(BatchSeparatorRoutine routine);

class BatchDataWindow final : public QDialog {
  public:
    // Loads program().batchFileArg when it names an existing file.
    explicit BatchDataWindow(QWidget* parent = nullptr);
    ~BatchDataWindow() override;

    const BatchGrid& grid() const { return grid_; }
    // The settings as the controls hold them.
    BatchRecipe recipe() const;
    // Moves the grid's current cell (row 0 is the header row).
    void setCurrentCell(int row, int column);
    // Generation, import and export in progress (Escape stops a generation).
    bool busy() const { return busy_; }

    void cmdBatchGenerate();
    void cmdSaveBatchDataFile();
    void cmdOpenBatchDataFile();
    void importBatchData();
    void exportBatchData();
    void addBatchColumn();
    void deleteBatchColumn();
    void addBatchRow();
    void deleteBatchRow();
    void cmdBatchClearGrid();
    void cmdBatchSelectAll();
    void cmdBatchInvertSelection();
    void cmdBatchClearSelection();
    void onBatchDataTypeChanged(int position);
    void showBatchHelp();

    void reject() override;

  private:
    void connectHandlers();
    void fillDataTypeList();
    void applyInputRules();
    void showBatchDataTypeHints();
    void updateBatchCheckCharacter();
    void showRecipe(const BatchRecipe& recipe);
    void openBatchDataFile(const std::string& path);
    bool loadBatchDataFile(const std::string& path, std::string* refusal);
    void importText(const std::string& path);
    void importWorkbook(const std::string& path);
    void importDatabase(const std::string& path);
    using TableWriter =
        std::function<BatchExportResult(const std::string&, const BatchGrid&, const std::string&)>;
    void exportWorkbook(const std::string& path);
    void exportDatabase(const std::string& path);
    // Asks the table name (offering `offered`) and writes the enabled rows.
    void exportTable(const std::string& path, const std::string& offered, const TableWriter& write);
    std::string askImportTable(const std::string& path, const std::string& password, int kind);
    std::string askTableName(const std::string& initial);
    void refreshGrid();
    void showBatchGridMenu(const QPoint& at);
    // Runs `work` with the progress bar shown and the controls off; the
    // callback it gets reports progress and answers false once stopped.
    bool runWithProgress(const std::function<bool(const std::function<bool(int, int)>&)>& work);
    std::string box(const char* name) const;
    void setBox(const char* name, const std::string& text);
    bool checked(const char* name) const;
    void setChecked(const char* name, bool on);

    BatchGrid grid_;
    BatchGridModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QMenu* menu_ = nullptr;
    EditBox* start_ = nullptr;
    SourceConnection connection_;
    bool busy_ = false;
    bool stopRequested_ = false;
};

// Opens the window modally (the main window's "showBatchDataWindow").
void showBatchDataWindow(QWidget* parent = nullptr);

}  // namespace pelvanto
