#pragma once
// "公式型可变数据": the window that composes the formula of a barcode,
// paragraph or text from data-source fields, constants and tested SQL items.
// It edits the formula of the default record of program().formulaTargetType
// and of the current object of that kind.
#include <QDialog>
#include <memory>

#include "data/source_connection.h"
#include "datawindows/formula_entries.h"
#include "windows/window_definition.h"

class QListWidget;

namespace pelvanto {

const WindowDefinition& formulaWindowDefinition();

class FormulaDataWindow : public QDialog {
  public:
    explicit FormulaDataWindow(QWidget* parent = nullptr);
    ~FormulaDataWindow() override;

    const FormulaEditor& editor() const { return *editor_; }

  private:
    void translateTexts();
    void connectHandlers();
    void showLists();
    void showSelectedEntry();
    void addSqlItem();
    void accept() override;
    void reject() override;
    std::string box(const char* name) const;
    void setBox(const char* name, const std::string& text);
    int selectedRow() const;

    std::unique_ptr<FormulaEditor> editor_;
    SourceConnection connection_;
    QListWidget* available_ = nullptr;
    QListWidget* selected_ = nullptr;
};

// The operator question: "@+" (which 0) or "#+" (which 1) and the typed
// operator; the marker alone when cancelled.
std::string askFormulaOperator(int which);

// Opens the window for the formula of `typeCode` (barcode, paragraph, text);
// nothing when that kind's default record is locked.
void openFormulaWindow(int32_t typeCode);

}  // namespace pelvanto
