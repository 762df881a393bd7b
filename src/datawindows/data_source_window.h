#pragma once
// The data-source window: one modal window in which the user sets up a
// data-source object (kind, where the source lies, login, table, fields and
// records) and sees its records in the preview.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "data/source_connection.h"
#include "datawindows/source_edit_values.h"

class QListWidget;
class QTreeView;

namespace pelvanto {

class PreviewModel;
class TextFilePreview;

class DataSourceWindow : public QDialog {
  public:
    DataSourceWindow(std::string name, std::string labelFolder, int kind, SourceEditValues values,
                     QWidget* parent = nullptr);
    ~DataSourceWindow() override;

    int result() const { return result_; }
    const SourceEditValues& values() const { return values_; }
    // The values as the window showed them when it opened, what it filled in
    // of itself (a field list the label's file lacks) included: what OK
    // with nothing changed gives.
    const SourceEditValues& openedValues() const { return opened_; }
    int shownKind() const { return kind_; }
    PreviewModel& preview() { return *preview_; }

  private:
    void translateFixedTexts();
    void connectHandlers();
    void onKindChosen(int index);
    void showKindPage();
    void showStoredSettings();
    void showStoredRecordChoice();
    void loadTextFilePreview();
    std::vector<std::string> textColumnTitles() const;
    std::string shownFieldNames() const;
    void showTextRows();
    void listTextFields(const std::vector<std::string>& titles);
    void onTextCounted();
    // Waits for a text file's count to be in (before the count is used).
    void finishTextCount();
    bool openPageSource(int kind);
    void connectSource();
    void browseSourceFile(int kind);
    void listTables(int position);
    void listColumns(const std::string& table);
    void onTableSelected();
    void reloadPreview();
    void fillPreviewGrid(const std::string& query);
    // The page values and the query, as ranQuery_ holds them.
    std::string ranQueryKey(const std::string& query) const;
    void fillPreviewFromEdb();
    void showCounts(int count);
    void updateRecordChoiceControls();
    void onRangeCommitted(bool first);
    void onRunQuery();
    void onOk();
    std::string chosenTable() const;
    std::string queryForTable(const std::string& table) const;
    int previewRecordCount();
    int tableCountFor(const std::string& query);

    std::string box(const std::string& name) const;
    void setBox(const std::string& name, const std::string& text);
    std::string pageBox(int n) const;
    void setStatusPart(int part, const std::string& text);
    void fitStatusParts();
    void fail(const std::string& key, const std::string& fallback);

    std::string name_;
    std::string labelFolder_;
    int kind_ = 1;
    SourceEditValues values_;
    int result_ = 0;
    SourceConnection connection_;
    PreviewModel* preview_ = nullptr;
    QTreeView* previewView_ = nullptr;
    QListWidget* tables_ = nullptr;
    QListWidget* fields_ = nullptr;
    bool filling_ = false;
    int shownCount_ = 0;  // the record count shown, which the view may not have read yet
    // The query the preview ran on the source of the page values it ran with
    // (ranQueryKey): confirming the window does not run it again.
    std::string ranQuery_;
    std::shared_ptr<TextFilePreview> textPreview_;  // the text file shown
    SourceEditValues opened_;
};

// Opens the window modally on a copy of the values, which come back (as the
// window left them) whatever the result; returns 1 after OK, else 0. Kinds
// 11, 12 open the window without touching the values; others open nothing.
// `opened`, when given, receives the window's values as it opened.
int openDataSourceWindow(const std::string& name, const std::string& labelFolder, int kind,
                         SourceEditValues& values, SourceEditValues* opened = nullptr);

// Edits the current data-source object (dataSourceDefaults) in the window,
// opened on `kind` (the kind chosen in the data-source panel). After OK with
// a connected source the values go into the defaults and, unless locked, into
// the current data-source object, with a redraw and one undo step. Returns
// the window's result.
int editCurrentDataSource(int kind);

}  // namespace pelvanto
