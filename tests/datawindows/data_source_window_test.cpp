/*
 * Drives the modal data-source window through its real controls for text, SQLite-over-ODBC, dBase,
 * Excel, EDB and MariaDB sources, and checks what it previews, which prompts it raises and what it
 * writes back into SourceEditValues. SetUp swaps the modal-window driver, so opening the window
 * hands the live window to a test-supplied body and then rejects it if the body left it open.
 * run() installs that body and opens the window on a fresh or given SourceEditValues. Prompts go
 * to a ScriptedPrompts, so a test can read the messages shown and script file or yes/no answers
 * beforehand. Tests that need an outside driver, tool or server skip when it is absent, and a last
 * test renders every registered data-window screen.
 */
#include "datawindows/data_source_window.h"

#include <gtest/gtest.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <functional>

#include "core/program.h"
#include "core/records.h"
#include "data/driver_map.h"
#include "data/edb_file.h"
#include "datawindows/data_source_screens.h"
#include "datawindows/preview_model.h"
#include "platform/codepage.h"
#include "platform/prompts.h"
#include "windows/combo_box.h"
#include "windows/edit_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// Matches the exact driver name among the registered ODBC drivers, so tests can skip rather than
// fail on machines without that driver.
bool hasDriver(const char* name) {
    const auto d = registeredOdbcDrivers();
    return std::find(d.begin(), d.end(), name) != d.end();
}

// An unset variable and an empty one both give null, so callers need only a single pointer test.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

class DataSourceWindowTest : public ::testing::Test {
  protected:
    // resetProgram() gives each test fresh program state, which matters for tests that edit the
    // current document and count undo steps.
    void SetUp() override {
        resetProgram();
        dir.setAutoRemove(true);
        // The returned driver is kept in `previous` so TearDown can put it back. The lambda runs
        // whenever a modal window opens and reads `drive` at that moment, so a test may set the
        // body after SetUp.
        previous = setModalWindowDriver([this](QWidget& window) {
            auto* w = dynamic_cast<DataSourceWindow*>(&window);
            ASSERT_NE(w, nullptr);
            if (drive) drive(*w);
            // Only a still-visible window is rejected, so a window the body already accepted with
            // 按钮3 keeps result 1. One left open, such as after a refused OK, ends with result 0.
            if (w->isVisible()) w->reject();
        });
    }
    void TearDown() override { setModalWindowDriver(previous); }

    // Binary mode writes the bytes unchanged, so GB18030 text and CRLF endings reach the file as
    // given. The file lives in the auto-removed temporary folder, and its full path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = dir.path().toStdString() + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Tries a line edit first, then a plain-text edit. A missing control is a non-fatal failure,
    // so the rest of the test still runs.
    static void setText(QWidget& w, const std::string& name, const std::string& text) {
        if (auto* line = findControl<QLineEdit>(w, name))
            line->setText(QString::fromStdString(text));
        else if (auto* memo = findControl<QPlainTextEdit>(w, name))
            memo->setPlainText(QString::fromStdString(text));
        else
            ADD_FAILURE() << "no box " << name;
    }
    static void click(QWidget& w, const std::string& name) {
        auto* b = findControl<QPushButton>(w, name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Kinds are 1-based and combo indices 0-based, so kind 10 selects index 9. chosen is then
    // emitted with that same index.
    static void chooseKind(QWidget& w, int kind) {
        auto* kinds = findControl<ComboBox>(w, "数据源属性组合框1");
        kinds->setCurrentIndex(kind - 1);
        emit kinds->chosen(kind - 1);
    }
    // The text file at `path` in the preview, split by `layout`.
    static void showTextFile(QWidget& w, const std::string& path, int layout) {
        // The layout is a 0-based combo index. Tests pass 3 for comma-split files and read it back
        // as textLayout 3 after OK.
        setText(w, "数据源_文本文件编辑框1", path);
        auto* layouts = findControl<ComboBox>(w, "组合框1");
        layouts->setCurrentIndex(layout);
        emit layouts->chosen(layout);
    }
    // Reads the record-count label 标签4, whose text has the form "共: N 条记录".
    static std::string countText(QWidget& w) { return findControl<QLabel>(w, "标签4")->text().toStdString(); }
    // Opens the window on a new object of `kind` and runs `body` inside it.
    int run(int kind, std::function<void(DataSourceWindow&)> body, SourceEditValues* values = nullptr) {
        // With no caller values, a local object is used and discarded, so only tests that pass
        // their own values can check what OK stored.
        SourceEditValues fresh;
        SourceEditValues& v = values ? *values : fresh;
        drive = std::move(body);
        // Opens on the name "数据源1" with an empty folder and returns the window's result: 1 after
        // OK, 0 after the driver's reject.
        return openDataSourceWindow("数据源1", "", kind, v);
    }

    // Auto-removed at the end of each test, along with every file write() put in it.
    QTemporaryDir dir;
    ScriptedPrompts prompts;
    PromptsGuard guard{prompts};
    ModalWindowDriver previous;
    // Set by run() or directly by a test, and read by the SetUp driver each time a window opens.
    std::function<void(DataSourceWindow&)> drive;
};

TEST_F(DataSourceWindowTest, NewObjectOpensOnTheTextPageNotConnected) {
    // A new kind-1 object opens on the 单选框6 record choice with 编辑框3 at "1", shows 数据源属性标签3 and
    // hides 数据源属性标签2, has an empty preview and masks the MySQL password box.
    run(1, [](DataSourceWindow& w) {
        EXPECT_EQ(findControl<QLineEdit>(w, "数据源属性编辑框1")->text().toStdString(), "数据源1");
        EXPECT_TRUE(findControl<QRadioButton>(w, "单选框6")->isChecked());
        EXPECT_EQ(findControl<QLineEdit>(w, "编辑框3")->text().toStdString(), "1");
        EXPECT_FALSE(findControl<QWidget>(w, "数据源属性标签3")->isHidden());
        EXPECT_TRUE(findControl<QWidget>(w, "数据源属性标签2")->isHidden());
        EXPECT_EQ(w.preview().rowCount(), 0);
        EXPECT_TRUE(findControl<QLineEdit>(w, "数据源_MySQL编辑框7")->echoMode() == QLineEdit::Password);
    });
}

// A text source of a label, its file named relatively beside the label and
// saved without its field list: the window lists its fields. Switched to a
// custom database with no connection text, the window shows nothing of the
// text source: not connected, no status, no count.
TEST_F(DataSourceWindowTest, StoredTextSourceListsItsFieldsAndAnotherKindShowsNoneOfItsState) {
    write("parts.txt", "PART-4001\nPART-4002\nPART-4003\n");
    SourceEditValues v;
    v.kind = 1;
    v.connected = true;
    v.location = "parts.txt";
    v.firstRecord = 1;
    v.lastRecord = 3;
    // The body is set directly instead of through run() so the window can open with the temporary
    // folder as its folder, which lets the relative "parts.txt" resolve.
    drive = [&](DataSourceWindow& w) {
        auto* fields = findControl<QListWidget>(w, "字段列表框");
        ASSERT_EQ(fields->count(), 1);
        EXPECT_EQ(fields->item(0)->text().toStdString(), "字段1");
        EXPECT_EQ(fields->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(countText(w), "共: 3 条记录");
        EXPECT_FALSE(findControl<QWidget>(w, "数据源属性标签2")->isHidden());
        // Kind 10 is the custom-database page. It has no connection text, so the 文本 source's list,
        // count and status are all cleared.
        chooseKind(w, 10);
        EXPECT_TRUE(findControl<QWidget>(w, "数据源属性标签2")->isHidden()) << "not connected";
        EXPECT_FALSE(findControl<QWidget>(w, "数据源属性标签3")->isHidden());
        EXPECT_EQ(findControl<QLabel>(w, "状态条1.part2")->text().toStdString(), "");
        EXPECT_EQ(countText(w), "共: 0 条记录");
        EXPECT_EQ(fields->count(), 0);
    };
    openDataSourceWindow("数据源1", dir.path().toStdString() + "/", 1, v);
}

TEST_F(DataSourceWindowTest, GbkTextFileWithCommasPreviewsAndOkStoresIt) {
    // Four lines, one of them blank, give 4 records. The widest line, "香蕉,7,x", has 3 pieces, so
    // there are 3 fields. The preview adds a leading row-number column, so it has 4 columns, and
    // cell(3, 0) holds "4".
    const std::string path = write("items.txt", utf8ToGb18030("苹果,12\r\n香蕉,7,x\r\n\r\n梨,3\r\n"));
    SourceEditValues v;
    const int result = run(
        1,
        [&](DataSourceWindow& w) {
            showTextFile(w, path, 3);
            // Blank lines count as records when printing, so the preview shows them too.
            EXPECT_EQ(w.preview().rowCount(), 4);
            EXPECT_EQ(w.preview().columnCount(), 4);
            EXPECT_EQ(w.preview().cell(0, 1), "苹果");
            EXPECT_EQ(w.preview().cell(1, 3), "x");
            EXPECT_EQ(w.preview().cell(3, 0), "4");
            EXPECT_EQ(countText(w), "共: 4 条记录");
            // 按钮3 is OK. On success it closes with result 1 and fills `v`.
            click(w, "按钮3");
        },
        &v);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(v.connected);
    EXPECT_EQ(v.location, path);
    EXPECT_EQ(v.textLayout, 3);
    EXPECT_EQ(v.delimiter, ",");
    EXPECT_EQ(v.fieldNames, "字段1,字段2,字段3");
    EXPECT_EQ(v.lastRecord, 4);
    // A good file and OK raise no prompt at all.
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DataSourceWindowTest, LargeTextFileShowsItsFirstPageWithEveryFieldAndStoresEveryRecord) {
    // The widest line is the last one, far past the first grid page.
    std::string text;
    // Every line but the last has 2 fields and the last has 4. The field count of 4, and so 5
    // preview columns with the row number, must come from the whole file even though only
    // kFetchRows rows are loaded.
    const int lines = PreviewModel::kFetchRows * 10;
    for (int i = 1; i < lines; ++i) text += "R" + std::to_string(i) + ",名" + std::to_string(i) + "\n";
    text += "last,a,b,c\n";
    const std::string path = write("big.txt", text);
    SourceEditValues v;
    const int result = run(
        1,
        [&](DataSourceWindow& w) {
            showTextFile(w, path, 3);
            EXPECT_EQ(w.preview().loadedRows(), PreviewModel::kFetchRows);
            EXPECT_EQ(w.preview().columnCount(), 5);
            EXPECT_EQ(w.preview().cell(1, 2), "名2");
            // The count label shows every line of the file, not just the loaded page.
            EXPECT_EQ(countText(w), "共: " + std::to_string(lines) + " 条记录");
            EXPECT_EQ(w.preview().countAllRows(), lines);
            click(w, "按钮3");
        },
        &v);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(v.fieldNames, "字段1,字段2,字段3,字段4");
    EXPECT_EQ(v.lastRecord, lines);
}

TEST_F(DataSourceWindowTest, FileTooLargeToCountAtOnceShowsItsCountWhenCountedAndOkWaitsForIt) {
    // Far past the first page: the widest line, and a line that is not UTF-8,
    // so every line reads as GB18030 (the first one too).
    std::string text;
    // The last line is GB18030 bytes, so the file is not valid UTF-8. firstAsGbk is what the UTF-8
    // bytes of "名1" read as under GB18030, which is what row 0 must show.
    const int lines = 100000;
    for (int i = 1; i < lines; ++i) text += "R" + std::to_string(i) + ",名" + std::to_string(i) + "\n";
    text += utf8ToGb18030("苹果,a,b,c") + "\n";
    const std::string path = write("huge.txt", text);
    const std::string firstAsGbk = gb18030ToUtf8("名1");
    // One pass waits for the background count and one presses OK at once. Both must store all 4
    // fields and every line, so OK cannot store a partial count.
    for (const bool waitForTheCount : {true, false}) {
        SCOPED_TRACE(waitForTheCount ? "count awaited" : "OK at once");
        SourceEditValues v;
        const int result = run(
            1,
            [&](DataSourceWindow& w) {
                showTextFile(w, path, 3);
                EXPECT_EQ(w.preview().loadedRows(), PreviewModel::kFetchRows);
                if (waitForTheCount) {
                    const std::string counted = "共: " + std::to_string(lines) + " 条记录";
                    // Polls for up to 1000 × 10 ms, about 10 s, until the background count reaches
                    // the label.
                    for (int i = 0; i < 1000 && countText(w) != counted; ++i) QTest::qWait(10);
                    EXPECT_EQ(countText(w), counted);
                    EXPECT_EQ(w.preview().columnCount(), 5);
                    EXPECT_EQ(w.preview().cell(0, 2), firstAsGbk);
                    EXPECT_EQ(w.preview().countAllRows(), lines);
                }
                click(w, "按钮3");
            },
            &v);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(v.fieldNames, "字段1,字段2,字段3,字段4");
        EXPECT_EQ(v.lastRecord, lines);
    }
}

TEST_F(DataSourceWindowTest, OtherDelimiterAndStoredSettingsComeBack) {
    const std::string path = write("pipe.txt", "a|b\nc|d\n");
    SourceEditValues v;
    v.kind = 1;
    v.connected = true;
    v.location = path;
    // Layout 4 with "|" and record selection 1 over records 2..2 must be shown again on opening.
    v.textLayout = 4;
    v.delimiter = "|";
    v.recordSelection = 1;
    v.firstRecord = 2;
    v.lastRecord = 2;
    v.recordStep = 1;
    run(
        1,
        [&](DataSourceWindow& w) {
            // The preview still shows both rows. cell(1, 2) is the second field of row 2, because
            // column 0 is the row number.
            EXPECT_EQ(w.preview().rowCount(), 2);
            EXPECT_EQ(w.preview().cell(1, 2), "d");
            EXPECT_TRUE(findControl<QRadioButton>(w, "单选框7")->isChecked());
            EXPECT_TRUE(findControl<QWidget>(w, "编辑框3")->isEnabled());
            // The delimiter box 数据源_文本文件编辑框2 is visible for layout 4.
            EXPECT_FALSE(findControl<QWidget>(w, "数据源_文本文件编辑框2")->isHidden());
            EXPECT_FALSE(findControl<QWidget>(w, "数据源属性标签2")->isHidden());
        },
        &v);
}

TEST_F(DataSourceWindowTest, RangeIsCheckedWhenTheBoxIsCommitted) {
    SourceEditValues v;
    v.recordSelection = 1;
    // Start and end are both 10, so any end below 10 breaks the rule that end is at least start.
    v.firstRecord = 10;
    v.lastRecord = 10;
    v.kind = 1;
    run(
        1,
        [&](DataSourceWindow& w) {
            auto* last = findControl<EditBox>(w, "编辑框4");
            last->setText("");
            // Keystrokes alone are not checked. "2" on its way to "25" would be below 10, yet no
            // message appears.
            QTest::keyClicks(last, "25");
            EXPECT_TRUE(prompts.messages().empty());  // "2" alone was no error
            last->setTag(kInputMark);
            // The check runs on Return. 25 ≥ 10 passes silently.
            QTest::keyClick(last, Qt::Key_Return);
            EXPECT_TRUE(prompts.messages().empty());
            last->setText("5");
            last->setTag(kInputMark);
            QTest::keyClick(last, Qt::Key_Return);
            // End 5 < start 10, so the box is put back to 10 and exactly one message is shown.
            EXPECT_EQ(last->text().toStdString(), "10");
            ASSERT_EQ(prompts.messages().size(), 1u);
            EXPECT_EQ(prompts.messages()[0], "结束记录序号必须大于等于开始记录序号!");
        },
        &v);
}

TEST_F(DataSourceWindowTest, MissingAndMalformedFilesAreToldAndOkRefuses) {
    const std::string folder = dir.path().toStdString();
    const int result = run(1, [&](DataSourceWindow& w) {
        setText(w, "数据源_文本文件编辑框1", folder + "/none.txt");
        // Clicking a hidden button still fires its handler, which reads the path box.
        click(w, "数据源_文本文件按钮6");  // hidden, but a click still reads
        auto* layouts = findControl<ComboBox>(w, "组合框1");
        emit layouts->chosen(0);
        ASSERT_FALSE(prompts.messages().empty());
        // chosen(0) reloads the file and reports that it does not exist.
        EXPECT_NE(prompts.messages().back().find("文件不存在"), std::string::npos);
        click(w, "按钮3");
        EXPECT_EQ(prompts.messages().back(), "数据源连接失败!");
        // A folder is no text file.
        const std::size_t shown = prompts.messages().size();
        setText(w, "数据源_文本文件编辑框1", folder);
        emit layouts->chosen(0);
        // A folder path gives exactly one more message when the layout is chosen again.
        EXPECT_EQ(prompts.messages().size(), shown + 1);
        click(w, "按钮3");
        EXPECT_EQ(prompts.messages().back(), "数据源连接失败!");
        EXPECT_TRUE(w.isVisible());
    });
    // OK was refused each time, so the driver rejected the window and the result is 0.
    EXPECT_EQ(result, 0);
}

TEST_F(DataSourceWindowTest, EmptyRequiredBoxKeepsTheWindowOpen) {
    const int result = run(2, [&](DataSourceWindow& w) {
        setText(w, "数据源_MySQL编辑框1", "localhost");
        // Kind 2 is the MySQL page. With only a host filled in, its connect button shows nothing
        // and connects nothing.
        click(w, "数据源_MySQL按钮1");  // no database name: nothing happens
        EXPECT_TRUE(prompts.messages().empty());
        click(w, "按钮3");
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0], "没有已连接数据源文件,请重新检查!");
    });
    EXPECT_EQ(result, 0);
}

// Row i gets code "G" + i and qty i × 10, so 600 rows end with G600 and qty 6000. The inserts sit
// inside one transaction that COMMIT closes, and return codes go unchecked.
std::string makeSqlite(const std::string& path, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE goods (code TEXT, qty INTEGER); BEGIN;", nullptr, nullptr, nullptr);
    for (int i = 1; i <= rows; ++i) {
        const std::string sql =
            "INSERT INTO goods VALUES ('G" + std::to_string(i) + "', " + std::to_string(i * 10) + ")";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

TEST_F(DataSourceWindowTest, SqliteThroughOdbcAsACustomSource) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver is not registered";
    const std::string db = makeSqlite(dir.path().toStdString() + "/goods.db", 600);
    const std::string text = "Driver={SQLite3};Database=" + db + ";";
    SourceEditValues v;
    const int result = run(
        10,
        [&](DataSourceWindow& w) {
            setText(w, "数据源_自定义编辑框1", text);
            click(w, "数据源_自定义按钮1");
            auto* tables = findControl<QListWidget>(w, "表名列表框");
            // The SQLite file has one table, goods, which is selected right after connecting.
            ASSERT_EQ(tables->count(), 1);
            EXPECT_EQ(tables->currentItem()->text().toStdString(), "goods");
            EXPECT_EQ(countText(w), "共: 600 条记录");
            // The preview starts with a single column, code. The count and cell(599, 0) still
            // cover all 600 rows.
            EXPECT_EQ(w.preview().columnCount(), 1);
            // The view reads on only as far as it scrolls.
            EXPECT_EQ(w.preview().loadedRows(), PreviewModel::kFetchRows);
            EXPECT_EQ(w.preview().countAllRows(), 600);
            EXPECT_EQ(w.preview().cell(599, 0), "G600");
            // 按钮7 inverts the field choice, leaving qty alone.
            click(w, "按钮7");  // invert: qty only
            EXPECT_EQ(w.preview().columnTitles(), std::vector<std::string>{"qty"});
            EXPECT_EQ(w.preview().cell(1, 0), "20");
            // The user's own statement runs as typed.
            findControl<QRadioButton>(w, "单选框1")->click();
            // Only qty 6000, from row 600, exceeds 5990, so 1 record.
            setText(w, "编辑框8", "select qty from goods where qty > 5990");
            click(w, "按钮2");
            EXPECT_EQ(countText(w), "共: 1 条记录");
            // Writing statements are refused by the engine, with a message.
            setText(w, "编辑框8", "delete from goods");
            click(w, "按钮2");
            EXPECT_NE(prompts.messages().back().find("SQL语句不能执行"), std::string::npos);
            // So is a statement whose rows the source cannot give whole.
            setText(w, "编辑框8",
                    "select case when qty > 20 then printf('%.9000000d', 1) else qty end as qty from goods");
            click(w, "按钮2");
            EXPECT_NE(prompts.messages().back().find("SQL语句不能执行:\r\n第 3 行“qty”的值超过 8 MB"),
                      std::string::npos)
                << prompts.messages().back();
            EXPECT_EQ(countText(w), "共: 2 条记录");
            // The valid statement is run again so that OK stores it. OK then records selection 2,
            // the statement, its one field, and the connection text as the location.
            setText(w, "编辑框8", "select qty from goods where qty > 5990");
            click(w, "按钮2");
            click(w, "按钮3");
        },
        &v);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(v.kind, 10);
    EXPECT_EQ(v.recordSelection, 2);
    EXPECT_EQ(v.query, "select qty from goods where qty > 5990");
    EXPECT_EQ(v.fieldNames, "qty");
    EXPECT_EQ(v.lastRecord, 1);
    EXPECT_EQ(v.location, text);
}

TEST_F(DataSourceWindowTest, StoredStatementAsksBeforeItRuns) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver is not registered";
    const std::string db = makeSqlite(dir.path().toStdString() + "/goods.db", 5);
    SourceEditValues v;
    v.kind = 10;
    v.connected = true;
    v.location = "Driver={SQLite3};Database=" + db + ";";
    v.recordSelection = 2;
    v.query = "select code from goods where qty > 30";
    v.fieldNames = "code";
    // The scripted answer No refuses the stored statement when the window asks about it on
    // opening.
    prompts.answerMessage(MsgAnswer::No);
    run(
        10,
        [&](DataSourceWindow& w) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_NE(prompts.messages()[0].find(v.query), std::string::npos);
            // Refused, the preview shows the whole table of 5 rows, while the statement stays in
            // its box.
            EXPECT_EQ(countText(w), "共: 5 条记录");  // refused: the whole table
            EXPECT_EQ(findControl<QPlainTextEdit>(w, "编辑框8")->toPlainText().toStdString(), v.query);
        },
        &v);
}

TEST_F(DataSourceWindowTest, DbaseFileConnectsAndCountsItsRecords) {
    const std::string path = dir.path().toStdString() + "/stock.dbf";
    // Builds the dBase file with shapelib: fields CODE and QTY, rows C1..C3 with quantities 10, 20
    // and 30.
    DBFHandle h = DBFCreate(path.c_str());
    ASSERT_NE(h, nullptr);
    DBFAddField(h, "CODE", FTString, 10, 0);
    DBFAddField(h, "QTY", FTInteger, 6, 0);
    for (int r = 0; r < 3; ++r) {
        DBFWriteStringAttribute(h, r, 0, ("C" + std::to_string(r + 1)).c_str());
        DBFWriteIntegerAttribute(h, r, 1, (r + 1) * 10);
    }
    DBFClose(h);
    SourceEditValues v;
    const int result = run(
        4,
        [&](DataSourceWindow& w) {
            prompts.answerFile(path);
            // 数据源_DBF按钮1 takes the scripted file answer but only fills in the path. 数据源_DBF按钮2
            // connects.
            click(w, "数据源_DBF按钮1");
            EXPECT_EQ(w.preview().columnCount(), 0);  // choosing the file opens nothing
            click(w, "数据源_DBF按钮2");
            EXPECT_EQ(countText(w), "共: 3 条记录");
            EXPECT_EQ(w.preview().cell(2, 0), "C3");
            click(w, "按钮5");
            EXPECT_EQ(w.preview().columnCount(), 2);
            click(w, "按钮3");
        },
        &v);
    ASSERT_EQ(result, 1);
    // The stored statement names the table by its file name in square brackets.
    EXPECT_EQ(v.query, "select * from [stock.dbf]");
    EXPECT_EQ(v.fieldNames, "CODE,QTY");
    EXPECT_EQ(v.lastRecord, 3);
}

TEST_F(DataSourceWindowTest, ExcelWorkbookListsItsSheetsAndPreviewsTheChosenOne) {
    const std::string path = dir.path().toStdString() + "/stock.xls";
    const QString script = QStringLiteral(
        "use utf8; use Spreadsheet::WriteExcel; my $w = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
        "my $s = $w->add_worksheet('库存'); $s->write(0,0,'Code'); $s->write(0,1,'名称');"
        "$s->write(1,0,'P1'); $s->write(1,1,'苹果'); $s->write(2,0,'P2'); $s->write(2,1,'梨');"
        "$w->add_worksheet('Other')->write(0,0,'X'); $w->close();");
    QProcess perl;
    // Writes the workbook with a Perl one-liner. A missing Perl module or a run over 30 s skips
    // the test.
    perl.start(QStringLiteral("perl"), {QStringLiteral("-e"), script, QString::fromStdString(path)});
    if (!perl.waitForFinished(30000) || perl.exitCode() != 0)
        GTEST_SKIP() << "Perl's Spreadsheet::WriteExcel is not installed";
    SourceEditValues v;
    const int result = run(
        3,
        [&](DataSourceWindow& w) {
            prompts.answerFile(path);
            click(w, "数据源_Excel按钮1");  // choosing the workbook connects it
            auto* tables = findControl<QListWidget>(w, "表名列表框");
            ASSERT_EQ(tables->count(), 2);
            // Sheets are listed with a trailing "$". Sheet 库存 has a header row and 2 data rows,
            // hence a count of 2.
            EXPECT_EQ(tables->item(0)->text().toStdString(), "库存$");
            EXPECT_EQ(countText(w), "共: 2 条记录");
            EXPECT_EQ(w.preview().cell(1, 0), "P2");
            click(w, "按钮5");
            EXPECT_EQ(w.preview().cell(0, 1), "苹果");
            click(w, "按钮3");
        },
        &v);
    ASSERT_EQ(result, 1);
    EXPECT_TRUE(v.connected);
    EXPECT_EQ(v.location, path);
    EXPECT_EQ(v.tableIndex, 0);
    EXPECT_EQ(v.fieldNames, "Code,名称");
    EXPECT_EQ(v.lastRecord, 2);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DataSourceWindowTest, EdbFilesPlainAndEnciphered) {
    EdbTable table;
    table.tableName = "t";
    table.fieldNames = {"名称", "数量"};
    table.rows = {{"甲", "1"}, {"乙", "2"}};
    const std::string plain = dir.path().toStdString() + "/plain.edb";
    // An empty password writes a plain EDB file.
    ASSERT_TRUE(writeEdbFile(plain, "", table));
    SourceEditValues v;
    int result = run(
        6,
        [&](DataSourceWindow& w) {
            setText(w, "数据源_Edb编辑框1", plain);
            click(w, "数据源_Edb按钮2");
            EXPECT_EQ(w.preview().rowCount(), 2);
            EXPECT_EQ(w.preview().cell(1, 0), "乙");
            click(w, "按钮3");
        },
        &v);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(v.fieldNames, "名称");
    EXPECT_EQ(v.lastRecord, 2);

    const std::string locked = dir.path().toStdString() + "/locked.edb";
    // Writing with a password needs SQLCipher. The test skips if that write fails.
    if (!writeEdbFile(locked, "s3cret", table)) GTEST_SKIP() << "SQLCipher is not installed";
    result = run(
        6,
        [&](DataSourceWindow& w) {
            setText(w, "数据源_Edb编辑框1", locked);
            setText(w, "数据源_Edb编辑框2", "wrong");
            // A wrong password fails to connect, and the following OK leaves the window open.
            click(w, "数据源_Edb按钮2");
            EXPECT_EQ(prompts.messages().back(), "数据源连接失败!");
            click(w, "按钮3");
            EXPECT_TRUE(w.isVisible());
            setText(w, "数据源_Edb编辑框2", "s3cret");
            click(w, "数据源_Edb按钮2");
            EXPECT_EQ(w.preview().rowCount(), 2);
            click(w, "按钮3");
        },
        &v);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(v.password, "s3cret");
    // No prompt may contain the password text.
    for (const auto& m : prompts.messages()) EXPECT_EQ(m.find("s3cret"), std::string::npos);
}

TEST_F(DataSourceWindowTest, EditCurrentSourceAppliesWithOneUndoStepOrLeavesTheLabel) {
    const std::string path = write("a.txt", "x\ny\n");
    Program& p = program();
    p.currentDocument.dataSources.push_back(DataSourceObject{});
    p.currentDocument.dataSources[0].name = "数据源1";
    // The object being edited is also the defaults, and currentObjectIndex 1 points at the single
    // data source, which editCurrentDataSource(1) edits.
    p.dataSourceDefaults = p.currentDocument.dataSources[0];
    p.currentObjectIndex = 1;
    const LabelDocument before = p.currentDocument;
    const std::size_t undoBefore = p.undoHistory.size();

    drive = [&](DataSourceWindow& w) {
        // A missing file makes OK fail, so the driver rejects. The result is 0, the document is
        // unchanged and no undo step is added.
        setText(w, "数据源_文本文件编辑框1", path + ".gone");
        click(w, "按钮3");
    };
    EXPECT_EQ(editCurrentDataSource(1), 0);
    EXPECT_TRUE(p.currentDocument == before);
    EXPECT_EQ(p.undoHistory.size(), undoBefore);

    drive = [&](DataSourceWindow& w) {
        setText(w, "数据源_文本文件编辑框1", path);
        // "x\ny\n" gives 2 records and one field. OK applies them with exactly one new undo step,
        // and the file path lands in `server`.
        emit findControl<ComboBox>(w, "组合框1")->chosen(0);
        click(w, "按钮3");
    };
    EXPECT_EQ(editCurrentDataSource(1), 1);
    const DataSourceObject& s = p.currentDocument.dataSources[0];
    EXPECT_EQ(s.kind, 1);
    EXPECT_TRUE(s.connected);
    EXPECT_EQ(s.server, path);
    EXPECT_EQ(s.lastRecord, 2);
    EXPECT_EQ(s.fieldNames, "字段1");
    EXPECT_EQ(p.undoHistory.size(), undoBefore + 1);
}

TEST_F(DataSourceWindowTest, MariaDbTableAndAWrongPassword) {
    const char* host = env("PELVANTO_TEST_MYSQL_HOST");
    const char* port = env("PELVANTO_TEST_MYSQL_PORT");
    const char* database = env("PELVANTO_TEST_MYSQL_DATABASE");
    const char* user = env("PELVANTO_TEST_MYSQL_USER");
    const char* password = env("PELVANTO_TEST_MYSQL_PASSWORD");
    if (!host || !database || !user) GTEST_SKIP() << "no MariaDB test server (scripts/test-services)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    const char* socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    if (!socket) GTEST_SKIP() << "no MariaDB socket";
    {
        QProcess client;
        // Creates and fills the test table as root over the socket with the command-line client. A
        // non-zero exit fails the test and shows the client's stderr.
        client.start("mariadb",
                     {"--no-defaults", "-S", socket, "-uroot", "--default-character-set=utf8mb4", database});
        ASSERT_TRUE(client.waitForStarted());
        client.write(
            "DROP TABLE IF EXISTS dw_goods;"
            "CREATE TABLE dw_goods (code VARCHAR(20), name VARCHAR(40)) CHARACTER SET utf8mb4;"
            "INSERT INTO dw_goods VALUES ('P-1','\xe8\x8b\xb9\xe6\x9e\x9c'),('P-2','\xe6\xa2\xa8');");
        client.closeWriteChannel();
        ASSERT_TRUE(client.waitForFinished(30000));
        ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    }
    auto fill = [&](DataSourceWindow& w, const std::string& pwd) {
        setText(w, "数据源_MySQL编辑框1", host);
        setText(w, "数据源_MySQL编辑框2", database);
        setText(w, "数据源_MySQL编辑框5", port ? port : "");
        setText(w, "数据源_MySQL编辑框6", user);
        setText(w, "数据源_MySQL编辑框7", pwd);
    };
    SourceEditValues v;
    const int result = run(
        2,
        [&](DataSourceWindow& w) {
            // Appending "-wrong" guarantees a bad password whatever the real one is.
            fill(w, std::string(password ? password : "") + "-wrong");
            click(w, "数据源_MySQL按钮1");
            EXPECT_EQ(prompts.messages().back(), "数据源连接失败!");
            fill(w, password ? password : "");
            click(w, "数据源_MySQL按钮1");
            EXPECT_GT(findControl<QListWidget>(w, "表名列表框")->count(), 0);
            click(w, "按钮3");
        },
        &v);
    EXPECT_EQ(result, 1);
    // The default statement quotes the table name in backticks.
    EXPECT_EQ(v.query, "select * from `dw_goods`");

    // A statement the preview ran is stored without running it once more:
    // the server's log holds one run of it.
    const std::string statement = "select name from dw_goods where code <> 'ran_once_marker'";
    const auto root = [&](const std::string& sql) {
        QProcess client;
        // -N drops column headers, so the trimmed output is just the query's value.
        client.start("mariadb", {"--no-defaults", "-S", socket, "-uroot", "-N", database});
        client.waitForStarted();
        client.write(sql.c_str());
        client.closeWriteChannel();
        client.waitForFinished(30000);
        return client.readAllStandardOutput().trimmed().toStdString();
    };
    // Logs every statement to mysql.general_log so the next run can be counted.
    root("SET GLOBAL log_output = 'TABLE'; SET GLOBAL general_log = 1;");
    const int again = run(
        2,
        [&](DataSourceWindow& w) {
            fill(w, password ? password : "");
            click(w, "数据源_MySQL按钮1");
            findControl<QRadioButton>(w, "单选框1")->click();
            setText(w, "编辑框8", statement);
            click(w, "按钮2");
            EXPECT_EQ(countText(w), "共: 2 条记录");
            click(w, "按钮3");
        },
        &v);
    // Counts the logged runs of the marked statement, leaving out the counting query itself
    // through NOT LIKE '%general_log%', then empties the log. "1" means the preview's run was the
    // only one, and OK did not run the statement again.
    const std::string runs = root(
        "SET GLOBAL general_log = 0; SELECT count(*) FROM mysql.general_log WHERE command_type IN ('Query', "
        "'Execute') AND "
        "argument LIKE '%ran_once_marker%' AND argument NOT LIKE '%general_log%'; TRUNCATE "
        "mysql.general_log;");
    EXPECT_EQ(again, 1);
    EXPECT_EQ(v.query, statement);
    EXPECT_EQ(runs, "1");
    // Only a non-empty password is checked, because find("") would match every message at position
    // 0.
    if (password && *password) {
        for (const auto& m : prompts.messages()) EXPECT_EQ(m.find(password), std::string::npos);
    }
}

}  // namespace
}  // namespace pelvanto

namespace pelvanto {
namespace {

// Every page of the window can be pictured (the screens registry takes these).
TEST(DataWindowScreens, EveryPageGivesAPicture) {
    resetProgram();
    // When PELVANTO_SCREENS_DIR is set, each picture is also saved there as <name>.png.
    const char* folder = std::getenv("PELVANTO_SCREENS_DIR");
    for (const DataWindowScreen& screen : dataWindowScreens()) {
        const QImage image = screen.take();
        EXPECT_FALSE(image.isNull()) << screen.name;
        if (screen.name.starts_with("DataSourceWindow-")) {
            // Data-source window screens must all be 586 pixels wide.
            EXPECT_EQ(image.width(), 586) << screen.name;
        }
        if (folder) image.save(QString::fromStdString(std::string(folder) + "/" + screen.name + ".png"));
    }
}

}  // namespace
}  // namespace pelvanto
