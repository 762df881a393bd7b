/*
 * Runs the modal batch data dialog. The constructor builds the controls from the window
 * definition, swaps the placeholder grid for a table view over the window's own BatchGrid, fills
 * the data-type list and wires the buttons. Commands read the settings into a BatchRecipe and hand
 * grid_ to generation, file, import or export routines. They then call refreshGrid, so the model
 * and column widths follow the grid. Long work runs inside runWithProgress, which turns controls
 * off and pumps events; during that time reject becomes a stop request instead of closing. The
 * current cell lives in grid_.currentRow, where 0 is the header row, and in grid_.currentColumn.
 */
#include "datawindows/batch/batch_data_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTableView>
#include <QTableWidget>

#include "barcode/catalogue.h"
#include "barcode/input_rules.h"
#include "core/object_types.h"
#include "core/program.h"
#include "core/translation.h"
#include "datawindows/batch/batch_data_window_definition.h"
#include "datawindows/batch/batch_exchange.h"
#include "datawindows/batch/batch_grid_model.h"
#include "datawindows/batch/batch_window_rules.h"
#include "datawindows/import_table_window.h"
#include "platform/help_viewer.h"
#include "platform/library_loader.h"
#include "platform/prompts.h"
#include "windows/caption_fit.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/picture_button.h"
#include "windows/scrolling_body.h"

namespace pelvanto {

namespace {

// Topic number stored as the "helpTopic" property and handed to openHelpTopic with the help file
// name.
constexpr int kHelpTopic = 48;

// Translated text from section 7, 77, the same module and window numbers the window definition
// carries, with the given fallback text.
std::string batchText(const char* key, const char* fallback) { return translateText(7, 77, key, fallback); }
// Texts from section 6, 60, used here for the import and export file and connection messages.
std::string sourceText(const char* key, const char* fallback) { return translateText(6, 60, key, fallback); }

// Default separator taken from the routine resolved in the "labelaid" library. When the routine
// cannot be resolved, or it answers null, the result is the empty separator, which the header
// documents as one record per line.
std::string separatorFromLibrary() {
    using Choose = const char*();
    auto* choose = resolveProgramRoutineAs<Choose>("labelaid", "导出字段文本设置");
    if (!choose) return {};
    const char* answer = choose();
    return answer ? answer : "";
}

// Function-local static, so the routine starts as separatorFromLibrary on first use and is shared
// by text import and text export.
BatchSeparatorRoutine& separatorRoutine() {
    static BatchSeparatorRoutine routine = separatorFromLibrary;
    return routine;
}

// A new seed from the global generator for each generation or file read.
uint32_t freshSeed() { return QRandomGenerator::global()->generate(); }

void message(const std::string& text, int style) { prompts().messageBox(text, style); }

// The grid buttons and the settings go off while rows are filled, so that
// only Escape (stop) reaches the window.
constexpr const char* kBusyControls[] = {
    "组合框1", "编辑框1", "选择框1", "分组框1", "分组框2", "分组框3", "编辑框3",
    "生成",    "打开",    "保存",    "导入",    "导出",    "退出",    "帮助",
    "关闭",    "添加列",  "删除列",  "添加行",  "删除行",  "清空",    "标签批编列表框1"};

}  // namespace

// Moves the current routine out before replacing it and returns it, so a caller can restore it
// later. An empty routine puts back the library default.
BatchSeparatorRoutine setBatchSeparatorRoutine(BatchSeparatorRoutine routine) {
    BatchSeparatorRoutine previous = std::move(separatorRoutine());
    separatorRoutine() = routine ? std::move(routine) : BatchSeparatorRoutine(separatorFromLibrary);
    return previous;
}

// Order matters here. The view must exist before refreshGrid and connectHandlers, and the list
// must be filled before applyInputRules reads its position. The scrolling body is collected only
// after every control, the new view included, exists.
BatchDataWindow::BatchDataWindow(QWidget* parent) : QDialog(parent) {
    const WindowDefinition& definition = batchDataWindowDefinition();
    buildWindow(definition, *this);
    setWindowFlag(Qt::FramelessWindowHint, true);
    QPalette board = palette();
    board.setColor(QPalette::Window, kSkinBoardColour);
    setPalette(board);
    setAutoFillBackground(true);

    // The grid shows the window's own table through a model.
    if (auto* placeholder = findControl<QTableWidget>(*this, "标签批编列表框1")) {
        // The definition makes a QTableWidget placeholder. A QTableView takes its geometry and its
        // object name, so lookups by that name, including kBusyControls, find the new grid.
        view_ = new QTableView(this);
        view_->setGeometry(placeholder->geometry());
        delete placeholder;
        view_->setObjectName("标签批编列表框1");
        // The model is built over grid_ and parented to the view, so the view owns it.
        model_ = new BatchGridModel(grid_, view_);
        view_->setModel(model_);
        view_->verticalHeader()->setDefaultSectionSize(22);
        view_->setContextMenuPolicy(Qt::CustomContextMenu);
        view_->show();
    }
    // The bar is hidden by the definition; runWithProgress shows it only while work runs.
    progress_ = findControl<QProgressBar>(*this, "数据进度条");
    if (progress_) {
        progress_->setTextVisible(false);
        QPalette bar = progress_->palette();
        bar.setColor(QPalette::Base, kSkinBoardColour);
        progress_->setPalette(bar);
    }
    // Kept for the key filter, the length limit and the text-change hookup. It may be null when
    // the control is missing, so every use checks it.
    start_ = findControl<EditBox>(*this, "编辑框1");
    if (auto* memo = findControl<QPlainTextEdit>(*this, "批量编制编辑框1"))
        memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    menu_ = new QMenu(this);
    menu_->setObjectName("右键菜单");
    menu_->addAction(QString::fromStdString(batchText("LabTriLabPibiWinMenuTitle1", "全选")), this,
                     [this] { cmdBatchSelectAll(); });
    menu_->addAction(QString::fromStdString(batchText("LabTriLabPibiWinMenuTitle2", "反选")), this,
                     [this] { cmdBatchInvertSelection(); });
    menu_->addAction(QString::fromStdString(batchText("LabTriLabPibiWinMenuTitle3", "取消选择")), this,
                     [this] { cmdBatchClearSelection(); });

    // Starts from an empty grid carrying the window's header texts.
    resetBatchGrid(grid_, batchWindowHeaderTexts());
    refreshGrid();
    // Increase is the default mode; recipe maps this button to kBatchIncrease.
    if (auto* radio = findControl<QRadioButton>(*this, "单选框1")) radio->setChecked(true);
    fillDataTypeList();
    applyInputRules();
    connectHandlers();
    // On a screen too small for the window what lies below its title strip
    // scrolls (the settings with their buttons, the grid and the hints).
    if (QWidget* top = findControl(*this, "批量编制外形框4")) {
        // Every non-window child whose top is at or below the settings frame's top goes into the
        // scrolling body. The title label and the close button sit above it and stay fixed.
        std::vector<QWidget*> below;
        for (QObject* child : children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && w->y() >= top->y())
                below.push_back(w);
        installScrollingBody(*this, below);
    }

    const std::string& file = program().batchFileArg;
    // A file that is there but no regular file is refused with its reason.
    if (!file.empty() && QFileInfo(QString::fromStdString(file)).exists()) openBatchDataFile(file);
    showBatchDataTypeHints();

    using HelpFileName = const char*();
    // The help file name comes from the "pvhelp" routine when it resolves. Both the name and the
    // topic are kept as dynamic properties, which showBatchHelp reads back.
    if (auto* helpName = resolveProgramRoutineAs<HelpFileName>("pvhelp", "实时帮助文件名")) {
        const char* name = helpName();
        setProperty("helpFile", QString::fromUtf8(name ? name : ""));
    }
    setProperty("helpTopic", kHelpTopic);
}

BatchDataWindow::~BatchDataWindow() = default;

void BatchDataWindow::connectHandlers() {
    // Pairs each button name with its member. A missing button is skipped, and each lambda
    // captures its own member pointer by value.
    const std::pair<const char*, void (BatchDataWindow::*)()> buttons[] = {
        {"生成", &BatchDataWindow::cmdBatchGenerate},     {"打开", &BatchDataWindow::cmdOpenBatchDataFile},
        {"保存", &BatchDataWindow::cmdSaveBatchDataFile}, {"导入", &BatchDataWindow::importBatchData},
        {"导出", &BatchDataWindow::exportBatchData},      {"帮助", &BatchDataWindow::showBatchHelp},
        {"添加列", &BatchDataWindow::addBatchColumn},     {"删除列", &BatchDataWindow::deleteBatchColumn},
        {"添加行", &BatchDataWindow::addBatchRow},        {"删除行", &BatchDataWindow::deleteBatchRow},
        {"清空", &BatchDataWindow::cmdBatchClearGrid},
    };
    for (const auto& [name, handler] : buttons)
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
    // Closing asks nothing and keeps nothing.
    for (const char* name : {"退出", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, &QDialog::reject);
    // Choosing in the list runs onBatchDataTypeChanged, which clears the start and check boxes.
    if (auto* list = findControl<ComboBox>(*this, "组合框1"))
        connect(list, &ComboBox::chosen, this, [this](int position) { onBatchDataTypeChanged(position); });
    if (start_) {
        // Each key typed into the start box is filtered by the barcode rules of the type at the
        // list's current position; with no list, position 0 is used.
        start_->keyFilter = [this](int code, int state) {
            const auto* list = findControl<ComboBox>(*this, "组合框1");
            return filterBarcodeKey(batchSymbologyCode(list ? list->currentIndex() : 0), code, state);
        };
        // Any change of the start text or of the check option recomputes the check character.
        connect(start_, &QLineEdit::textChanged, this, [this] { updateBatchCheckCharacter(); });
    }
    if (auto* check = findControl<QCheckBox>(*this, "选择框1"))
        connect(check, &QCheckBox::clicked, this, [this] { updateBatchCheckCharacter(); });
    if (view_) {
        connect(view_, &QWidget::customContextMenuRequested, this, &BatchDataWindow::showBatchGridMenu);
        // Mirrors the view's current index into grid_. The +1 converts a model row into grid
        // numbering where row 0 is the header; for example, model row 0 becomes currentRow 1. An
        // invalid index leaves grid_ unchanged.
        connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex& current) {
                    if (!current.isValid()) return;
                    grid_.currentRow = current.row() + 1;
                    grid_.currentColumn = current.column();
                });
    }
}

// Puts four fixed character-set entries first, then one entry per symbology. A list position is
// what batchSymbologyCode, batchInformationText and the recipe work with. The list starts at
// kBatchFirstSymbology.
void BatchDataWindow::fillDataTypeList() {
    auto* list = findControl<ComboBox>(*this, "组合框1");
    if (!list) return;
    list->clear();
    list->addItem(QString::fromStdString(batchText("LabTriLabPibiWinPubInfo1", "10进制(0～9)")));
    list->addItem(QString::fromStdString(batchText("LabTriLabPibiWinPubInfo2", "16进制(0～9,A～F)")));
    list->addItem(QString::fromStdString(batchText("LabTriLabPibiWinPubInfo3", "26个字母(A～Z)")));
    list->addItem(QString::fromStdString(batchText("LabTriLabPibiWinPubInfo4", "36进制(0～9,A～Z)")));
    for (const SymbologyListItem& item : symbologyListItems())
        list->addItem(QString::fromStdString(item.text));
    list->setCurrentIndex(kBatchFirstSymbology);
}

// Sets the start box from the rules of the selected type: digits only or any input, upper case,
// and a length limit. At kBatchLongStartPosition the limit is kBatchLongStartLimit instead of
// rules.maxLength. The check option is disabled when the rules say so, and it is ticked exactly
// when rules.result is false.
void BatchDataWindow::applyInputRules() {
    const auto* list = findControl<ComboBox>(*this, "组合框1");
    const int position = list ? list->currentIndex() : kBatchFirstSymbology;
    const BarcodeInputRules rules = barcodeInputRules(batchSymbologyCode(position));
    if (start_) {
        start_->setInputMode(rules.digitsOnly ? EditBox::InputMode::Digits : EditBox::InputMode::Any);
        start_->setUpperCase(rules.upperCase);
        start_->setLengthLimit(position == kBatchLongStartPosition ? kBatchLongStartLimit : rules.maxLength);
    }
    if (auto* check = findControl<QCheckBox>(*this, "选择框1")) {
        check->setEnabled(!rules.checkBoxDisabled);
        check->setChecked(!rules.result);
    }
}

// Clears the start and check boxes before applying the new rules, so text typed for the old type
// never stays under the new limits.
void BatchDataWindow::onBatchDataTypeChanged(int position) {
    if (auto* list = findControl<ComboBox>(*this, "组合框1")) list->setCurrentIndex(position);
    setBox("编辑框1", "");
    setBox("编辑框2", "");
    applyInputRules();
    showBatchDataTypeHints();
}

void BatchDataWindow::showBatchDataTypeHints() {
    const auto* list = findControl<ComboBox>(*this, "组合框1");
    std::string text = batchInformationText(list ? list->currentIndex() : kBatchFirstSymbology);
    // The box shows lines; the text keeps its "\r\n" pairs.
    for (auto at = text.find('\r'); at != std::string::npos; at = text.find('\r', at)) text.erase(at, 1);
    if (auto* memo = findControl<QPlainTextEdit>(*this, "批量编制编辑框1"))
        memo->setPlainText(QString::fromStdString(text));
}

// The check-character box changes only when batchCheckCharacter returns a value; otherwise it
// keeps its text.
void BatchDataWindow::updateBatchCheckCharacter() {
    const auto* list = findControl<ComboBox>(*this, "组合框1");
    const std::optional<std::string> shown =
        batchCheckCharacter(list ? list->currentIndex() : kBatchFirstSymbology, box("编辑框1"),
                            checked("选择框1"), start_ ? start_->lengthLimit() : 0);
    if (shown) setBox("编辑框2", *shown);
}

// A snapshot of all settings as strings and flags, with no validation. The mode falls back to
// increase when no radio button is checked.
BatchRecipe BatchDataWindow::recipe() const {
    BatchRecipe r;
    // findControl takes a non-const window, hence the const_cast; only currentIndex is read.
    const auto* list = findControl<ComboBox>(const_cast<BatchDataWindow&>(*this), "组合框1");
    r.dataType = list ? list->currentIndex() : kBatchFirstSymbology;
    r.start = box("编辑框1");
    r.checkCharacter = checked("选择框1");
    r.mode = checked("单选框1")   ? kBatchIncrease
             : checked("单选框2") ? kBatchDecrease
             : checked("单选框3") ? kBatchCopy
                                  : kBatchIncrease;
    r.step = box("编辑框4");
    r.copies = box("编辑框5");
    r.randomOrder = checked("选择框2");
    r.equalLength = checked("选择框3");
    r.prefix = box("编辑框6");
    r.suffix = box("编辑框7");
    r.separator = box("编辑框8");
    r.rule = box("编辑框9");
    r.quantity = box("编辑框3");
    return r;
}

void BatchDataWindow::showRecipe(const BatchRecipe& r) {
    if (auto* list = findControl<ComboBox>(*this, "组合框1")) list->setCurrentIndex(r.dataType);
    // The rules of the data type decide the check option, whatever was saved.
    applyInputRules();
    // The start text goes in after the rules, so the new input mode and length limit apply to it.
    // Setting it emits textChanged, which recomputes the check character.
    setBox("编辑框1", r.start);
    setChecked("单选框1", r.mode == kBatchIncrease);
    setChecked("单选框2", r.mode == kBatchDecrease);
    setChecked("单选框3", r.mode == kBatchCopy);
    setBox("编辑框4", r.step);
    setBox("编辑框5", r.copies);
    setChecked("选择框2", r.randomOrder);
    setChecked("选择框3", r.equalLength);
    setBox("编辑框6", r.prefix);
    setBox("编辑框7", r.suffix);
    setBox("编辑框8", r.separator);
    setBox("编辑框9", r.rule);
    setBox("编辑框3", r.quantity);
}

// Refuses an empty start text first. Then batchSeriesRefusal is given the settings, the column
// count (at least 3) and the row count, and only an empty refusal lets the fill run into the
// current column.
void BatchDataWindow::cmdBatchGenerate() {
    if (box("编辑框1").empty()) {
        message(batchText("LabTriLabPibiWinPubInfo19", "请输入起始字符！"), MsgStyle::IconWarning);
        return;
    }
    const BatchSeriesSettings settings = batchSettingsOf(recipe());
    const int column = grid_.currentColumn;
    // The column count is checked as at least 3; for example, a grid of 2 columns is passed as 3.
    const std::string refusal = batchSeriesRefusal(
        settings, static_cast<std::size_t>(std::max(grid_.columnCount(), 3)), grid_.rows.size());
    if (!refusal.empty()) {
        message(refusal, MsgStyle::IconWarning);
        return;
    }
    // The fill's result is not checked, so the grid is refreshed whether the run finished or was
    // stopped.
    runWithProgress([&](const BatchProgress& progress) {
        return fillBatchSeries(grid_, settings, column, freshSeed(), progress, batchWindowHeaderTexts());
    });
    refreshGrid();
}

// Writes the current recipe and grid to the chosen .vdb path. A cancelled dialog or an empty path
// does nothing.
void BatchDataWindow::cmdSaveBatchDataFile() {
    FileDialogRequest request;
    request.filter = batchText("LabTriLabPibiWinBsdGnq1", "编制数据(*.vdb)|*.vdb");
    request.defaultExtension = "vdb";
    const std::optional<FileDialogResult> chosen = prompts().saveFileDialog(request);
    if (!chosen || chosen->path.empty()) return;
    if (writeBatchDataFile(chosen->path, recipe(), grid_))
        message(batchText("LabTriLabPibiWinPubInfo15", "保存编制数据文件成功！"), MsgStyle::IconInformation);
    else
        message(batchText("LabTriLabPibiWinPubInfo16", "保存编制数据文件失败！"), MsgStyle::IconError);
}

void BatchDataWindow::cmdOpenBatchDataFile() {
    FileDialogRequest request;
    request.filter = batchText("LabTriLabPibiWinBsdGnq1", "编制数据(*.vdb)|*.vdb");
    request.defaultExtension = "vdb";
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    if (!chosen || chosen->path.empty()) return;
    openBatchDataFile(chosen->path);
}

// A file that does not open says so, with the reason when it was refused.
void BatchDataWindow::openBatchDataFile(const std::string& path) {
    std::string refusal;
    if (loadBatchDataFile(path, &refusal)) return;
    message(batchText("LabTriLabPibiWinPubInfo5", "打开编制数据文件失败！") +
                (refusal.empty() ? "" : "\r\n" + refusal),
            MsgStyle::IconError);
}

// Reads into a local recipe and straight into grid_ under the progress bar. On failure the
// controls keep their settings and false goes back, with refusal possibly filled. On success the
// controls take the recipe, then the grid and hints are refreshed.
bool BatchDataWindow::loadBatchDataFile(const std::string& path, std::string* refusal) {
    BatchRecipe r;
    const bool read = runWithProgress([&](const BatchProgress& progress) {
        return readBatchDataFile(path, r, grid_, freshSeed(), progress, batchWindowHeaderTexts(), refusal);
    });
    if (!read) return false;
    showRecipe(r);
    refreshGrid();
    showBatchDataTypeHints();
    return true;
}

// The kind comes from the path. An unknown kind returns without a message, and a path that is no
// regular file gets a message with the path. Each kind has its own importer, and the grid is
// refreshed after any of them.
void BatchDataWindow::importBatchData() {
    FileDialogRequest request;
    request.filter = batchText("LabTriLabPibiWinPiFilSave1",
                               "文本文件(*.txt)|*.txt|Excel文件(*.xls)|*.xls|Access数据库(*.mdb)|*.mdb");
    request.defaultExtension = "txt";
    const std::optional<FileDialogResult> chosen = prompts().openFileDialog(request);
    if (!chosen || chosen->path.empty()) return;
    const std::string& path = chosen->path;
    const BatchFileKind kind = batchFileKind(path);
    if (kind == BatchFileKind::None) return;
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        prompts().messageBox(path + "\r\n" + sourceText("DataSouFuzInfoBox1", " - 文件不存在,请重新加载."),
                             MsgStyle::Ok, "");
        return;
    }
    switch (kind) {
        case BatchFileKind::Text:
            importText(path);
            break;
        case BatchFileKind::Workbook:
            importWorkbook(path);
            break;
        case BatchFileKind::Database:
            importDatabase(path);
            break;
        case BatchFileKind::None:
            break;
    }
    refreshGrid();
}

void BatchDataWindow::importText(const std::string& path) {
    // The separator is asked once, before the run starts.
    const std::string separator = separatorRoutine()();
    std::string refusal;
    runWithProgress([&](const BatchProgress& progress) {
        return importBatchText(path, separator, grid_, progress, batchImportHeaderTexts(), &refusal);
    });
    if (!refusal.empty()) message(refusal, MsgStyle::IconError);
}

// Lists the sheets first; none means the connection failed, and why is appended when given. The
// table picked in the import-table window is then mapped back to a sheet name by worksheetOfTable.
void BatchDataWindow::importWorkbook(const std::string& path) {
    std::string why;
    const std::vector<std::string> sheets = batchWorkbookSheets(path, &why);
    if (sheets.empty()) {
        prompts().messageBox(
            sourceText("DataSouFuzInfoBox45", "数据源连接失败!") + (why.empty() ? "" : "\r\n" + why),
            MsgStyle::Ok, "");
        return;
    }
    const std::string table = askImportTable(path, "", DataSourceKind::Excel);
    if (table.empty()) return;
    const std::string sheet = worksheetOfTable(sheets, table);
    std::string refusal;
    runWithProgress([&](const BatchProgress& progress) {
        return importBatchWorkbook(path, sheet, grid_, progress, batchImportHeaderTexts(), &refusal);
    });
    if (!refusal.empty()) message(refusal, MsgStyle::IconError);
}

void BatchDataWindow::importDatabase(const std::string& path) {
    // A cancelled password prompt counts as the empty password.
    const std::string password =
        prompts().inputBox(sourceText("DataSouFuzInfoBox46", "请输入密码："), "", "", true).value_or("");
    // The open database stays in connection_, so the import after the table choice reads through
    // it.
    if (!openBatchDatabase(connection_, path, password)) {
        prompts().messageBox(sourceText("DataSouFuzInfoBox45", "数据源连接失败!"), MsgStyle::Ok, "");
        return;
    }
    const std::string table = askImportTable(path, password, DataSourceKind::Access);
    if (table.empty()) return;
    std::string refusal;
    runWithProgress([&](const BatchProgress& progress) {
        return importBatchDatabaseTable(connection_, table, grid_, progress, batchImportHeaderTexts(),
                                        &refusal);
    });
    if (!refusal.empty()) message(refusal, MsgStyle::IconError);
}

// The table of a workbook or database to import, chosen in the import-table
// window from the file's tables; the empty text when none was chosen.
std::string BatchDataWindow::askImportTable(const std::string& path, const std::string& password, int kind) {
    // The arguments travel through program-wide fields that must be set before
    // openImportTableWindow runs.
    Program& p = program();
    p.importFilePath = path;
    p.importTextArg = password;
    p.importKind = kind;
    return openImportTableWindow();
}

// A cancelled prompt gives the empty name, which exportTable reports as no table.
std::string BatchDataWindow::askTableName(const std::string& initial) {
    return prompts()
        .inputBox(kProductTitle, sourceText("DataSouFuzInfoBox50", "请输入表名："), initial, false)
        .value_or("");
}

// Nothing happens without rows. Text export is done here with the current separator and reported
// below; a NothingToWrite result shows no message. Workbook and database exports report inside
// exportTable, so they return early.
void BatchDataWindow::exportBatchData() {
    if (grid_.rowCount() == 0) {
        message(batchText("LabTriLabPibiWinPubInfo18", "没有数据要导出！"), MsgStyle::IconWarning);
        return;
    }
    FileDialogRequest request;
    request.filter = batchText("LabTriLabPibiWinPiFilSave1",
                               "文本文件(*.txt)|*.txt|Excel文件(*.xls)|*.xls|Access数据库(*.mdb)|*.mdb");
    request.defaultExtension = "txt";
    const std::optional<FileDialogResult> chosen = prompts().saveFileDialog(request);
    if (!chosen || chosen->path.empty()) return;
    const std::string& path = chosen->path;
    BatchExportResult result = BatchExportResult::NothingToWrite;
    switch (batchFileKind(path)) {
        case BatchFileKind::Text:
            result = writeBatchText(path, grid_, separatorRoutine()());
            break;
        case BatchFileKind::Workbook:
            exportWorkbook(path);
            return;
        case BatchFileKind::Database:
            exportDatabase(path);
            return;
        case BatchFileKind::None:
            return;
    }
    if (result == BatchExportResult::Written)
        message(sourceText("DataSouFuzInfoBox47", "写出数据库文件成功！"), MsgStyle::IconInformation);
    else if (result == BatchExportResult::Failed)
        message(sourceText("DataSouFuzInfoBox48", "不能写出数据库文件！"), MsgStyle::IconError);
}

void BatchDataWindow::exportWorkbook(const std::string& path) {
    exportTable(path, "Sheet1", writeBatchWorkbook);
}

void BatchDataWindow::exportDatabase(const std::string& path) {
    exportTable(path, "Table1", writeBatchDatabase);
}

// Offers a default name ("Sheet1" or "Table1"). An empty answer is reported as no table; otherwise
// the writer's result picks the success or failure message.
void BatchDataWindow::exportTable(const std::string& path, const std::string& offered,
                                  const TableWriter& write) {
    const std::string table = askTableName(offered);
    if (table.empty()) {
        message(sourceText("DataSouFuzInfoBox49", "无数据表，不能写出数据！"), MsgStyle::IconError);
        return;
    }
    if (write(path, grid_, table) == BatchExportResult::Written)
        message(sourceText("DataSouFuzInfoBox47", "写出数据库文件成功！"), MsgStyle::IconInformation);
    else
        message(sourceText("DataSouFuzInfoBox48", "不能写出数据库文件！"), MsgStyle::IconError);
}

// Clamps the row to 0..rowCount and the column to 0..columnCount-1; for example, row 50 with
// rowCount 10 becomes 10. Row 0 is the header and has no model row, so the view moves only for
// rows from 1, to model row row-1.
void BatchDataWindow::setCurrentCell(int row, int column) {
    grid_.currentRow = std::clamp(row, 0, grid_.rowCount());
    grid_.currentColumn = std::clamp(column, 0, grid_.columnCount() - 1);
    if (view_ && grid_.currentRow >= 1)
        view_->setCurrentIndex(model_->index(grid_.currentRow - 1, grid_.currentColumn));
}

// Each grid edit returns whether it changed anything, and the view is reloaded only then.
void BatchDataWindow::addBatchColumn() {
    if (pelvanto::addBatchColumn(grid_, batchWindowHeaderTexts().field)) refreshGrid();
}

void BatchDataWindow::deleteBatchColumn() {
    if (pelvanto::deleteBatchColumn(grid_)) refreshGrid();
}

void BatchDataWindow::addBatchRow() {
    if (pelvanto::addBatchRow(grid_)) refreshGrid();
}

void BatchDataWindow::deleteBatchRow() {
    if (pelvanto::deleteBatchRow(grid_)) refreshGrid();
}

// Rebuilds the grid with its header texts, as at construction.
void BatchDataWindow::cmdBatchClearGrid() {
    resetBatchGrid(grid_, batchWindowHeaderTexts());
    refreshGrid();
}

void BatchDataWindow::cmdBatchSelectAll() {
    selectAllBatchRows(grid_);
    refreshGrid();
}

void BatchDataWindow::cmdBatchInvertSelection() {
    invertBatchSelection(grid_);
    refreshGrid();
}

void BatchDataWindow::cmdBatchClearSelection() {
    clearBatchSelection(grid_);
    refreshGrid();
}

// Opens the context menu at the click point, mapped from viewport to screen coordinates.
void BatchDataWindow::showBatchGridMenu(const QPoint& at) {
    if (view_) menu_->popup(view_->viewport()->mapToGlobal(at));
}

void BatchDataWindow::showBatchHelp() {
    openHelpTopic(property("helpFile").toString(), property("helpTopic").toInt());
}

void BatchDataWindow::refreshGrid() {
    if (!view_) return;
    // The current cell is saved before the model reloads and put back afterwards through
    // setCurrentCell, clamped to the grid's new size.
    const int row = grid_.currentRow;
    const int column = grid_.currentColumn;
    model_->reload();
    // Each column at least as wide as its title asks in the pack.
    for (int c = 0; c < grid_.columnCount(); ++c)
        view_->setColumnWidth(c, std::max(c < kBatchFirstField ? kBatchFlagWidth : kBatchFieldWidth,
                                          columnTitleWidthNeeded(*view_->horizontalHeader(), c)));
    setCurrentCell(row, column);
}

// Only controls that were enabled are turned off and later back on, so ones already off, such as a
// check option disabled by the rules, stay off.
bool BatchDataWindow::runWithProgress(const std::function<bool(const BatchProgress&)>& work) {
    busy_ = true;
    // Cleared so that a stop asked during an earlier run does not end this one.
    stopRequested_ = false;
    std::vector<QWidget*> disabled;
    for (const char* name : kBusyControls)
        if (QWidget* w = findControl(*this, name); w && w->isEnabled()) {
            w->setEnabled(false);
            disabled.push_back(w);
        }
    if (progress_) {
        progress_->setValue(0);
        progress_->show();
    }
    // Keeps the bar's range at least 1, so a total of 0 shows as 0 of 1, and clamps the position;
    // for example, 12 of 10 shows 10. It then pumps events so Escape reaches reject, and answers
    // false once a stop was asked.
    const bool done = work([this](int position, int total) {
        if (progress_) {
            progress_->setMaximum(std::max(total, 1));
            progress_->setValue(std::min(position, std::max(total, 1)));
        }
        QApplication::processEvents();
        return !stopRequested_;
    });
    if (progress_) {
        progress_->hide();
        progress_->setValue(0);
    }
    for (QWidget* w : disabled) w->setEnabled(true);
    busy_ = false;
    return done;
}

// While work runs, a reject such as Escape only sets the stop request read by the progress
// callback. Otherwise the dialog closes.
void BatchDataWindow::reject() {
    if (busy_) {
        stopRequested_ = true;
        return;
    }
    QDialog::reject();
}

// Text of the named line edit, or empty when no such control exists. The const_cast is only
// because findControl wants a non-const window.
std::string BatchDataWindow::box(const char* name) const {
    auto* edit = findControl<QLineEdit>(const_cast<BatchDataWindow&>(*this), name);
    return edit ? edit->text().toStdString() : std::string();
}

void BatchDataWindow::setBox(const char* name, const std::string& text) {
    if (auto* edit = findControl<QLineEdit>(*this, name)) edit->setText(QString::fromStdString(text));
}

// False also when the control is missing.
bool BatchDataWindow::checked(const char* name) const {
    auto* button = findControl<QAbstractButton>(const_cast<BatchDataWindow&>(*this), name);
    return button && button->isChecked();
}

void BatchDataWindow::setChecked(const char* name, bool on) {
    if (auto* button = findControl<QAbstractButton>(*this, name)) button->setChecked(on);
}

// The window lives on the stack for the whole modal run. The driver is scheduled before exec
// starts the event loop.
void showBatchDataWindow(QWidget* parent) {
    BatchDataWindow window(parent);
    window.setModal(true);
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
