// The data windows on the offscreen platform, driven through the scripted
// prompts: the data-processing window, the command-line data window, the
// import-table window on an Excel workbook, the formula window with an SQL
// item tested on SQLite through ODBC, and the binding combos.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>

#include "core/program.h"
#include "core/undo_history.h"
#include "data/driver_map.h"
#include "datawindows/command_line_data_window.h"
#include "datawindows/data_binding_combos.h"
#include "datawindows/data_processing_window.h"
#include "datawindows/formula_window.h"
#include "datawindows/import_table_window.h"
#include "platform/prompts.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Fixture for driving the modal data windows: each test sets `drive` to act on the window shown,
// and the installed driver rejects any window still visible afterwards, so a test ends its window
// even when its script does not close it.
class DataWindowsTest : public ::testing::Test {
  protected:
    // resetProgram runs first so each test starts from fresh program state, and the prior driver
    // is kept so TearDown can restore it.
    void SetUp() override {
        resetProgram();
        // The lambda reads `drive` on each call, so a test can reassign it between window
        // openings. An empty `drive` just lets the window be rejected.
        previous = setModalWindowDriver([this](QWidget& window) {
            if (drive) drive(window);
            // The cast takes every driven window to be a QDialog.
            if (window.isVisible()) static_cast<QDialog&>(window).reject();
        });
    }
    // Restores the earlier driver so the fixture's lambda, which captures `this`, is not left
    // installed after the fixture is destroyed.
    void TearDown() override { setModalWindowDriver(previous); }

    // ASSERT_NE inside a void helper returns only from the helper, not from the test; the failure
    // is still recorded, tagged with the control name.
    static void click(QWidget& w, const std::string& name) {
        auto* b = findControl<QPushButton>(w, name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Setting the text through QLineEdit::setText emits textChanged, so a window that reacts to
    // edits sees the change as if typed.
    static void setText(QWidget& w, const std::string& name, const std::string& text) {
        auto* box = findControl<QLineEdit>(w, name);
        ASSERT_NE(box, nullptr) << name;
        box->setText(QString::fromStdString(text));
    }
    // Tries a line edit first, then a plain-text memo. A missing control yields a string naming
    // it, so the mismatch shows in the failing EXPECT instead of a null dereference.
    static std::string text(QWidget& w, const std::string& name) {
        if (auto* box = findControl<QLineEdit>(w, name)) return box->text().toStdString();
        if (auto* memo = findControl<QPlainTextEdit>(w, name)) return memo->toPlainText().toStdString();
        return "<no box " + name + ">";
    }
    // The rows of a list widget from top to bottom, as they are shown.
    static std::vector<std::string> items(QListWidget& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
        return out;
    }

    // Declared before `guard` so it is constructed before the guard takes it and destroyed after
    // the guard releases it; tests read its recorded messages.
    ScriptedPrompts scripted;
    PromptsGuard guard{scripted};
    // Per-test behaviour for the next window; it may be replaced between calls within one test.
    std::function<void(QWidget&)> drive;
    ModalWindowDriver previous;
    // Holds the generated workbook and database files; it is removed together with the fixture.
    QTemporaryDir dir;
};

// Opens the processing window on a stored rule, checks how it is shown, switches the rule kind and
// confirms. Then checks that both closers return the rule unchanged, and that an empty rule opens
// on the first kind.
TEST_F(DataWindowsTest, ProcessingWindowShowsComposesAndCancelKeepsTheRule) {
    drive = [](QWidget& w) {
        auto* combo = findControl<QComboBox>(w, "组合框1");
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(text(w, "编辑框1"), "2");
        EXPECT_TRUE(findControl<QCheckBox>(w, "选择框1")->isChecked());
        EXPECT_TRUE(findControl<QCheckBox>(w, "选择框2")->isChecked());
        EXPECT_TRUE(findControl<QWidget>(w, "编辑框1")->isEnabled());
        EXPECT_TRUE(findControl<QWidget>(w, "编辑框2")->isHidden());
        // Changing the kind re-lays the controls at once: the first check box is disabled, the
        // first edit box hidden and the second shown.
        combo->setCurrentIndex(2);  // the length rule
        EXPECT_FALSE(findControl<QCheckBox>(w, "选择框1")->isEnabled());
        EXPECT_TRUE(findControl<QWidget>(w, "编辑框1")->isHidden());
        setText(w, "编辑框2", "6");
        click(w, "图形按钮1");
    };
    // "1|2|1|1" opens on kind 1 with value 2 and both flags set. After the switch to kind 2 and
    // typing 6, OK gives "2|6", which is also stored in dialogTextArg2.
    EXPECT_EQ(editDataProcessingRule("1|2|1|1"), "2|6");
    EXPECT_EQ(program().dialogTextArg2, "2|6");

    // Both the cancel button and the 关闭 button are tried. Each first moves the combo to kind 3, so
    // the unchanged result shows that the edit was dropped.
    for (const char* closer : {"图形按钮2", "关闭"}) {
        drive = [closer](QWidget& w) {
            findControl<QComboBox>(w, "组合框1")->setCurrentIndex(3);
            click(w, closer);
        };
        // Cancel hands back even a rule the window cannot show.
        EXPECT_EQ(editDataProcessingRuleFromPanel("1|2|1"), "1|2|1") << closer;
    }
    // An empty rule opens on kind 0. OK returns "0", and the panel variant stores it in
    // mainDialogTextArg.
    drive = [](QWidget& w) {
        EXPECT_EQ(findControl<QComboBox>(w, "组合框1")->currentIndex(), 0);
        click(w, "图形按钮1");
    };
    EXPECT_EQ(editDataProcessingRuleFromPanel(""), "0");
    EXPECT_EQ(program().mainDialogTextArg, "0");
}

// Four objects on layers 1 to 4: a barcode and a text that share the key A, with only the text
// flagged; a text B with alias D; and a data source S flagged through reservedFlag1.
LabelDocument flaggedLabel() {
    LabelDocument d;
    d.page.layerCount = 4;
    BarcodeObject a;
    a.name = "A";
    a.layer = 1;
    TextObject twin;
    twin.name = "A";
    twin.layer = 2;
    twin.inputFlag = true;
    TextObject aliased;
    aliased.name = "B";
    aliased.alias = "D";
    aliased.layer = 3;
    DataSourceObject source;
    source.name = "S";
    source.layer = 4;
    source.reservedFlag1 = true;
    d.barcodes = {a};
    d.texts = {twin, aliased};
    d.dataSources = {source};
    return d;
}

// Checks the list order and check marks in the command-line data window, the live summary text,
// the flags written on OK, and that a single undo reverts them.
TEST_F(DataWindowsTest, CommandLineWindowListsByKeyAndOkIsOneUndoStep) {
    program().currentDocument = flaggedLabel();
    // Starts the undo history on this label, so the OK edit is the only step that undoLastEdit can
    // revert.
    restartUndoHistory();
    const LabelDocument before = program().currentDocument;
    drive = [](QWidget& w) {
        auto* list = findControl<QListWidget>(w, "选择列表框1");
        // The object list's order: the top layer first; no data source.
        EXPECT_EQ(items(*list), (std::vector<std::string>{"B(D)", "A", "A"}));
        EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);  // either twin flagged checks both
        EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        const std::string prefix = "设置为当前命令行数据参数的对象可以为当前设计标签的全部对象:";
        // The summary joins the checked rows in list order with '|' after a fixed prefix.
        EXPECT_EQ(text(w, "编辑框1"), prefix + "A|A");
        list->item(0)->setCheckState(Qt::Checked);
        list->item(1)->setCheckState(Qt::Unchecked);
        // The summary follows each check change at once: checking B(D) and unchecking the first A
        // gives "B(D)|A".
        EXPECT_EQ(text(w, "编辑框1"), prefix + "B(D)|A");
        click(w, "图形按钮1");
    };
    cmdCommandLineData();
    const LabelDocument& d = program().currentDocument;
    EXPECT_TRUE(d.barcodes[0].inputFlag);  // one item still checked: both objects keyed A
    EXPECT_TRUE(d.texts[0].inputFlag);
    EXPECT_TRUE(d.texts[1].inputFlag);
    // Data sources are not listed, so the source's flag is kept as it was.
    EXPECT_TRUE(d.dataSources[0].reservedFlag1);
    EXPECT_TRUE(program().documentModified);
    // A single undo returns both texts and barcodes to the copy taken before the window opened.
    undoLastEdit();
    EXPECT_EQ(program().currentDocument.texts, before.texts);
    EXPECT_EQ(program().currentDocument.barcodes, before.barcodes);
}

// Both closers discard a changed check: the flags stay and the document is not marked modified. OK
// with flags that already match the list is not counted as a change either.
TEST_F(DataWindowsTest, CommandLineWindowCancelOrNoChangeLeavesTheLabel) {
    program().currentDocument = flaggedLabel();
    restartUndoHistory();
    for (const char* closer : {"图形按钮2", "关闭"}) {
        drive = [closer](QWidget& w) {
            findControl<QListWidget>(w, "选择列表框1")->item(0)->setCheckState(Qt::Checked);
            click(w, closer);
        };
        cmdCommandLineData();
        EXPECT_FALSE(program().currentDocument.texts[1].inputFlag) << closer;
        EXPECT_TRUE(program().currentDocument.texts[0].inputFlag) << closer;
        EXPECT_FALSE(program().documentModified) << closer;
    }
    // OK on what the flags already say changes nothing.
    program().currentDocument.barcodes[0].inputFlag = true;
    // The barcode was flagged directly above, so both A objects now agree. OK therefore writes
    // nothing and documentModified stays false.
    drive = [](QWidget& w) { click(w, "图形按钮1"); };
    cmdCommandLineData();
    EXPECT_FALSE(program().documentModified);
    resetProgram();  // a label without objects: an empty list and the prefix alone
    drive = [](QWidget& w) {
        EXPECT_EQ(findControl<QListWidget>(w, "选择列表框1")->count(), 0);
        EXPECT_EQ(text(w, "编辑框1"), "设置为当前命令行数据参数的对象可以为当前设计标签的全部对象:");
        click(w, "图形按钮1");
    };
    cmdCommandLineData();
    EXPECT_FALSE(program().documentModified);
}

// Runs Perl's Spreadsheet::WriteExcel to make an .xls with three sheets, the first one named in
// Chinese. "use utf8" makes the script read that name as characters. The path is passed as the
// script's first argument.
bool writeWorkbook(const std::string& path) {
    const QString script = QStringLiteral(
        "use utf8; use Spreadsheet::WriteExcel; my $w = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
        "for my $n ('产品', 'Second', 'Third') { my $s = $w->add_worksheet($n); $s->write(0,0,'Code'); }"
        "$w->close();");
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), script, QString::fromStdString(path)});
    // False if perl cannot start, runs longer than 30 seconds or exits nonzero; the caller then
    // skips the test.
    return perl.waitForFinished(30000) && perl.exitCode() == 0;
}

// For each way the import window can close (OK, 关闭, a double-click, close()), the answer is the
// sheet selected at that moment.
TEST_F(DataWindowsTest, ImportWindowAnswersWithTheCurrentTableHoweverItCloses) {
    const std::string book = dir.filePath("book.xls").toStdString();
    if (!writeWorkbook(book)) GTEST_SKIP() << "Perl's Spreadsheet::WriteExcel is not installed";
    Program& p = program();
    p.importFilePath = book;
    p.importKind = DataSourceKind::Excel;
    drive = [](QWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "导入Excel设置：");
        auto* list = findControl<QListWidget>(w, "表名列表框");
        // Sheets are listed with a trailing '$', and the first row starts checked.
        EXPECT_EQ(items(*list), (std::vector<std::string>{"产品$", "Second$", "Third$"}));
        EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
        click(w, "按钮1");
    };
    EXPECT_EQ(openImportTableWindow(), "产品$");

    // Selecting row 1 and leaving through 关闭 still answers with that sheet.
    drive = [](QWidget& w) {
        findControl<QListWidget>(w, "表名列表框")->setCurrentRow(1);
        click(w, "关闭");
    };
    EXPECT_EQ(openImportTableWindow(), "Second$");

    drive = [](QWidget& w) {
        auto* list = findControl<QListWidget>(w, "表名列表框");
        const QRect third = list->visualItemRect(list->item(2));
        // The double-click lands at the centre of the third row's rectangle, which selects that
        // sheet. The answer is that sheet however the window then closes.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
    };
    EXPECT_EQ(openImportTableWindow(), "Third$");
    drive = [](QWidget& w) {
        findControl<QListWidget>(w, "表名列表框")->setCurrentRow(1);
        w.close();
    };
    EXPECT_EQ(openImportTableWindow(), "Second$");

    p.importKind = DataSourceKind::DBase;  // no listing for other kinds
    drive = [](QWidget& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "导入Access设置：");
        EXPECT_EQ(findControl<QListWidget>(w, "表名列表框")->count(), 0);
        click(w, "关闭");
    };
    EXPECT_EQ(openImportTableWindow(), "");
    p.importKind = DataSourceKind::Excel;
    // A workbook path that does not exist lists no sheets: OK answers "" and no message is shown.
    p.importFilePath = dir.filePath("missing.xls").toStdString();
    drive = [](QWidget& w) { click(w, "按钮1"); };
    EXPECT_EQ(openImportTableWindow(), "");
    EXPECT_TRUE(scripted.messages().empty());
}

// Looks for an exact name match among the ODBC drivers registered on the system.
bool hasDriver(const char* name) {
    const auto d = registeredOdbcDrivers();
    return std::find(d.begin(), d.end(), name) != d.end();
}

// Builds a formula from a field, a constant and an SQL item. The SQL item is added only after its
// connection and query pass a live test through the SQLite ODBC driver.
TEST_F(DataWindowsTest, FormulaWindowBuildsFromFieldsConstantsAndATestedSqlItem) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite ODBC driver is not registered";
    const std::string db = dir.filePath("prices.db").toStdString();
    sqlite3* handle = nullptr;
    // Creates a table holding one row, so that the SELECT used below returns a row.
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    sqlite3_exec(handle, "CREATE TABLE price(v TEXT); INSERT INTO price VALUES('9');", nullptr, nullptr,
                 nullptr);
    sqlite3_close(handle);
    const std::string connection = "Driver=SQLite3;Database=" + db + ";";

    Program& p = program();
    DataSourceObject source;
    source.name = "数据源1";
    source.fieldNames = "Name,Code";
    // The source's fields are Name and Code. The default formula already uses Code, so only Name
    // is offered in the available list.
    p.currentDocument.dataSources = {source};
    TextObject t;
    t.formula = "old";
    p.currentDocument.texts = {t};
    // Index 1 points at the document's one text, whose formula OK also replaces, as checked after
    // the window closes.
    p.currentObjectIndex = 1;
    p.textDefaults.formula = "Code|1@+";

    // The answers are taken in the order the window asks: one operator for the field, one for the
    // constant and two for the SQL item. A nullopt answer stands for a cancelled prompt.
    scripted
        .answerInput("+")            // the field's operator
        .answerInput(std::nullopt)   // the constant's: cancelled, no operator
        .answerInput("*")            // the SQL item's operator
        .answerInput(std::nullopt);  // and its row operator
    drive = [&](QWidget& w) {
        auto* available = findControl<QListWidget>(w, "公式编辑列表框1");
        EXPECT_EQ(items(*available), (std::vector<std::string>{"Name"}));
        EXPECT_EQ(text(w, "公式编辑编辑框1"), "Code|1@+");
        available->setCurrentRow(0);
        click(w, "公式编辑图形按钮4");
        auto* constant = findControl<EditBox>(w, "公式编辑编辑框2");
        QTest::keyClicks(constant, "a|b");  // the bar cannot be typed
        EXPECT_EQ(constant->text().toStdString(), "ab");
        // Adds the typed constant to the formula and clears the box.
        click(w, "公式编辑图形按钮8");
        EXPECT_EQ(constant->text().toStdString(), "");

        // An empty box, a connection that does not open and a query that
        // gives no rows are each told, and add nothing.
        click(w, "公式编辑图形按钮10");
        setText(w, "公式编辑编辑框3",
                "Driver=SQLite3;Database=" + dir.filePath("none/x.db").toStdString() + ";");
        setText(w, "公式编辑编辑框4", "SELECT v FROM price");
        click(w, "公式编辑图形按钮10");
        setText(w, "公式编辑编辑框3", connection);
        setText(w, "公式编辑编辑框4", "DELETE FROM price");
        click(w, "公式编辑图形按钮10");
        setText(w, "公式编辑编辑框4", "SELECT v FROM price");
        // Of the four attempts, only this one, with a working connection and a query that returns
        // rows, adds an item. The three earlier ones each record one message, checked after the
        // window closes.
        click(w, "公式编辑图形按钮10");
        EXPECT_EQ(text(w, "公式编辑编辑框3"), "");
        EXPECT_EQ(text(w, "公式编辑编辑框1"),
                  "Code|1@+||+||Name|1@++||+||ab@+||+||" + connection + "||S+D||SELECT v FROM price@+*#+");
        auto* selected = findControl<QListWidget>(w, "公式编辑列表框2");
        // In the selected list the SQL item is shown under the name SQLDATABASE rather than its
        // connection text.
        EXPECT_EQ(selected->item(3)->text().toStdString(), "SQLDATABASE|1@+*#+");
        selected->setCurrentRow(3);
        // Selecting the SQL item loads its query back into the query box.
        EXPECT_EQ(text(w, "公式编辑编辑框4"), "SELECT v FROM price");
        click(w, "公式编辑图形按钮1");
    };
    openFormulaWindow(ObjectType::Text);
    const std::string expected =
        "Code|1@+||+||Name|1@++||+||ab@+||+||" + connection + "||S+D||SELECT v FROM price@+*#+";
    // OK writes the same formula to the text defaults and to the current text, and resets
    // formulaTargetType to 0.
    EXPECT_EQ(p.textDefaults.formula, expected);
    EXPECT_EQ(p.currentDocument.texts[0].formula, expected);
    EXPECT_EQ(p.formulaTargetType, 0);
    const std::vector<std::string> messages = scripted.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("连接文本！"), std::string::npos);
    EXPECT_NE(messages[1].find("连接文本测试连接失败"), std::string::npos);
    EXPECT_NE(messages[2].find("查询文本测试连接失败"), std::string::npos);
}

// Cancel through button 2 discards the typed formula. When the barcode defaults are locked, the
// window is not opened at all.
TEST_F(DataWindowsTest, FormulaWindowCancelAndALockedRecordChangeNothing) {
    Program& p = program();
    p.barcodeDefaults.formula = "x@+";
    bool opened = false;
    drive = [&](QWidget& w) {
        opened = true;
        setText(w, "公式编辑编辑框1", "typed");
        click(w, "公式编辑图形按钮2");
    };
    openFormulaWindow(ObjectType::Barcode);
    EXPECT_TRUE(opened);
    EXPECT_EQ(p.barcodeDefaults.formula, "x@+");
    EXPECT_EQ(p.formulaTargetType, 0);

    p.barcodeDefaults.locked = true;
    opened = false;
    openFormulaWindow(ObjectType::Barcode);
    // The driver never ran, so no window was shown for the locked record.
    EXPECT_FALSE(opened);
}

// A text source saved without its field list (as the program's writer
// saves one), its file named relatively beside the label: the combos list
// the fields its lines hold and find the stored binding among them, in any
// pack's made name.
TEST_F(DataWindowsTest, BindingCombosListTheFieldsOfATextFileBesideTheLabel) {
    // Its own folder, so that the label and the parts file sit side by side.
    QTemporaryDir folder;
    // Two comma-separated values per line give two fields.
    std::ofstream(folder.path().toStdString() + "/parts.txt") << "PART-4001,a\nPART-4002,b\n";
    std::ofstream(folder.path().toStdString() + "/text-source.kvx") << "label";
    Program& p = program();
    p.currentDocument.info.filePath = folder.path().toStdString() + "/text-source.kvx";
    DataSourceObject s;
    s.name = "数据源1";
    s.kind = 1;
    // The file name is relative and is resolved beside the label's file path set above.
    s.server = "parts.txt";
    s.delimiterOption = 3;  // comma
    p.currentDocument.dataSources = {s};
    QComboBox sources, fields;
    // The stored binding "Field2" selects row 1, even though the listed names are the made ones,
    // starting with "字段1".
    fillDataSourceCombos(sources, 1, fields, 0, "Field2");
    ASSERT_EQ(fields.count(), 2);
    EXPECT_EQ(fields.itemText(0).toStdString(), "字段1");
    EXPECT_EQ(fields.currentIndex(), 1);
    // The whole line as the one field.
    p.currentDocument.dataSources[0].delimiterOption = 0;
    fillDataSourceCombos(sources, 1, fields, 0, "字段1");
    EXPECT_EQ(fields.count(), 1);
    EXPECT_EQ(fields.currentIndex(), 0);
    // No such file beside the label: nothing to list.
    p.currentDocument.info.filePath = "/nowhere/text-source.kvx";
    fillDataSourceCombos(sources, 1, fields, 0);
    EXPECT_EQ(fields.count(), 0);
}

// The source combo has one more row than there are sources, and the source index is taken as its
// row. Empty names in the field list are left out, and the field index counts only the names that
// remain.
TEST_F(DataWindowsTest, BindingCombosSelectTheStoredBinding) {
    Program& p = program();
    DataSourceObject a, b;
    a.name = "数据源1";
    a.fieldNames = "x";
    b.name = "数据源2";
    b.alias = "产品";
    b.fieldNames = "a,,b";
    p.currentDocument.dataSources = {a, b};
    QComboBox sources, fields;
    fillDataSourceCombos(sources, 2, fields, 1);
    EXPECT_EQ(sources.count(), 3);
    EXPECT_EQ(sources.currentText().toStdString(), "@数据源2(产品)");
    EXPECT_EQ(fields.count(), 2);
    // "a,,b" lists as a and b, so field index 1 selects b.
    EXPECT_EQ(fields.currentText().toStdString(), "b");

    fillDataSourceCombos(sources, 0, fields, 0);
    EXPECT_EQ(sources.currentIndex(), 0);
    EXPECT_EQ(fields.count(), 0);
    // An out-of-range source index 5, or field index 7 below, leaves that combo with no selection.
    fillDataSourceCombos(sources, 5, fields, 0);
    EXPECT_EQ(sources.currentIndex(), -1);
    fillDataSourceCombos(sources, 2, fields, 7);
    EXPECT_EQ(fields.currentIndex(), -1);

    // Lists source 1's single field x with nothing selected. Index 0 lists no fields.
    fillFieldNameCombo(1, fields);
    EXPECT_EQ(fields.count(), 1);
    EXPECT_EQ(fields.currentIndex(), -1);
    fillFieldNameCombo(0, fields);
    EXPECT_EQ(fields.count(), 0);
}

}  // namespace
}  // namespace pelvanto
