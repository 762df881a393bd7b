/*
 * Runs the dialog in which one data source is chosen and edited. A kind list picks one of the
 * source pages, and the page's boxes are read to open a connection. Tables and fields are listed
 * in two checkable lists, and a preview model shows the rows of the chosen table, of a typed
 * statement, or of a text file read in the background. Control passes through openPageSource and
 * the list helpers to fillPreviewGrid or fillPreviewFromEdb, and then to showCounts, which writes
 * the record count to the label and the status bar. Programmatic changes to the lists are wrapped
 * in filling_, so their change signals do not reload the preview. onOk composes the values,
 * reopens the source on a separate connection to check them, and accepts only if that succeeds.
 */
#include "datawindows/data_source_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <algorithm>
#include <climits>
#include <memory>

#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "core/undo_history.h"
#include "data/connection_texts.h"
#include "data/dbf_header.h"
#include "data/edb_file.h"
#include "data/record_values.h"
#include "data/source_opening.h"
#include "data/text_layouts.h"
#include "datawindows/data_source_window_definition.h"
#include "datawindows/preview_model.h"
#include "datawindows/source_window_rules.h"
#include "datawindows/text_file_preview.h"
#include "datawindows/window_help.h"
#include "platform/numbers.h"
#include "platform/prompts.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/scrolling_body.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Looks up a window text by key, falling back to the given default text when the key has no
// translation.
std::string tr60(const std::string& key, const std::string& fallback) {
    return translateText(6, 60, key, fallback);
}

struct KindTitle {
    const char* key;
    const char* title;
};
// One title per kind, indexed by kind minus one. Only kinds 1 to 10 have an entry, and
// showKindPage checks that range before indexing.
constexpr KindTitle kTitles[10] = {
    {"DataSouFuzInfoBox51", "数据源_文本文件(*.txt)"},
    {"DataSouFuzInfoBox76", "数据源_MySQL 数据库"},
    {"DataSouFuzInfoBox60", "数据源_Excel 文件(*.xls)"},
    {"DataSouFuzInfoBox68", "数据源_DBF 数据库(*.dbf)"},
    {"DataSouFuzInfoBox71", "数据源_Access 数据库(*.mdb)"},
    {"DataSouFuzInfoBox74", "数据源_Edb 数据库(*.edb)"},
    {"DataSouFuzInfoBox86", "数据源_DB2 数据库"},
    {"DataSouFuzInfoBox84", "数据源_Oracle 数据库"},
    {"DataSouFuzInfoBox82", "数据源_SQL Server 数据库"},
    {"DataSouFuzInfoBox91", "数据源_自定义数据库"},
};

struct FileFilterText {
    const char* key;
    const char* filter;
};
// Kinds without a filter of their own, the text file among them, fall to the text filter. Each
// filter is a description and a pattern joined by a bar.
FileFilterText filterOf(int kind) {
    switch (kind) {
        case DataSourceKind::Excel:
            return {"DataSouFuzInfoBox98", "Excel文件(*.xls)|*.xls"};
        case DataSourceKind::DBase:
            return {"DataSouFuzInfoBox96", "DBF文件(*.dbf)|*.dbf"};
        case DataSourceKind::Access:
            return {"DataSouFuzInfoBox95", "Access文件(*.mdb)|*.mdb"};
        case DataSourceKind::Edb:
            return {"DataSouFuzInfoBox97", "EDB文件(*.edb)|*.edb"};
        default:
            return {"DataSouFuzInfoBox99", "文本文件(*.txt)|*.txt"};
    }
}

// Rebuilds the widget from the list and makes every row checkable. After clear() no row is
// current, so a stored index outside the new rows leaves nothing selected. Setting check states
// emits itemChanged, which is why callers wrap this in filling_.
void fillList(QListWidget& widget, const CheckedList& list) {
    widget.clear();
    for (const auto& item : list.items) {
        auto* row = new QListWidgetItem(qs(item.text), &widget);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    if (list.current >= 0 && list.current < widget.count()) widget.setCurrentRow(list.current);
}

// Reads the widget back into a CheckedList in row order, copying each row's check state onto the
// item it appends, and keeps the current row, which is -1 when none is selected.
CheckedList listOf(const QListWidget& widget) {
    CheckedList list;
    for (int i = 0; i < widget.count(); ++i) {
        list.append(widget.item(i)->text().toStdString(), 0);
        list.items.back().checked = widget.item(i)->checkState() == Qt::Checked;
    }
    list.current = widget.currentRow();
    return list;
}

// Row text paired with its check state, in row order. The preview columns and the stored field
// list are built from these.
std::vector<std::pair<std::string, bool>> checkedItems(const QListWidget& widget) {
    std::vector<std::pair<std::string, bool>> items;
    for (int i = 0; i < widget.count(); ++i)
        items.emplace_back(widget.item(i)->text().toStdString(), widget.item(i)->checkState() == Qt::Checked);
    return items;
}

}  // namespace

DataSourceWindow::DataSourceWindow(std::string name, std::string labelFolder, int kind,
                                   SourceEditValues values, QWidget* parent)
    : QDialog(parent),
      name_(std::move(name)),
      labelFolder_(std::move(labelFolder)),
      kind_(kind),
      values_(std::move(values)) {
    buildWindow(dataSourceWindowDefinition(), *this);
    // Both lists are fetched once and then used by the handlers without a null check, so the
    // window definition must contain them.
    tables_ = findControl<QListWidget>(*this, "表名列表框");
    fields_ = findControl<QListWidget>(*this, "字段列表框");
    // The preview is a view over a model so that it reads only the rows it shows.
    auto* board = findControl<QWidget>(*this, "父画板");
    // Placed at a fixed position on the board. Its top edge is the boundary used further down to
    // split the scrolling controls from the fixed ones.
    previewView_ = new QTreeView(board);
    previewView_->setObjectName("超级列表框1");
    previewView_->setGeometry(8, 433, 456, 100);
    previewView_->setRootIsDecorated(false);
    previewView_->setUniformRowHeights(true);
    // The model's parent is the view, so Qt deletes the model together with the view.
    preview_ = new PreviewModel(previewView_);
    previewView_->setModel(preview_);
    previewView_->header()->setSectionResizeMode(QHeaderView::Interactive);
    if (auto* tabs = findControl<QTabWidget>(*this, "选择夹1")) {
        // The kind list chooses the page; a tab strip would leave the page
        // too little room for its boxes in the 80 pixels it has.
        tabs->tabBar()->hide();
        // With the tab bar hidden, only the current page is left visible. Later page changes go
        // through setCurrentIndex from the kind list.
        for (int i = 0; i < tabs->count(); ++i) tabs->widget(i)->setVisible(i == tabs->currentIndex());
    }
    if (auto* label = findControl<QLabel>(*this, "数据源属性标签1")) {
        QFont small = label->font();
        small.setPixelSize(11);
        label->setFont(small);
    }
    // On a screen too small for the window the part above the preview
    // scrolls; the preview, the buttons beside it and the status bar stay.
    std::vector<QWidget*> upper;
    // Only board children lying wholly above the preview's top edge are collected, so this must
    // run after the preview has been placed.
    for (QObject* child : board->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && w != previewView_ && w->y() + w->height() <= previewView_->y())
            upper.push_back(w);
    installScrollingBody(*this, upper);
    translateFixedTexts();
    connectHandlers();
    // Opens the starting kind's page. When that kind is the stored one, it reconnects and fills
    // the boxes, lists and preview from the stored values, which is why the handlers are connected
    // first.
    showKindPage();
    // The window fills in what the label's file lacks (the field list of a
    // file saved without one): OK with nothing changed gives these values.
    opened_ = values_;
    // The field list is re-read from the filled window only when it opened on the stored kind
    // within 1 to 10. Otherwise opened_ keeps the stored field names unchanged.
    if (kind_ == values_.kind && kind_ >= 1 && kind_ <= 10) opened_.fieldNames = shownFieldNames();
}

// A text file's fields are the preview's column titles. Other kinds take the checked rows of the
// field list, whether or not the preview has loaded.
std::string DataSourceWindow::shownFieldNames() const {
    return kind_ == DataSourceKind::TextFile ? joinPreviewColumnTitles(preview_->columnTitles())
                                             : joinCheckedItems(checkedItems(*fields_));
}

DataSourceWindow::~DataSourceWindow() {
    if (textPreview_) textPreview_->stopCounting();
    closeAllEdbDatabases();
    connection_.close();
}

// Reads a box by name, whether it is a one-line or a multi-line edit. A name matching neither
// gives an empty string. findControl is given a non-const window, hence the cast.
std::string DataSourceWindow::box(const std::string& name) const {
    auto& self = const_cast<DataSourceWindow&>(*this);
    if (auto* line = findControl<QLineEdit>(self, name)) return line->text().toStdString();
    if (auto* memo = findControl<QPlainTextEdit>(self, name)) return memo->toPlainText().toStdString();
    return {};
}

// Writes to whichever kind of box carries the name. A name that matches no box is ignored.
void DataSourceWindow::setBox(const std::string& name, const std::string& text) {
    if (auto* line = findControl<QLineEdit>(*this, name)) line->setText(qs(text));
    if (auto* memo = findControl<QPlainTextEdit>(*this, name)) memo->setPlainText(qs(text));
}

// Box n of the current kind's page: the page prefix, the box word and n. The same n therefore
// means a different field on each kind; box 2 holds the database name on server kinds and the
// password on kinds 4 to 6.
std::string DataSourceWindow::pageBox(int n) const {
    return box(sourcePagePrefix(kind_) + "编辑框" + std::to_string(n));
}

void DataSourceWindow::setStatusPart(int part, const std::string& text) {
    if (auto* label = findControl<QLabel>(*this, "状态条1.part" + std::to_string(part)))
        label->setText(qs(text));
}

// Gathers the status labels that exist, in part order, and gives each a width computed from their
// texts within 580 pixels. The widths are indexed in step with the labels.
void DataSourceWindow::fitStatusParts() {
    std::vector<std::string> texts;
    std::vector<QLabel*> labels;
    for (int part = 1; part <= 4; ++part)
        if (auto* label = findControl<QLabel>(*this, "状态条1.part" + std::to_string(part))) {
            labels.push_back(label);
            texts.push_back(label->text().toStdString());
        }
    const std::vector<int> widths = statusPartWidths(texts, 580);
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setFixedWidth(widths[i]);
}

void DataSourceWindow::fail(const std::string& key, const std::string& fallback) {
    prompts().messageBox(tr60(key, fallback), MsgStyle::Ok);
}

// Combo item i takes the key numbered 107 + i and keeps its current text as the fallback. Item 0
// uses DataSouFuzInfoBox107, item 9 uses DataSouFuzInfoBox116.
void DataSourceWindow::translateFixedTexts() {
    if (auto* combo = findControl<QComboBox>(*this, "数据源属性组合框1"))
        for (int i = 0; i < combo->count(); ++i)
            combo->setItemText(
                i, qs(tr60("DataSouFuzInfoBox" + std::to_string(107 + i), combo->itemText(i).toStdString())));
    if (auto* label = findControl<QLabel>(*this, "数据源属性标签1"))
        label->setText(
            qs(tr60("DataSouFuzInfoBox100",
                    "    数据源是连接外部数据的桥梁，可以同时连接多个外部数据源，将条形码、图片、文字与"
                    "数据源的数据连接，进行批量打印。") +
               "\r\n" + tr60("DataSouFuzInfoBox101", "    数据源的图标只在设计时可见，并不打印到标签上。")));
    if (auto* label = findControl<QLabel>(*this, "数据源属性标签1")) label->setWordWrap(true);
    setStatusPart(1, tr60("DataSouFuzInfoBox65", "状态:"));
}

void DataSourceWindow::connectHandlers() {
    // Connects a button only if the definition contains one with that name; a missing button is
    // skipped without error.
    auto button = [this](const std::string& name, auto handler) {
        if (auto* b = findControl<QPushButton>(*this, name)) connect(b, &QPushButton::clicked, this, handler);
    };
    if (auto* kinds = findControl<ComboBox>(*this, "数据源属性组合框1"))
        connect(kinds, &ComboBox::chosen, this, [this](int index) { onKindChosen(index); });
    if (auto* layouts = findControl<ComboBox>(*this, "组合框1"))
        connect(layouts, &ComboBox::chosen, this, [this](int) { loadTextFilePreview(); });
    // A name typed into the file box loads on Enter, Tab or leaving the box,
    // once for each name.
    if (auto* file = findControl<EditBox>(*this, sourcePagePrefix(DataSourceKind::TextFile) + "编辑框1")) {
        // The last loaded name is shared by both lambdas. focusGained records the text on entry,
        // so leaving the box unchanged compares equal and loads nothing; after each load the new
        // name is recorded.
        auto loaded = std::make_shared<QString>();
        connect(file, &EditBox::focusGained, this, [file, loaded] { *loaded = file->text(); });
        connect(file, &EditBox::commitRequested, this, [this, file, loaded] {
            if (file->text() == *loaded) return;
            *loaded = file->text();
            loadTextFilePreview();
        });
    }
    button("数据源_文本文件按钮1", [this] { browseSourceFile(DataSourceKind::TextFile); });
    button("数据源_文本文件按钮5", [this] { loadTextFilePreview(); });
    button("数据源_文本文件按钮6", [this] { loadTextFilePreview(); });
    // File kinds 3 to 6 browse with button 1 of their page. Kinds 4 to 6 connect with button 2,
    // while kind 3 connects as soon as a file is chosen. Kinds 2 and 7 to 10 connect with their
    // button 1.
    for (int kind : {3, 4, 5, 6})
        button(sourcePagePrefix(kind) + "按钮1", [this, kind] { browseSourceFile(kind); });
    for (int kind : {4, 5, 6}) button(sourcePagePrefix(kind) + "按钮2", [this] { connectSource(); });
    for (int kind : {2, 7, 8, 9, 10}) button(sourcePagePrefix(kind) + "按钮1", [this] { connectSource(); });
    button("按钮3", [this] { onOk(); });
    button("按钮4", [this] { reject(); });
    button("关闭", [this] { reject(); });
    connectHelpButton(*this, findControl<QPushButton>(*this, "按钮8"));
    button("按钮2", [this] { onRunQuery(); });
    // Mode 1 checks every field, mode 0 clears every field and mode 2 inverts each one. filling_
    // stops the per-item signal from reloading once per row, and a single reload follows the whole
    // change.
    auto setChecks = [this](int mode) {
        filling_ = true;
        for (int i = 0; i < fields_->count(); ++i) {
            QListWidgetItem* item = fields_->item(i);
            const bool on = mode == 1 || (mode == 2 && item->checkState() != Qt::Checked);
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
        filling_ = false;
        // The text page's preview is the file itself, not the checked fields.
        if (kind_ != DataSourceKind::TextFile) reloadPreview();
    };
    button("按钮5", [setChecks] { setChecks(1); });
    button("按钮6", [setChecks] { setChecks(0); });
    button("按钮7", [setChecks] { setChecks(2); });
    // Table and field changes reload the preview only when the user makes them, because
    // programmatic fills set filling_ around the change.
    connect(tables_, &QListWidget::currentRowChanged, this, [this](int) {
        if (!filling_) onTableSelected();
    });
    connect(fields_, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!filling_ && kind_ != DataSourceKind::TextFile) reloadPreview();
    });
    for (const char* name : {"单选框6", "单选框7", "单选框1"})
        if (auto* radio = findControl<QRadioButton>(*this, name))
            connect(radio, &QRadioButton::clicked, this, [this] { updateRecordChoiceControls(); });
    // The range is checked when a box is committed, not on every keystroke, so
    // that "25" can be typed after a first record of 10.
    for (bool first : {true, false})
        if (auto* edit = findControl<EditBox>(*this, first ? "编辑框3" : "编辑框4"))
            connect(edit, &EditBox::commitRequested, this, [this, edit, first] {
                if (edit->takeMark()) onRangeCommitted(first);
            });
}

// The combo row is zero-based, so the kind is index + 1. The lists, the preview and any text count
// of the previous kind are dropped before the new page is shown.
void DataSourceWindow::onKindChosen(int index) {
    tables_->clear();
    fields_->clear();
    preview_->clear();
    if (textPreview_) textPreview_->stopCounting();
    textPreview_.reset();
    kind_ = index + 1;
    // What was shown of the kind before is not true of this one until it
    // connects: no status, no table, no count.
    for (int part = 2; part <= 4; ++part) setStatusPart(part, "");
    fitStatusParts();
    shownCount_ = 0;
    if (auto* label = findControl<QLabel>(*this, "标签4"))
        label->setText(qs(tr60("DataSouFuzInfoBox3", "共: ") + "0" + tr60("DataSouFuzInfoBox4", " 条记录")));
    if (auto* tabs = findControl<QTabWidget>(*this, "选择夹1")) tabs->setCurrentIndex(index);
    showKindPage();
}

void DataSourceWindow::showKindPage() {
    setBox("数据源属性编辑框1", name_);
    if (kind_ >= 1 && kind_ <= 10) {
        setWindowTitle(qs(tr60(kTitles[kind_ - 1].key, kTitles[kind_ - 1].title)));
        // A text page with no preview yet shows only the numbering column until a file is loaded.
        if (kind_ == DataSourceKind::TextFile && preview_->columnTitles().empty())
            preview_->setColumns({translateText(6, 61, "DataSouTxtFileWinCllTitle1", "序号")});
    }
    if (auto* title = findControl<QLabel>(*this, "标签")) title->setText(windowTitle());
    takeHelpFile(*this, sourceKindHelpTopic(kind_));
    if (auto* tabs = findControl<QTabWidget>(*this, "选择夹1")) tabs->setCurrentIndex(kind_ - 1);
    if (auto* kinds = findControl<QComboBox>(*this, "数据源属性组合框1"))
        kinds->setCurrentIndex(kind_ >= 1 && kind_ <= 10 ? kind_ - 1 : -1);
    // The stored source is connected, not the kind chosen in its place.
    const bool connected = values_.connected && kind_ == values_.kind;
    for (const char* name : {"数据源属性格式操作7", "数据源属性标签2"})
        if (auto* w = findControl<QWidget>(*this, name)) w->setVisible(connected);
    for (const char* name : {"数据源属性格式操作6", "数据源属性标签3"})
        if (auto* w = findControl<QWidget>(*this, name)) w->setVisible(!connected);
    // Stored settings load only when the shown kind is the stored kind, so switching back to the
    // stored kind reconnects it.
    if (kind_ >= 1 && kind_ <= 10 && kind_ == values_.kind) showStoredSettings();
    updateRecordChoiceControls();
}

// recordSelection 0, 1 and 2 check the all, range and statement radios. The statement radio is
// touched only on kinds that offer a SQL choice.
void DataSourceWindow::showStoredRecordChoice() {
    if (auto* all = findControl<QRadioButton>(*this, "单选框6"))
        all->setChecked(values_.recordSelection == 0);
    if (auto* range = findControl<QRadioButton>(*this, "单选框7"))
        range->setChecked(values_.recordSelection == 1);
    if (kindHasSqlChoice(kind_))
        if (auto* sql = findControl<QRadioButton>(*this, "单选框1"))
            sql->setChecked(values_.recordSelection == 2);
    setBox("编辑框4", std::to_string(values_.lastRecord));
    setBox("编辑框3", std::to_string(values_.firstRecord));
    setBox("编辑框1", std::to_string(values_.recordStep));
}

void DataSourceWindow::showStoredSettings() {
    const std::string p = sourcePagePrefix(kind_);
    if (kind_ == DataSourceKind::TextFile) {
        setBox(p + "编辑框1", values_.location);
        if (auto* layouts = findControl<QComboBox>(*this, "组合框1"))
            layouts->setCurrentIndex(values_.textLayout);
        // The delimiter goes to box 2 for layout 4 and to box 5 for layout 5, and the other box is
        // emptied. For layout 4, for example, box 5 ends up empty.
        setBox(p + "编辑框2", values_.textLayout == 4 ? values_.delimiter : "");
        setBox(p + "编辑框5", values_.textLayout == 5 ? values_.delimiter : "");
        loadTextFilePreview();
        showStoredRecordChoice();
        return;
    }
    setBox(p + "编辑框1", values_.location);
    if (isServerKind(kind_)) {
        setBox(p + "编辑框2", values_.databaseName);
        setBox(p + "编辑框5", values_.port);
        setBox(p + "编辑框6", values_.userName);
        setBox(p + "编辑框7", values_.password);
    } else if (kind_ >= 4 && kind_ <= 6) {
        setBox(p + "编辑框2", values_.password);
    }
    if (kindHasSqlChoice(kind_)) setBox("编辑框8", values_.recordSelection == 2 ? values_.query : "");
    // Server kinds need a database name in box 2 and the other kinds a path in box 1 before a
    // connection is tried. Without one, the page shows only its boxes.
    const std::string key = isServerKind(kind_) ? pageBox(2) : pageBox(1);
    if (!key.empty()) {
        if (openPageSource(kind_)) {
            listTables(values_.tableIndex);
            listColumns(chosenTable());
            filling_ = true;
            // The freshly listed fields are re-checked from the stored names and written back
            // under filling_, so the list's signals do not reload the preview part-way through.
            CheckedList fields = listOf(*fields_);
            checkChosenFields(fields, values_.fieldNames);
            fillList(*fields_, fields);
            filling_ = false;
            // A statement stored in the label is not the user's own act: it
            // runs only when the user agrees.
            std::string query = values_.query;
            // A stored statement equal to the table's select-all query needs no question, because
            // it is what the window would run anyway.
            if (values_.recordSelection == 2 && !query.empty() && query != queryForTable(chosenTable())) {
                const int answer = prompts().messageBox(
                    tr60("DataSouPubInfoWinInfoBox4", "标签中保存的SQL语句将被执行:") + "\r\n" + query,
                    MsgStyle::YesNo | MsgStyle::IconQuestion);
                if (answer != MsgAnswer::Yes) query = queryForTable(chosenTable());
            }
            if (query.empty()) query = queryForTable(chosenTable());
            // Edb rows come from the file itself and are counted as shown. Other kinds try the
            // server count first and fall back to counting the preview.
            if (kind_ == DataSourceKind::Edb) {
                fillPreviewFromEdb();
                showCounts(preview_->rowCount());
            } else {
                const int known = tableCountFor(query);
                fillPreviewGrid(query);
                showCounts(known >= 0 ? known : previewRecordCount());
            }
        } else {
            fail("DataSouFuzInfoBox67", "数据源连接失败!");
        }
    }
    showStoredRecordChoice();
    fitStatusParts();
}

void DataSourceWindow::loadTextFilePreview() {
    // Layout 4 shows box 2 and button 5, and layout 5 shows box 5, button 6 and label 5. This runs
    // even when the path is empty, so the right boxes appear as soon as a layout is chosen.
    const int layout = findControl<QComboBox>(*this, "组合框1")->currentIndex();
    const std::string p = sourcePagePrefix(DataSourceKind::TextFile);
    for (const char* name : {"按钮5", "编辑框2"})
        if (auto* w = findControl<QWidget>(*this, p + name)) w->setVisible(layout == 4);
    for (const char* name : {"按钮6", "编辑框5", "标签5"})
        if (auto* w = findControl<QWidget>(*this, p + name)) w->setVisible(layout == 5);
    const std::string path = box(p + "编辑框1");
    if (path.empty()) return;
    const std::string delimiter = textLayoutDelimiter(layout, box(p + "编辑框2"), box(p + "编辑框5"));
    const std::string resolved = resolveSourceFile(labelFolder_, path);
    // For a missing file, the count shown is that of whatever preview is still in the grid.
    if (resolved.empty()) {
        prompts().messageBox(path + "\r\n" + tr60("DataSouFuzInfoBox1", " - 文件不存在,请重新加载."),
                             MsgStyle::Ok);
        showCounts(preview_->rowCount());
        return;
    }
    // A count still running on the previous file is stopped before its preview is replaced.
    if (textPreview_) textPreview_->stopCounting();
    std::string why;
    textPreview_ = TextFilePreview::open(resolved, layout, delimiter, PreviewModel::kFetchRows, why);
    if (!textPreview_) {
        // Not a regular file, too large or unreadable: say so plainly.
        prompts().messageBox(
            path + "\r\n" + tr60("DataSouFuzInfoBox5", " - 文件不能作为数据源读入.") + "\r\n" + why,
            MsgStyle::Ok);
        return;
    }
    // Every line is a row, blank lines too, so that the rows are numbered as
    // the records of a print run and "all records" reaches the last line. A
    // row is made only when the grid shows it; past the first page, the
    // records and the widest line are counted aside, and the count shows
    // when it is in.
    showTextRows();
    setStatusPart(2, tr60("DataSouFuzInfoBox66", "数据源已连接"));
    if (textPreview_->counted()) return;
    // The record label stays empty until the background count arrives.
    if (auto* label = findControl<QLabel>(*this, "标签4")) label->clear();
    // The callback holds only a weak pointer and acts only if the preview it counted is still the
    // current one. A count for a file replaced in the meantime is therefore ignored.
    std::weak_ptr<TextFilePreview> counting = textPreview_;
    textPreview_->countInBackground(this, [this, counting] {
        if (counting.lock() == textPreview_) onTextCounted();
    });
}

std::vector<std::string> DataSourceWindow::textColumnTitles() const {
    std::vector<std::string> titles = {translateText(6, 61, "DataSouTxtFileWinCllTitle1", "序号")};
    // The made names keep the word of the names the source holds, which the
    // label's bindings were made with in whichever pack: opening the window
    // and pressing OK renames no field. A new source takes the pack's word.
    std::string word = values_.kind == DataSourceKind::TextFile ? madeFieldWordOf(values_.fieldNames) : "";
    if (word.empty()) word = tr60("DataSouFuzInfoBox2", "字段");
    // With the word W and three fields, the titles are the numbering title, W1, W2 and W3.
    for (std::size_t i = 1; i <= textPreview_->fieldCount(); ++i) titles.push_back(word + std::to_string(i));
    return titles;
}

// The fields of a text file are its columns, every one used.
void DataSourceWindow::listTextFields(const std::vector<std::string>& titles) {
    CheckedList list;
    // Starts at 1 to skip the numbering column. Each field gets its column number and is checked.
    for (std::size_t i = 1; i < titles.size(); ++i)
        list.items.push_back({titles[i], static_cast<int>(i), true});
    filling_ = true;
    fillList(*fields_, list);
    filling_ = false;
}

void DataSourceWindow::showTextRows() {
    preview_->setColumns(textColumnTitles());
    listTextFields(textColumnTitles());
    // The lambda holds its own shared pointer to the preview, so rows made on demand stay readable
    // even after textPreview_ is replaced.
    preview_->showMadeRows(textPreview_->recordCount(),
                           [text = textPreview_](int row) { return text->row(row); });
    // The count is shown here only if it is already known; otherwise onTextCounted shows it later.
    if (textPreview_->counted()) showCounts(textPreview_->recordCount());
}

void DataSourceWindow::onTextCounted() {
    // If the background pass changed the encoding, the rows already made are stale and the whole
    // preview is rebuilt. Otherwise the preview takes the full column list and the counted row
    // total.
    if (textPreview_->encodingChanged()) {
        showTextRows();
        return;
    }
    preview_->addColumns(textColumnTitles());
    listTextFields(textColumnTitles());
    preview_->setMadeRowCount(textPreview_->recordCount());
    showCounts(textPreview_->recordCount());
}

void DataSourceWindow::finishTextCount() {
    // Used by onOk so the stored fields and count cover the whole file. When finishCount reports
    // true, the results are applied as the background callback would apply them.
    if (kind_ == DataSourceKind::TextFile && textPreview_ && textPreview_->finishCount()) onTextCounted();
}

bool DataSourceWindow::openPageSource(int kind) {
    // The previous connection is closed first. Box 1 is the path or location, and box 2 is the
    // database on server kinds and the password on kinds 4 to 6. Servers take user, password and
    // port from boxes 6, 7 and 5. Edb opens through its own database set, not connection_, and the
    // text kind and kinds above 10 give false.
    connection_.close();
    const std::string path = pageBox(1);
    switch (kind) {
        case DataSourceKind::Excel:
            return openExcelSource(connection_, labelFolder_, path);
        case DataSourceKind::DBase:
            return openDbfSource(connection_, labelFolder_, path, pageBox(2));
        case DataSourceKind::Access:
            return openAccessSource(connection_, labelFolder_, path, pageBox(2));
        case DataSourceKind::Edb:
            closeAllEdbDatabases();
            return openEdbSource(labelFolder_, path, pageBox(2));
        case DataSourceKind::Custom:
            return openCustomSource(connection_, path);
        case DataSourceKind::MySql:
            return openMySqlSource(connection_, path, pageBox(2), pageBox(6), pageBox(7), pageBox(5));
        case DataSourceKind::Db2:
            return openDb2Source(connection_, path, pageBox(2), pageBox(6), pageBox(7), pageBox(5));
        case DataSourceKind::Oracle:
            return openOracleSource(connection_, path, pageBox(2), pageBox(6), pageBox(7), pageBox(5));
        case DataSourceKind::SqlServer:
            return openSqlServerSource(connection_, path, pageBox(2), pageBox(6), pageBox(7), pageBox(5));
        default:
            return false;
    }
}

void DataSourceWindow::listTables(int position) {
    CheckedList list;
    const std::string path = pageBox(1);
    switch (kind_) {
        case DataSourceKind::Excel:
            // position selects the table that becomes current; connectSource passes 0, and stored
            // settings pass the stored index.
            listExcelTables(labelFolder_, path, list, position);
            break;
        case DataSourceKind::Access:
            listAccessTables(labelFolder_, path, list, position, pageBox(2));
            break;
        case DataSourceKind::DBase:
        case DataSourceKind::Edb:
            // dBase and Edb show the file itself in place of a table list.
            showFileAsTable(list, path);
            break;
        case DataSourceKind::Custom:
            listCustomTables(list, path, position);
            break;
        default: {
            // Server kinds pass the location, user and port boxes through applyServerDefaults
            // before listing, as listColumns does.
            const ServerValues v = applyServerDefaults(kind_, path, pageBox(6), pageBox(5));
            listServerTables(kind_, list, v.location, pageBox(2), v.userName, pageBox(7), v.port, position);
        }
    }
    filling_ = true;
    fillList(*tables_, list);
    filling_ = false;
}

void DataSourceWindow::listColumns(const std::string& table) {
    CheckedList list;
    const std::string path = pageBox(1);
    switch (kind_) {
        case DataSourceKind::Excel:
            listExcelColumns(labelFolder_, path, table, list);
            break;
        case DataSourceKind::Access:
            listAccessColumns(labelFolder_, path, table, list, pageBox(2));
            break;
        case DataSourceKind::DBase:
            listDbfFields(labelFolder_, path, list);
            break;
        case DataSourceKind::Edb:
            listEdbFields(labelFolder_, path, list);
            break;
        case DataSourceKind::Custom:
            listCustomColumns(list, table, path);
            break;
        default: {
            const ServerValues v = applyServerDefaults(kind_, path, pageBox(6), pageBox(5));
            listServerColumns(kind_, list, table, v.location, pageBox(2), v.userName, pageBox(7), v.port);
        }
    }
    filling_ = true;
    fillList(*fields_, list);
    filling_ = false;
}

void DataSourceWindow::connectSource() {
    const std::string key = isServerKind(kind_) ? pageBox(2) : pageBox(1);
    if (key.empty()) return;
    // Any preview run before belonged to the previous connection, so its key is dropped.
    ranQuery_.clear();
    if (!openPageSource(kind_)) {
        fail("DataSouFuzInfoBox67", "数据源连接失败!");
        return;
    }
    listTables(0);
    listColumns(chosenTable());
    filling_ = true;
    // The first table is current and its first field checked, so the preview has at least one
    // column; fillPreviewGrid queries nothing without one.
    if (fields_->count() > 0) fields_->item(0)->setCheckState(Qt::Checked);
    filling_ = false;
    reloadPreview();
}

void DataSourceWindow::browseSourceFile(int kind) {
    const FileFilterText filter = filterOf(kind);
    FileDialogRequest request;
    request.filter = tr60(filter.key, filter.filter);
    const auto chosen = prompts().openFileDialog(request);
    if (!chosen) return;
    // The chosen path goes to box 1 of that kind's page. Only the text and Excel kinds load at
    // once; the other kinds wait for their connect button.
    setBox(sourcePagePrefix(kind) + "编辑框1", chosen->path);
    if (kind == DataSourceKind::TextFile)
        loadTextFilePreview();
    else if (kind == DataSourceKind::Excel)
        connectSource();
}

std::string DataSourceWindow::chosenTable() const {
    const QListWidgetItem* item = tables_->currentItem();
    return item ? item->text().toStdString() : std::string();
}

std::string DataSourceWindow::queryForTable(const std::string& table) const {
    // A dBase query names the file from box 1, whatever table is listed. Excel passes a flag to
    // selectAllQuery.
    const std::string name = kind_ == DataSourceKind::DBase ? fileNameOfPath(pageBox(1)) : table;
    return selectAllQuery(connection_, name, kind_ == DataSourceKind::Excel);
}

void DataSourceWindow::onTableSelected() {
    if (!tables_->currentItem()) return;
    // Kinds 1, 4 and 6 list no tables to switch between, and kinds above 10 have no page here, so
    // selecting a row does nothing for them.
    if (kind_ == 1 || kind_ == 4 || kind_ == 6 || kind_ > 10) return;
    listColumns(chosenTable());
    filling_ = true;
    if (fields_->count() > 0) fields_->item(0)->setCheckState(Qt::Checked);
    filling_ = false;
    reloadPreview();
}

std::string DataSourceWindow::ranQueryKey(const std::string& query) const {
    std::string key = std::to_string(kind_);
    // Kind, boxes 1, 2, 5, 6 and 7, and the query are joined with the 0x1f separator. A statement
    // therefore counts as already run only under the same source settings; changing the port, for
    // example, changes the key.
    for (int box : {1, 2, 5, 6, 7}) key += '\x1f' + pageBox(box);
    return key + '\x1f' + query;
}

void DataSourceWindow::fillPreviewGrid(const std::string& query) {
    std::vector<std::string> titles;
    for (const auto& [text, checked] : checkedItems(*fields_))
        if (checked) titles.push_back(text);
    preview_->setColumns(std::move(titles));
    // With no field checked there are no columns, and no query is run.
    if (preview_->columnCount() == 0) return;
    auto cursor = connection_.openCursor(query);
    // The key is kept only if the cursor opened, so onOk re-checks a statement that failed here.
    ranQuery_ = cursor ? ranQueryKey(query) : std::string();
    preview_->showCursor(std::move(cursor));
}

void DataSourceWindow::fillPreviewFromEdb() {
    std::vector<std::string> titles;
    for (const auto& [text, checked] : checkedItems(*fields_))
        if (checked) titles.push_back(text);
    preview_->setColumns(titles);
    const std::string resolved = resolveSourceFile(labelFolder_, pageBox(1));
    const EdbTable* table = resolved.empty() ? nullptr : openEdbTable(resolved);
    // On a file that does not resolve or open, the preview keeps its columns with no rows, and
    // every Edb database is closed.
    if (!table) {
        closeAllEdbDatabases();
        return;
    }
    for (const auto& row : table->rows) {
        std::vector<std::string> cells;
        for (const auto& title : titles) {
            std::string value;
            // Each checked title is matched to the table field with the same name. A title not
            // found, or a row shorter than that field's index, gives an empty cell.
            for (std::size_t f = 0; f < table->fieldNames.size(); ++f)
                if (table->fieldNames[f] == title) {
                    value = f < row.size() ? row[f] : std::string();
                    break;
                }
            cells.push_back(std::move(value));
        }
        preview_->appendRow(std::move(cells));
    }
}

int DataSourceWindow::previewRecordCount() {
    // A dBase file is counted by its file name; the other kinds count every row the preview can
    // read.
    if (kind_ == DataSourceKind::DBase) return countTableRecords(connection_, fileNameOfPath(pageBox(1)));
    return preview_->countAllRows();
}

void DataSourceWindow::showCounts(int count) {
    shownCount_ = count;
    if (auto* label = findControl<QLabel>(*this, "标签4"))
        label->setText(qs(tr60("DataSouFuzInfoBox3", "共: ") + std::to_string(count) +
                          tr60("DataSouFuzInfoBox4", " 条记录")));
    // The text page's status bar is left as loadTextFilePreview set it. Other kinds show
    // connected, the table name and the count.
    if (kind_ != DataSourceKind::TextFile) {
        setStatusPart(2, tr60("DataSouFuzInfoBox66", "数据源已连接"));
        setStatusPart(3, tr60("DataSouFuzInfoBox41", "当前表名:") + chosenTable());
        setStatusPart(4, tr60("DataSouFuzInfoBox42", "数据记录:") + std::to_string(count));
        fitStatusParts();
    }
}

void DataSourceWindow::reloadPreview() {
    if (kind_ == DataSourceKind::Edb) {
        fillPreviewFromEdb();
        showCounts(preview_->rowCount());
        return;
    }
    const std::string query = queryForTable(chosenTable());
    const int known = tableCountFor(query);
    fillPreviewGrid(query);
    showCounts(known >= 0 ? known : previewRecordCount());
}

int DataSourceWindow::tableCountFor(const std::string& query) {
    // A whole table is counted by the server before its rows are read, so the
    // preview needs to read only the rows it shows. dBase files count their
    // own way (previewRecordCount).
    if (kind_ == DataSourceKind::DBase || kind_ == DataSourceKind::Excel) return -1;
    const std::string table = chosenTable();
    // Only a query equal to the table's select-all query gets the server count. A result of 0 or
    // less becomes -1, so the caller counts the preview instead.
    if (table.empty() || query != queryForTable(table)) return -1;
    const int count = countTableRecords(connection_, table);
    return count > 0 ? count : -1;
}

void DataSourceWindow::onRunQuery() {
    const std::string query = box("编辑框8");
    std::vector<std::string> titles;
    for (const auto& [text, checked] : checkedItems(*fields_))
        if (checked) titles.push_back(text);
    // The preview columns are the checked fields, set before the statement runs.
    preview_->setColumns(std::move(titles));
    auto cursor = connection_.openCursor(query);
    ranQuery_ = cursor ? ranQueryKey(query) : std::string();
    if (!cursor) {
        // The statement runs as typed, read-only; a refusal or a driver error
        // is told, without the connection text.
        prompts().messageBox(
            tr60("DataSouPubInfoWinInfoBox5", "SQL语句不能执行:") + "\r\n" + connection_.lastError(),
            MsgStyle::Ok);
        showCounts(0);
        return;
    }
    // Every row is counted: one the source cannot give (a value too long,
    // a row past the cap, a fetch error) is told, as a refused statement is.
    auto failure = std::make_shared<std::string>();
    preview_->showCursor(tellingFailure(std::move(cursor), failure));
    // Counting reads every row, so any failure the wrapper catches is in the shared string by the
    // time it is checked.
    const int count = preview_->countAllRows();
    if (!failure->empty())
        prompts().messageBox(tr60("DataSouPubInfoWinInfoBox5", "SQL语句不能执行:") + "\r\n" + *failure,
                             MsgStyle::Ok);
    showCounts(count);
}

void DataSourceWindow::updateRecordChoiceControls() {
    // Both radios are used without a null check, so the definition must contain them. The range
    // boxes are enabled only with the range radio, and the statement box and its run button only
    // with the statement radio.
    const bool range = findControl<QRadioButton>(*this, "单选框7")->isChecked();
    const bool sql = findControl<QRadioButton>(*this, "单选框1")->isChecked();
    for (const char* name : {"编辑框3", "编辑框4"})
        if (auto* w = findControl<QWidget>(*this, name)) w->setEnabled(range);
    for (const char* name : {"编辑框8", "按钮2"})
        if (auto* w = findControl<QWidget>(*this, name)) w->setEnabled(sql);
}

void DataSourceWindow::onRangeCommitted(bool first) {
    const std::string firstText = box("编辑框3");
    const std::string lastText = box("编辑框4");
    // The helper returns a correction only when the committed value needs one. The box just
    // committed takes the corrected text, and the reason is shown.
    const auto fix =
        first ? firstRecordCommitted(firstText, lastText) : lastRecordCommitted(firstText, lastText);
    if (!fix) return;
    setBox(first ? "编辑框3" : "编辑框4", fix->text);
    fail(fix->messageKey, fix->messageDefault);
}

void DataSourceWindow::onOk() {
    // Kinds above 10 cannot be confirmed; the window simply stays open.
    if (kind_ < 1 || kind_ > 10) return;
    const std::string p = sourcePagePrefix(kind_);
    const bool server = isServerKind(kind_);
    const std::string required = server ? pageBox(2) : pageBox(1);
    if (required.empty()) {
        fail("DataSouPubInfoWinInfoBox3", "没有已连接数据源文件,请重新检查!");
        return;
    }
    SourceEditValues v = values_;
    v.kind = kind_;
    v.connected = true;
    v.location = pageBox(1);
    v.databaseName = server ? pageBox(2) : "";
    v.userName = server ? pageBox(6) : "";
    // The password comes from box 7 on server kinds and from box 2 on kinds 4 to 6; other kinds
    // store none.
    v.password = server ? pageBox(7) : (kind_ >= 4 && kind_ <= 6 ? pageBox(2) : "");
    v.port = server ? pageBox(5) : "";
    const std::string table = chosenTable();
    // Non-text kinds store layout -1 and no delimiter.
    v.textLayout = -1;
    v.delimiter.clear();
    int count = 0;
    if (kind_ == DataSourceKind::TextFile) {
        // The text count is completed first, so the record range is checked against the whole
        // file.
        finishTextCount();
        v.tableIndex = 0;
        v.query.clear();
        v.fieldNames = shownFieldNames();
        v.textLayout = findControl<QComboBox>(*this, "组合框1")->currentIndex();
        v.delimiter = textLayoutDelimiter(v.textLayout, box(p + "编辑框2"), box(p + "编辑框5"));
        count = shownCount_;
    } else {
        v.fieldNames = shownFieldNames();
        const bool statement = findControl<QRadioButton>(*this, "单选框1")->isChecked();
        // dBase and Edb have a single table at index 0. dBase stores the select-all query on its
        // file, and Edb stores no query.
        if (kind_ == DataSourceKind::DBase || kind_ == DataSourceKind::Edb) {
            v.tableIndex = 0;
            v.query = kind_ == DataSourceKind::DBase ? queryForTable(table) : "";
        } else {
            v.tableIndex = tables_->currentRow();
            v.query = statement ? box("编辑框8") : queryForTable(table);
        }
        // The count the range is checked against: for Edb the rows shown, for a statement the rows
        // counted from the preview, otherwise the count last shown.
        count = kind_ == DataSourceKind::Edb ? preview_->rowCount()
                : statement                  ? previewRecordCount()
                                             : shownCount_;
    }
    RecordChoice choice = RecordChoice::None;
    if (findControl<QRadioButton>(*this, "单选框6")->isChecked())
        choice = RecordChoice::All;
    else if (findControl<QRadioButton>(*this, "单选框7")->isChecked())
        choice = RecordChoice::Range;
    else if (findControl<QRadioButton>(*this, "单选框1")->isChecked())
        choice = RecordChoice::Statement;
    // The selection, first and last record are derived from the chosen radio, the two range boxes
    // and the count.
    const RecordChoiceValues records =
        recordChoiceValues(kind_, choice, box("编辑框3"), box("编辑框4"), count);
    v.recordSelection = records.recordSelection;
    v.firstRecord = records.firstRecord;
    v.lastRecord = records.lastRecord;
    // The step box is read as a number and truncated to a 32-bit integer.
    v.recordStep = truncToInt32(textToNumber(box("编辑框1")));
    // A source is marked connected only when it really opens with these values.
    SourceConnection check;
    const DataSourceObject candidate = sourceOfEditValues(v);
    bool opened = openDataSource(check, labelFolder_, candidate);
    if (opened && kind_ == DataSourceKind::TextFile)
        opened = textSourceRefusal(resolveSourceFile(labelFolder_, v.location)).empty();
    // A query the preview ran on this source is not run a second time.
    if (opened && kind_ != DataSourceKind::TextFile && kind_ != DataSourceKind::Edb && !v.query.empty() &&
        ranQueryKey(v.query) != ranQuery_)
        opened = check.openCursor(v.query) != nullptr;
    if (!opened) {
        fail("DataSouFuzInfoBox67", "数据源连接失败!");
        return;
    }
    // A source without fields would leave every object bound to it without a
    // value to print.
    if (v.fieldNames.empty()) {
        fail("DataSouPubInfoWinInfoBox6", "没有选择字段,请勾选要使用的字段!");
        return;
    }
    // values_ is replaced only after every check has passed, so a failed OK leaves the stored
    // values as they were and the window open.
    values_ = v;
    result_ = 1;
    accept();
}

int openDataSourceWindow(const std::string& name, const std::string& labelFolder, int kind,
                         SourceEditValues& values, SourceEditValues* opened) {
    // Kinds outside 1 to 12 return 0 without opening a window.
    if (kind < 1 || kind > 12) return 0;
    DataSourceWindow window(name, labelFolder, kind, values);
    // opened receives what the window filled in by itself before the user did anything, so the
    // caller can recognise an OK with nothing changed.
    if (opened) *opened = window.openedValues();
    scheduleModalWindowDriver(window);
    window.exec();
    // Values are copied back only for kinds 1 to 10. They differ from the input only if onOk
    // succeeded.
    if (kind <= 10) values = window.values();
    return window.result();
}

int editCurrentDataSource(int kind) {
    Program& p = program();
    SourceEditValues values = editValuesOf(p.dataSourceDefaults);
    const SourceEditValues stored = values;
    SourceEditValues shown = values;
    const std::string folder = labelFileFolder(p.currentDocument.info.filePath);
    // Edits the program's data-source defaults, resolving relative source paths against the folder
    // of the current label file.
    const int result = openDataSourceWindow(p.dataSourceDefaults.name, folder, kind, values, &shown);
    // OK with nothing changed is no edit: no step, nothing to save, also for
    // what the window filled in of itself.
    if (result != 1 || !values.connected || p.dataSourceDefaults.locked || values == stored ||
        values == shown)
        return result;
    // Reached only after an OK that connected and changed something beyond what the window filled
    // in; locked defaults are never written.
    storeEditValues(values, p.dataSourceDefaults);
    auto& sources = p.currentDocument.dataSources;
    // currentObjectIndex counts from 1, so index 2 writes into sources[1]; an index outside the
    // list touches no source.
    if (p.currentObjectIndex >= 1 && p.currentObjectIndex <= static_cast<int>(sources.size()))
        storeEditValues(values, sources[p.currentObjectIndex - 1]);
    if (!p.dataSourceDefaults.hidden) notifyRedraw();
    // One undo step is pushed for the whole edit, after both the defaults and the source are
    // written.
    pushUndoSnapshot();
    return result;
}

}  // namespace pelvanto
