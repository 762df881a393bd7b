/*
 * Drives BatchDataWindow through its named controls, buttons and context menu, then checks the
 * grid and recipe it holds. ScriptedPrompts answers file dialogs and input boxes in the order
 * queued and records the messages shown. The separator routine is pointed at a fixture string so
 * text exports use a chosen separator, and setModalWindowDriver stands in for the user in the
 * import-table window. The last test calls batchCheckCharacter and batchInformationText without a
 * window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <optional>
#include <sstream>

#include "barcode/input_rules.h"
#include "core/program.h"
#include "datawindows/batch/batch_data_window.h"
#include "datawindows/batch/batch_window_rules.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Position of EAN-13 in the data-type list: 12 past kBatchFirstSymbology, the same 12 passed to
// describeSymbologyCharset below.
constexpr int kEan13Position = 12 + kBatchFirstSymbology;

std::vector<std::string> column(const BatchGrid& grid, int c) {
    std::vector<std::string> out;
    // Unlike the grid's cell(), this walks rows from index 0.
    for (const BatchRow& row : grid.rows) out.push_back(row.cells[c]);
    return out;
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BatchWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgram();
        // The routine it replaces is kept so TearDown can put it back for later tests.
        previousSeparator = setBatchSeparatorRoutine([this] { return separator; });
    }
    void TearDown() override { setBatchSeparatorRoutine(previousSeparator); }

    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    void click(BatchDataWindow& w, const char* button) {
        auto* b = findControl<QPushButton>(w, button);
        // An ASSERT in a helper only returns from the helper, so a missing button records a
        // failure and the test goes on.
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void set(BatchDataWindow& w, const char* box, const char* text) {
        findControl<QLineEdit>(w, box)->setText(QString::fromUtf8(text));
    }
    // A decimal series of `quantity` values from `start` in the single field column.
    void generate(BatchDataWindow& w, const char* start, const char* quantity) {
        // Choosing data type 0 also empties the start box, so the start is typed after it.
        w.onBatchDataTypeChanged(0);
        set(w, "编辑框1", start);
        set(w, "编辑框3", quantity);
        click(w, "生成");
    }

    QTemporaryDir dir;
    ScriptedPrompts prompts;
    // Declared after prompts, so the guard is destroyed first, while prompts still exists.
    PromptsGuard guard{prompts};
    // What the installed separator routine returns; tests set it before a text export.
    std::string separator;
    BatchSeparatorRoutine previousSeparator;
};

TEST_F(BatchWindowTest, OpensEmptyOnTheFirstSymbologyWithTheDefinitionsSettings) {
    BatchDataWindow w;
    EXPECT_EQ(w.size(), QSize(784, 567));
    EXPECT_EQ(w.windowTitle(), QString("标签批量数据"));
    EXPECT_EQ(w.grid().headers, (std::vector<std::string>{"启用", "数量", "字段1"}));
    EXPECT_EQ(w.grid().rowCount(), 0);
    auto* list = findControl<ComboBox>(w, "组合框1");
    ASSERT_EQ(list->count(), kBatchDataTypeCount);
    // The list covers every data type and opens on the first symbology rather than on decimal.
    EXPECT_EQ(list->currentIndex(), kBatchFirstSymbology);
    EXPECT_EQ(list->itemText(0), QString("10进制(0～9)"));
    const BatchRecipe r = w.recipe();
    EXPECT_EQ(r.quantity, "10");
    EXPECT_EQ(r.step, "1");
    EXPECT_EQ(r.copies, "0");
    EXPECT_EQ(r.mode, kBatchIncrease);
    EXPECT_FALSE(r.randomOrder);
    EXPECT_FALSE(r.equalLength);
    const QString info = findControl<QPlainTextEdit>(w, "批量编制编辑框1")->toPlainText();
    // The information box starts with the first symbology's character-set text and also holds the
    // operating steps.
    EXPECT_TRUE(info.startsWith(QString::fromStdString(describeSymbologyCharset(0)))) << info.toStdString();
    EXPECT_TRUE(info.contains("操作步骤:"));
    ASSERT_NE(findControl<QTableView>(w, "标签批编列表框1"), nullptr);
}

TEST_F(BatchWindowTest, DataTypeChoiceSetsTheStartBoxRules) {
    struct Case {
        int position;
        int limit;
        bool checkEnabled;
        bool checkChecked;
        bool stepsOnly;
    };
    // Decimal and base 36 leave the start box free and show only the steps; the long-start type
    // caps the start at 22 with the check box checked but disabled; EAN-13 caps it at 12 and lets
    // the box be changed.
    const Case cases[] = {
        {0, 0, false, false, true},  // decimal: free box, no check character
        {3, 0, false, false, true},  // base 36
        {kBatchLongStartPosition, 22, false, true, false},
        {kEan13Position, 12, true, true, false},
    };
    BatchDataWindow w;
    auto* check = findControl<QCheckBox>(w, "选择框1");
    auto* memo = findControl<QPlainTextEdit>(w, "批量编制编辑框1");
    auto* start = findControl<EditBox>(w, "编辑框1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        set(w, "编辑框1", "1");
        set(w, "编辑框2", "7");
        // Both values typed just before must be cleared by the change.
        w.onBatchDataTypeChanged(c.position);
        EXPECT_EQ(w.recipe().start, "");
        EXPECT_EQ(findControl<QLineEdit>(w, "编辑框2")->text(), QString());
        EXPECT_EQ(start->lengthLimit(), c.limit);
        EXPECT_EQ(check->isEnabled(), c.checkEnabled);
        EXPECT_EQ(check->isChecked(), c.checkChecked);
        const std::string steps = batchStepsText();
        std::string shown = memo->toPlainText().toStdString();
        // CRs are removed from the steps text before comparing, since the shown text has none.
        EXPECT_EQ(shown == QString::fromStdString(steps).remove('\r').toStdString(), c.stepsOnly);
    }
}

TEST_F(BatchWindowTest, TypedStartTextShowsTheCheckDigitOnceComplete) {
    BatchDataWindow w;
    w.onBatchDataTypeChanged(kEan13Position);
    auto* check = findControl<QCheckBox>(w, "选择框1");
    if (!check->isChecked()) QTest::mouseClick(check, Qt::LeftButton);
    ASSERT_TRUE(check->isChecked());
    auto* start = findControl<EditBox>(w, "编辑框1");
    auto* shown = findControl<QLineEdit>(w, "编辑框2");
    start->setFocus();
    // Eleven digits are one short of the 12-digit limit, so no check digit is shown yet.
    QTest::keyClicks(start, "69012345678");
    EXPECT_EQ(shown->text(), QString());
    // The twelfth digit completes the start and the check digit appears.
    QTest::keyClicks(start, "9");
    EXPECT_EQ(shown->text(), QString("2"));  // 6901234567892
    QTest::keyClick(start, Qt::Key_Backspace);
    // Deleting a digit leaves the last shown check digit in place.
    EXPECT_EQ(shown->text(), QString("2"));
    // Letters do not pass the EAN-13 key filter.
    QTest::keyClicks(start, "A");
    EXPECT_EQ(start->text(), QString("69012345678"));
}

TEST_F(BatchWindowTest, ColumnAndRowCommandsActOnTheCurrentCell) {
    BatchDataWindow w;
    // Arguments are row, then column; column 1 holds quantities, so adding a column there is
    // refused.
    w.setCurrentCell(0, 1);
    click(w, "添加列");
    EXPECT_EQ(w.grid().columnCount(), 3);
    w.setCurrentCell(0, 2);
    click(w, "删除列");
    EXPECT_EQ(w.grid().columnCount(), 3);
    click(w, "添加列");
    w.setCurrentCell(0, 2);
    click(w, "添加列");
    EXPECT_EQ(w.grid().headers, (std::vector<std::string>{"启用", "数量", "字段1", "字段3", "字段2"}));
    w.setCurrentCell(0, 3);
    click(w, "删除列");
    EXPECT_EQ(w.grid().headers, (std::vector<std::string>{"启用", "数量", "字段1", "字段2"}));

    click(w, "添加行");
    click(w, "添加行");
    EXPECT_EQ(w.grid().rowCount(), 2);
    // The table view's model follows the grid after each command.
    EXPECT_EQ(findControl<QTableView>(w, "标签批编列表框1")->model()->rowCount(), 2);
    w.setCurrentCell(1, 2);
    click(w, "删除行");
    EXPECT_EQ(w.grid().rowCount(), 1);
    // 清空 goes back to the single field column with no rows.
    click(w, "清空");
    EXPECT_EQ(w.grid().headers, (std::vector<std::string>{"启用", "数量", "字段1"}));
    EXPECT_EQ(w.grid().rowCount(), 0);
}

TEST_F(BatchWindowTest, GenerateFillsTheGridAndTheMenuChangesTheFlags) {
    BatchDataWindow w;
    click(w, "生成");
    // Generating with an empty start shows a prompt and builds nothing.
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{"请输入起始字符！"}));
    EXPECT_EQ(w.grid().rowCount(), 0);

    // Inverting a grid without rows does nothing.
    auto* menu = findControl<QMenu>(w, "右键菜单");
    ASSERT_NE(menu, nullptr);
    // The context menu holds select all, invert and select none, in that order.
    ASSERT_EQ(menu->actions().size(), 3);
    menu->actions()[1]->trigger();
    EXPECT_EQ(w.grid().rowCount(), 0);

    set(w, "编辑框5", "1");
    // Copies set to 1 just above make each value appear twice.
    generate(w, "1", "3");
    EXPECT_EQ(column(w.grid(), 2), (std::vector<std::string>{"1", "1", "2", "2", "3", "3"}));
    EXPECT_EQ(column(w.grid(), 1), std::vector<std::string>(6, "1"));
    auto* model = findControl<QTableView>(w, "标签批编列表框1")->model();
    EXPECT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->index(5, 2).data().toString(), QString("3"));
    // Column 0 of the model shows each row's enabled flag as a check state.
    EXPECT_EQ(model->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);

    w.setCurrentCell(2, 2);
    // Unchecking in the model writes through to the grid row.
    ASSERT_TRUE(model->setData(model->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(w.grid().rows[1].enabled);
    menu->actions()[1]->trigger();  // invert
    EXPECT_TRUE(w.grid().rows[1].enabled);
    EXPECT_FALSE(w.grid().rows[0].enabled);
    menu->actions()[0]->trigger();  // all
    EXPECT_TRUE(w.grid().rows[0].enabled);
    menu->actions()[2]->trigger();  // none
    for (const BatchRow& row : w.grid().rows) EXPECT_FALSE(row.enabled);

    // A quantity that is no number generates nothing.
    generate(w, "1", "abc");
    EXPECT_EQ(w.grid().rowCount(), 0);
}

TEST_F(BatchWindowTest, EscapeStopsALongGenerationAndKeepsTheGrid) {
    BatchDataWindow w;
    generate(w, "5", "2");
    ASSERT_EQ(w.grid().rowCount(), 2);
    bool busySeen = false;
    // A zero-delay timer runs from the event loop during generation, so seeing busy() true shows
    // events are handled while it runs; Escape then stops it.
    QTimer::singleShot(0, &w, [&] {
        busySeen = w.busy();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    generate(w, "1", "1000000");
    EXPECT_TRUE(busySeen);
    // The stopped run leaves the two earlier rows, generation can be started again, and the
    // dialog's result stays 0.
    EXPECT_EQ(column(w.grid(), 2), (std::vector<std::string>{"5", "6"}));
    EXPECT_FALSE(w.busy());
    EXPECT_TRUE(findControl<QPushButton>(w, "生成")->isEnabled());
    EXPECT_EQ(w.result(), 0);
}

TEST_F(BatchWindowTest, SaveAndOpenRegenerateTheTableFromItsRecipe) {
    const std::string file = path("recipe.vdb");
    {
        BatchDataWindow w;
        set(w, "编辑框6", "P");
        generate(w, "98", "3");
        // Queues the answer for the next file dialog.
        prompts.answerFile(file);
        click(w, "保存");
        EXPECT_EQ(prompts.messages().back(), "保存编制数据文件成功！");
        // The save dialog offers vdb as the default extension.
        EXPECT_EQ(prompts.shown().front().file.defaultExtension, "vdb");
    }
    BatchDataWindow w;
    prompts.answerFile(file);
    click(w, "打开");
    // Open rebuilds the rows from the saved recipe: P98, P99, P100, unpadded because equal length
    // is off.
    EXPECT_EQ(column(w.grid(), 2), (std::vector<std::string>{"P98", "P99", "P100"}));
    EXPECT_EQ(w.recipe().dataType, 0);
    EXPECT_EQ(w.recipe().prefix, "P");

    // A file that is not a recipe leaves the window as it was.
    std::ofstream(path("bad.vdb")) << "not a recipe";
    prompts.answerFile(path("bad.vdb"));
    click(w, "打开");
    // The open failure line is followed, after CRLF, by the reader's refusal with the path filled
    // in.
    EXPECT_EQ(prompts.messages().back(), "打开编制数据文件失败！\r\n编制数据文件 " + path("bad.vdb") +
                                             " 已损坏或不完整，或者不是编制数据文件。");
    EXPECT_EQ(w.grid().rowCount(), 3);
    EXPECT_EQ(w.recipe().prefix, "P");
}

TEST_F(BatchWindowTest, TheFileNamedAtOpeningIsLoaded) {
    const std::string file = path("start.vdb");
    {
        BatchDataWindow w;
        generate(w, "7", "2");
        prompts.answerFile(file);
        click(w, "保存");
    }
    struct Case {
        std::string arg;
        int rows;
        std::vector<std::string> messages;
    };
    std::ofstream(path("bad.vdb")) << "x";
    const Case cases[] = {
        {file, 2, {}},
        {path("missing.vdb"), 0, {}},
        {path("bad.vdb"),
         0,
         {"打开编制数据文件失败！\r\n编制数据文件 " + path("bad.vdb") +
          " 已损坏或不完整，或者不是编制数据文件。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arg);
        prompts.clear();
        // The window opens the file named here as it is built: a missing file opens silently with
        // no rows, a bad one shows the refusal.
        program().batchFileArg = c.arg;
        BatchDataWindow w;
        EXPECT_EQ(w.grid().rowCount(), c.rows);
        EXPECT_EQ(prompts.messages(), c.messages);
    }
}

TEST_F(BatchWindowTest, TextAndWorkbookExportsImportBack) {
    BatchDataWindow w;
    click(w, "导出");
    // With no rows there is only the message and no file dialog.
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{"没有数据要导出！"}));
    EXPECT_TRUE(prompts.shown().size() == 1);  // no file dialog

    // A second field column goes after column 2 and is then filled, with prefix 标签, by generating
    // at column 3.
    w.setCurrentCell(0, 2);
    click(w, "添加列");
    generate(w, "1", "3");
    w.setCurrentCell(1, 3);
    set(w, "编辑框6", "标签");
    generate(w, "1", "3");
    const std::vector<std::vector<std::string>> expected = {{"1", "标签1"}, {"2", "标签2"}, {"3", "标签3"}};

    separator = ",";
    prompts.clear();
    prompts.answerFile(path("out.txt"));
    click(w, "导出");
    EXPECT_EQ(prompts.messages(), (std::vector<std::string>{"写出数据库文件成功！"}));
    EXPECT_EQ(readAll(path("out.txt")), utf8ToGb18030("1,标签1\r\n2,标签2\r\n3,标签3"));

    // Workbook and database exports also ask for a sheet or table name.
    prompts.answerFile(path("out.xls")).answerInput("Sheet1");
    click(w, "导出");
    EXPECT_EQ(prompts.messages().back(), "写出数据库文件成功！");
    prompts.answerFile(path("out.mdb")).answerInput("Table1");
    click(w, "导出");
    EXPECT_EQ(prompts.messages().back(), "写出数据库文件成功！");

    // The workbook and the database name their table in the import-table
    // window, which offers the one table and is confirmed.
    std::vector<std::string> offered;
    // Records the names listed in the import-table window and confirms with 按钮1; the previous
    // driver is restored after the loop.
    const auto previous = setModalWindowDriver([&](QWidget& window) {
        auto* list = findControl<QListWidget>(window, "表名列表框");
        for (int i = 0; list && i < list->count(); ++i)
            offered.push_back(list->item(i)->text().toStdString());
        QTest::mouseClick(findControl<QPushButton>(window, "按钮1"), Qt::LeftButton);
    });
    // Text import opens no table window; the sheet name is listed with a trailing $.
    const std::vector<std::vector<std::string>> tables = {{}, {"Sheet1$"}, {"Table1"}};
    int t = 0;
    for (const char* name : {"out.txt", "out.xls", "out.mdb"}) {
        SCOPED_TRACE(name);
        BatchDataWindow other;
        prompts.clear();
        offered.clear();
        prompts.answerFile(path(name)).answerInput("");  // the Access password
        click(other, "导入");
        EXPECT_EQ(offered, tables[t++]);
        EXPECT_TRUE(prompts.messages().empty());
        ASSERT_EQ(other.grid().rowCount(), 3);
        // Every import builds a fresh grid with Chinese-numbered field headers.
        EXPECT_EQ(other.grid().headers, (std::vector<std::string>{"启用", "数量", "字段一", "字段二"}));
        for (int r = 1; r <= 3; ++r) {
            EXPECT_EQ(other.grid().cell(r, 2), expected[r - 1][0]);
            EXPECT_EQ(other.grid().cell(r, 3), expected[r - 1][1]);
        }
    }
    setModalWindowDriver(previous);
}

// Builds a three-sheet workbook with Perl's Spreadsheet::WriteExcel: each sheet starts with a Code
// row, Second has four data rows and the others two. Returns false if perl or the module is
// missing or fails.
bool writeThreeSheets(const std::string& file) {
    const QString script = QStringLiteral(
        "use utf8; use Spreadsheet::WriteExcel; my $w = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
        "for my $n ('产品', 'Second', 'Third') { my $s = $w->add_worksheet($n); $s->write(0,0,'Code');"
        "for my $r (1 .. ($n eq 'Second' ? 4 : 2)) { $s->write($r,0,\"$n-$r\"); } }"
        "$w->close();");
    QProcess perl;
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), script, QString::fromStdString(file)});
    return perl.waitForFinished(30000) && perl.exitCode() == 0;
}

TEST_F(BatchWindowTest, AWorkbookOfSeveralSheetsImportsTheOneChosenInTheTableWindow) {
    const std::string book = path("three.xls");
    if (!writeThreeSheets(book)) GTEST_SKIP() << "Perl's Spreadsheet::WriteExcel is not installed";
    int opened = 0;
    std::string title;
    std::vector<std::string> offered;
    const auto previous = setModalWindowDriver([&](QWidget& window) {
        ++opened;
        title = window.windowTitle().toStdString();
        auto* list = findControl<QListWidget>(window, "表名列表框");
        for (int i = 0; i < list->count(); ++i) offered.push_back(list->item(i)->text().toStdString());
        // Picks the second sheet whenever there is more than one.
        if (list->count() >= 2) list->setCurrentRow(1);
        QTest::mouseClick(findControl<QPushButton>(window, "按钮1"), Qt::LeftButton);
    });
    BatchDataWindow w;
    prompts.answerFile(book);
    click(w, "导入");
    setModalWindowDriver(previous);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(title, "导入Excel设置：");
    EXPECT_EQ(offered, (std::vector<std::string>{"产品$", "Second$", "Third$"}));
    EXPECT_TRUE(prompts.messages().empty());
    for (const auto& s : prompts.shown()) EXPECT_NE(s.kind, ScriptedPrompts::Kind::Input);  // no typed name
    // Only the chosen sheet is imported, and its Code row does not become data.
    EXPECT_EQ(column(w.grid(), 2),
              (std::vector<std::string>{"Second-1", "Second-2", "Second-3", "Second-4"}));

    // Closed without a table: nothing is imported, the grid stays.
    const auto none = setModalWindowDriver([](QWidget& window) {
        // Closing the window with no table selected imports nothing and keeps the four rows.
        findControl<QListWidget>(window, "表名列表框")->setCurrentRow(-1);
        window.close();
    });
    prompts.answerFile(book);
    click(w, "导入");
    setModalWindowDriver(none);
    EXPECT_EQ(w.grid().rowCount(), 4);
}

TEST_F(BatchWindowTest, FailedExchangesSayWhyAndKeepTheGrid) {
    BatchDataWindow w;
    generate(w, "1", "2");
    std::ofstream(path("fake.mdb")) << "not an access database";
    std::ofstream(path("fake.xls")) << "not a workbook";
    struct Case {
        const char* button;
        std::string file;
        std::optional<std::string> input;
        std::string message;
        bool fileAfter;
    };
    // An empty sheet or table name stops an export without a file; an unwritable path fails;
    // importing a missing text file names it; files that are not an Access database or workbook
    // fail to connect and stay on disk.
    const Case cases[] = {
        {"导出", path("out.mdb"), std::string(), "无数据表，不能写出数据！", false},
        {"导出", path("empty.xls"), std::string(), "无数据表，不能写出数据！", false},
        {"导出", path("dir/no/out.txt"), std::nullopt, "不能写出数据库文件！", false},
        {"导入", path("missing.txt"), std::nullopt, path("missing.txt") + "\r\n - 文件不存在,请重新加载.",
         false},
        {"导入", path("fake.mdb"), std::string(), "数据源连接失败!", true},
        {"导入", path("fake.xls"), std::nullopt, "数据源连接失败!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        prompts.clear();
        prompts.answerFile(c.file);
        if (c.input) prompts.answerInput(*c.input);
        click(w, c.button);
        EXPECT_EQ(prompts.messages(), (std::vector<std::string>{c.message}));
        EXPECT_EQ(QFile::exists(QString::fromStdString(c.file)), c.fileAfter);
        // No case changes the grid.
        EXPECT_EQ(column(w.grid(), 2), (std::vector<std::string>{"1", "2"}));
    }
}

TEST(BatchWindowRules, CheckCharacterIsShownOnlyForACompleteEnabledStart) {
    struct Case {
        int position;
        std::string start;
        bool enabled;
        int limit;
        std::optional<std::string> shown;
    };
    // The check digit is given only for an enabled, complete 12-digit start; with a limit of 0 the
    // full number still gets it.
    const Case cases[] = {
        {kEan13Position, "690123456789", true, 12, "2"},
        {kEan13Position, "69012345678", true, 12, std::nullopt},
        {kEan13Position, "690123456789", false, 12, std::nullopt},
        {kEan13Position, "", true, 12, std::nullopt},
        {kEan13Position, "690123456789", true, 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(batchCheckCharacter(c.position, c.start, c.enabled, c.limit), c.shown);
    }
    // Decimal shows only the steps; EAN-13 puts its character-set text and CRLF before them.
    EXPECT_EQ(batchInformationText(0), batchStepsText());
    EXPECT_EQ(batchInformationText(kEan13Position), describeSymbologyCharset(12) + "\r\n" + batchStepsText());
}

}  // namespace
}  // namespace pelvanto
