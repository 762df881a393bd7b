/*
 * Builds and runs the modal window that edits the formula of the barcode, paragraph or text kind
 * named by program().formulaTargetType. The constructor reads that kind's default formula through
 * withTargetFormula and hands it to a FormulaEditor. Each list or constant button changes the
 * editor, then showLists copies the editor's lists, SQL items and rebuilt formula text back into
 * the controls and program().formulaSqlItems. An SQL item joins the editor only after its
 * connection and query have opened on connection_. accept writes the formula box to the default
 * record and the current object unless locked; accept and reject both reset formulaTargetType to
 * 0, so openFormulaWindow must set it before the window is built.
 */
#include "datawindows/formula_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/object_types.h"
#include "core/program.h"
#include "core/translation.h"
#include "data/source_opening.h"
#include "datawindows/window_help.h"
#include "platform/prompts.h"
#include "windows/control_rows.h"
#include "windows/edit_box.h"

namespace pelvanto {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
// Looks texts up under module 7, window 724, the same pair the window definition carries, so
// prompts and controls share one translation table.
std::string tr724(const std::string& key, const std::string& fallback) {
    return translateText(7, 724, key, fallback);
}

using K = ControlKind;

// The formula text of the target's default record, and whether it is locked.
template <class F>
void withTargetFormula(int32_t typeCode, F&& f) {
    Program& p = program();
    // Calls f with the default record's formula, its locked flag and a pointer to the current
    // object's formula. currentObjectIndex is 1-based, so with two texts an index of 3 (or 0)
    // gives a null pointer and only the default can be written.
    auto apply = [&](auto& defaults, auto& list) {
        auto* current = p.currentObjectIndex >= 1 && p.currentObjectIndex <= static_cast<int>(list.size())
                            ? &list[p.currentObjectIndex - 1]
                            : nullptr;
        f(defaults.formula, defaults.locked, current ? &current->formula : nullptr);
    };
    LabelDocument& d = p.currentDocument;
    // A type code matching none of the three kinds never calls f, so callers keep their initial
    // values: an empty formula here and locked = true in openFormulaWindow.
    if (typeCode == ObjectType::Barcode) apply(p.barcodeDefaults, d.barcodes);
    if (typeCode == ObjectType::Paragraph) apply(p.paragraphDefaults, d.paragraphs);
    if (typeCode == ObjectType::Text) apply(p.textDefaults, d.texts);
}

std::string targetFormula() {
    std::string formula;
    withTargetFormula(program().formulaTargetType,
                      [&](const std::string& text, bool, const std::string*) { formula = text; });
    return formula;
}

}  // namespace

const WindowDefinition& formulaWindowDefinition() {
    // The definition is built once, on the first call. The control names are the keys every
    // findControl in this file uses, so renaming a row silently disconnects its handler.
    static const WindowDefinition definition = [] {
        WindowDefinition w;
        w.name = "FormulaDataWindow";
        w.captionKey = "LabTriGonSiEdiWinTitle1";
        w.caption = "公式型可变数据";
        w.module = 7;
        w.window = 724;
        w.width = 552;
        w.height = 410;
        w.frameless = true;
        const std::string b = "父画板";
        w.controls = {
            controlRow(K::Shape, "外形框1", "", 0, 0, 552, 410),
            controlRow(K::Label, "标签", "", 4, 1, 528, 15, "LabTriGonSiEdiWinTitle1", "公式型可变数据", 0, 0,
                       true, {{"drag", "1"}}),
            controlRow(K::PictureButton, "关闭", "", 534, 1, 15, 15, "", "×"),
            controlRow(K::Board, b, "", 1, 17, 550, 392),
            controlRow(K::PictureBox, "公式编辑图片框1", b, 0, 0, 0, 0, "", "", 0, 0, false),
            controlRow(K::Label, "公式编辑标签1", b, 10, 6, 200, 18, "LabTriGonSiEdiWinLabelTitle1",
                       "可用变量列表："),
            controlRow(K::ListBox, "公式编辑列表框1", b, 10, 26, 200, 150),
            controlRow(K::PictureButton, "公式编辑图形按钮4", b, 220, 40, 40, 24, "", ">"),
            controlRow(K::PictureButton, "公式编辑图形按钮6", b, 220, 70, 40, 24, "", ">>"),
            controlRow(K::PictureButton, "公式编辑图形按钮5", b, 220, 110, 40, 24, "", "<"),
            controlRow(K::PictureButton, "公式编辑图形按钮7", b, 220, 140, 40, 24, "", "<<"),
            controlRow(K::Label, "公式编辑标签2", b, 270, 6, 270, 18, "LabTriGonSiEdiWinLabelTitle2",
                       "已选变量/常量列表："),
            controlRow(K::ListBox, "公式编辑列表框2", b, 270, 26, 270, 150),
            controlRow(K::Label, "公式编辑标签3", b, 10, 188, 70, 20, "LabTriGonSiEdiWinLabelTitle3",
                       "连接常量："),
            controlRow(K::Edit, "公式编辑编辑框2", b, 82, 186, 248, 22),
            controlRow(K::PictureButton, "公式编辑图形按钮8", b, 340, 186, 96, 22, "LabTriGonSiEdiBuTit1",
                       "增加常量"),
            controlRow(K::PictureButton, "公式编辑图形按钮9", b, 444, 186, 96, 22, "LabTriGonSiEdiBuTit2",
                       "删除常量"),
            controlRow(K::GroupBox, "公式编辑分组框2", b, 10, 214, 530, 82, "LabTriGonSiEdiWinFnzboTitle1",
                       "SQL公式数据(ODBC/ADO连接文本+数据记录文本)"),
            controlRow(K::Edit, "公式编辑编辑框3", "公式编辑分组框2", 10, 22, 404, 22),
            controlRow(K::Edit, "公式编辑编辑框4", "公式编辑分组框2", 10, 50, 404, 22),
            controlRow(K::PictureButton, "公式编辑图形按钮10", "公式编辑分组框2", 424, 22, 96, 22,
                       "LabTriGonSiEdiBuTit3", "加入"),
            controlRow(K::PictureButton, "公式编辑图形按钮11", "公式编辑分组框2", 424, 50, 96, 22,
                       "LabTriGonSiEdiBuTit4", "删除SQLD"),
            controlRow(K::GroupBox, "公式编辑分组框8", b, 10, 302, 530, 52, "LabTriGonSiEdiWinFnzboTitle2",
                       "公式编辑"),
            controlRow(K::Edit, "公式编辑编辑框1", "公式编辑分组框8", 10, 20, 510, 24),
            controlRow(K::PictureButton, "公式编辑图形按钮1", b, 270, 362, 80, 24, "LabTriPubTriInfo72",
                       "确定(O)", 7, 70),
            controlRow(K::PictureButton, "公式编辑图形按钮2", b, 360, 362, 80, 24, "LabTriPubTriInfo73",
                       "取消(C)", 7, 70),
            controlRow(K::PictureButton, "公式编辑图形按钮3", b, 450, 362, 80, 24, "LabTriPubTriInfo74",
                       "帮助(H)", 7, 70),
            controlRow(K::Board, "按钮绘制画板", "", 0, 0, 8, 8, "", "", 0, 0, false,
                       {{"backColour", "16777215"}}),
        };
        return w;
    }();
    return definition;
}

std::string askFormulaOperator(int which) {
    // Any `which` other than 0 gives the row marker "#+". With which 0 and "*" typed, the result
    // is "@+*"; a cancelled or empty answer leaves "@+" alone, meaning the entries are joined
    // without an operator.
    const std::string marker = which == 0 ? "@+" : "#+";
    const std::string prompt =
        tr724("LabTriGonSiEdiWinInpuBoxt1", "请输入当前变量与下一变量的运算符号（+-*/），") + "\r\n" +
        tr724("LabTriGonSiEdiWinInpuBoxt2", "如果输入空文本则变量与变量相连（默认为空）。");
    const auto answer = prompts().inputBox(kProductTitle, prompt);
    return marker + (answer ? *answer : std::string());
}

FormulaDataWindow::FormulaDataWindow(QWidget* parent) : QDialog(parent) {
    buildWindow(formulaWindowDefinition(), *this);
    available_ = findControl<QListWidget>(*this, "公式编辑列表框1");
    selected_ = findControl<QListWidget>(*this, "公式编辑列表框2");
    // Cleared before the editor is built; showLists refills it from the editor's SQL items at the
    // end of the constructor.
    program().formulaSqlItems.clear();
    const std::string formula = targetFormula();
    editor_ = std::make_unique<FormulaEditor>(program().currentDocument, formula);
    showLists();
    // What the record holds is shown as it stands until the lists change.
    setBox("公式编辑编辑框1", formula);
    // '|' separates name and source in field entries, so typed constants cannot contain it.
    if (auto* constant = findControl<EditBox>(*this, "公式编辑编辑框2"))
        constant->characterFilter = [](char32_t c) { return c != U'|'; };
    connectHandlers();
    takeHelpFile(*this, 1);
}

// Closes the test connection that addSqlItem opens.
FormulaDataWindow::~FormulaDataWindow() { connection_.close(); }

std::string FormulaDataWindow::box(const char* name) const {
    auto* line = const_cast<FormulaDataWindow*>(this)->findChild<QLineEdit*>(name);
    return line ? line->text().toStdString() : std::string();
}

void FormulaDataWindow::setBox(const char* name, const std::string& text) {
    if (auto* line = findControl<QLineEdit>(*this, name)) line->setText(qs(text));
}

// Gives -1 when there is no list or no current row, and the remove handlers pass that -1 straight
// to the editor.
int FormulaDataWindow::selectedRow() const { return selected_ ? selected_->currentRow() : -1; }

void FormulaDataWindow::connectHandlers() {
    // Each button wired through this helper runs showLists after its handler, even when the
    // handler returned early. The lists and formula box therefore show the editor's state after
    // every click.
    auto button = [this](const char* name, auto handler) {
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, [this, handler] {
                handler();
                showLists();
            });
    };
    button("公式编辑图形按钮4", [this] {
        // Does nothing, and asks no operator, when no available field is current.
        if (available_->currentRow() >= 0) editor_->addField(available_->currentRow(), askFormulaOperator(0));
    });
    button("公式编辑图形按钮6", [this] {
        std::vector<std::string> ops;
        // Asks one operator per available field, in list order, before anything is added, so
        // addAllFields receives exactly one answer per field.
        for (std::size_t i = 0; i < editor_->available().size(); ++i) ops.push_back(askFormulaOperator(0));
        editor_->addAllFields(ops);
    });
    button("公式编辑图形按钮5", [this] { editor_->removeField(selectedRow()); });
    button("公式编辑图形按钮7", [this] { editor_->removeAllFields(); });
    button("公式编辑图形按钮8", [this] {
        const std::string value = box("公式编辑编辑框2");
        // An empty constant adds nothing and asks no operator. The box is cleared only after a
        // successful add.
        if (value.empty()) return;
        editor_->addConstant(value, askFormulaOperator(0));
        setBox("公式编辑编辑框2", "");
    });
    button("公式编辑图形按钮9", [this] { editor_->removeConstant(selectedRow()); });
    button("公式编辑图形按钮10", [this] { addSqlItem(); });
    button("公式编辑图形按钮11", [this] { editor_->removeSqlItem(selectedRow()); });
    // OK, cancel and close are connected directly rather than through the helper, so they skip
    // showLists.
    if (auto* ok = findControl<QPushButton>(*this, "公式编辑图形按钮1"))
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    for (const char* name : {"公式编辑图形按钮2", "关闭"})
        if (auto* b = findControl<QPushButton>(*this, name))
            connect(b, &QPushButton::clicked, this, [this] { reject(); });
    connectHelpButton(*this, findControl<QPushButton>(*this, "公式编辑图形按钮3"));
    // Selecting a row fills the edit boxes. showLists blocks the list's signals while refilling,
    // so a refill does not trigger this.
    connect(selected_, &QListWidget::currentRowChanged, this, [this](int) { showSelectedEntry(); });
}

void FormulaDataWindow::showLists() {
    auto fill = [](QListWidget& list, const std::vector<FormulaEntry>& entries) {
        const QSignalBlocker quiet(&list);
        list.clear();
        for (const FormulaEntry& e : entries) list.addItem(qs(e.text));
    };
    fill(*available_, editor_->available());
    fill(*selected_, editor_->selected());
    // Keeps the program-wide SQL list equal to the editor's after every change.
    program().formulaSqlItems = editor_->sqlItems();
    // Replaces the record's own text with the rebuilt formula. Any hand edit in the formula box is
    // lost at the next click.
    setBox("公式编辑编辑框1", editor_->formulaText());
}

void FormulaDataWindow::showSelectedEntry() {
    const int row = selectedRow();
    if (row < 0) return;
    const FormulaEditor::Shown shown = editor_->shownEntry(row);
    // SQL entries go to the two SQL boxes; constants and fields share the constant box.
    if (formulaEntryKind(editor_->selected()[row]) == FormulaEntryKind::Sql) {
        setBox("公式编辑编辑框3", shown.connection);
        setBox("公式编辑编辑框4", shown.query);
    } else {
        setBox("公式编辑编辑框2", shown.constant);
    }
}

void FormulaDataWindow::addSqlItem() {
    const std::string connectionText = box("公式编辑编辑框3");
    const std::string query = box("公式编辑编辑框4");
    const int style = MsgStyle::Ok | MsgStyle::IconError;
    // The checks run in order: connection text, query text, opening the connection, opening the
    // query. Each failure shows an error and returns before any operator is asked or the editor is
    // changed.
    if (connectionText.empty()) {
        prompts().messageBox(
            tr724("LabTriGonSiEdiWinPubInfo1", "请在左边第一个输入框中输入数据库的ODBC/ADO连接文本！"),
            style);
        return;
    }
    if (query.empty()) {
        prompts().messageBox(
            tr724("LabTriGonSiEdiWinPubInfo2", "请在左边第二个输入框中输入数据库的ODBC/ADO查询文本！"),
            style);
        return;
    }
    const std::string check = tr724("LabTriGonSiEdiWinPubInfo4", "请检测连接文本是否正确或者网络是否正常！");
    if (!openCustomSource(connection_, connectionText)) {
        prompts().messageBox(
            tr724("LabTriGonSiEdiWinPubInfo3", "当前数据库的ODBC/ADO连接文本测试连接失败！") + "\r\n" + check,
            style);
        return;
    }
    // Formula items run as label SQL when printed, so the test runs the
    // query under the same guard.
    if (!connection_.openCursor(query)) {
        prompts().messageBox(
            tr724("LabTriGonSiEdiWinPubInfo5", "当前数据库的ODBC/ADO查询文本测试连接失败！") + "\r\n" + check,
            style);
        return;
    }
    // Two prompts follow: the entry operator ("@+…") first, then the row operator ("#+…").
    const std::string op = askFormulaOperator(0);
    const std::string rowOp = askFormulaOperator(1);
    editor_->addSqlItem(connectionText, query, op, rowOp);
    setBox("公式编辑编辑框3", "");
    setBox("公式编辑编辑框4", "");
}

// Saves the formula box's text as it stands, including hand edits, not editor_->formulaText().
void FormulaDataWindow::accept() {
    Program& p = program();
    const std::string formula = box("公式编辑编辑框1");
    withTargetFormula(p.formulaTargetType, [&](std::string& defaults, bool locked, std::string* current) {
        // When locked, nothing is written, but the window still closes and the target is reset.
        if (locked) return;
        defaults = formula;
        if (current) *current = formula;
    });
    p.formulaTargetType = 0;
    QDialog::accept();
}

void FormulaDataWindow::reject() {
    program().formulaTargetType = 0;
    QDialog::reject();
}

// Returns without building a window when the kind is locked or the type code is unknown. The
// target type is set before construction because the constructor reads the formula through it.
void openFormulaWindow(int32_t typeCode) {
    bool locked = true;
    withTargetFormula(typeCode, [&](const std::string&, bool l, const std::string*) { locked = l; });
    if (locked) return;
    program().formulaTargetType = typeCode;
    FormulaDataWindow window;
    scheduleModalWindowDriver(window);
    window.exec();
}

}  // namespace pelvanto
