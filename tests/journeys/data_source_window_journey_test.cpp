// The data-source window as the user fills it: a file name typed into the
// text page's file box loads the file on Enter, on Tab and when the box is
// left; OK pressed again on a source that nothing changed adds no undo step
// and leaves the label unmodified.
#include <shapefil.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTreeView>
#include <fstream>

#include "data/connection_texts.h"
#include "data/edb_file.h"
#include "datawindows/batch/jet_database.h"
#include "journey_fixture.h"
#include "windows/combo_box.h"

namespace pelvanto {
namespace {

class DataSourceWindowJourney : public test::Journey {
  protected:
    std::string writeTextFile(const std::string& name) {
        const std::string file = path(name);
        std::ofstream out(file, std::ios::binary);
        out << "6901234567892\n6901234567908\n6901234567915\n";
        return file;
    }
    static int previewRows(QWidget& window) {
        auto* view = findControl<QTreeView>(window, "超级列表框1");
        return view && view->model() ? view->model()->rowCount() : -1;
    }
    // The source set up by `setUp` and OK, the label saved; then OK pressed
    // with nothing changed on the label just saved and on the label opened
    // again: the source stays, no undo step, nothing to save.
    void okTwiceWithNothingChanged(const std::function<void(QWidget&)>& setUp) {
        restart();
        drawWithTool(12, at(60, 30), at(66, 36));
        inTheWindow([&](QWidget& window) {
            setUp(window);
            settle();
            click(window, "按钮3");  // OK
        });
        // The second OK below is only meaningful if this first OK connected the source; otherwise
        // there would be nothing stored to compare.
        ASSERT_TRUE(program().currentDocument.dataSources[0].connected);
        // Queues the answers the save will ask for: the file name work.kvx, then an Ok and a Yes
        // for its messages.
        prompts.answerFile(path("work.kvx")).answerMessage(MsgAnswer::Ok).answerMessage(MsgAnswer::Yes);
        trigger("标签(&F)/保存(&S)");
        // A saved, unmodified document is the baseline that the second OK must not disturb.
        ASSERT_EQ(program().documentModified, 0);
        // Two passes: first on the document still in memory after saving, then on one closed and
        // read back from work.kvx, so a source rebuilt from the file is checked as well.
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(reopened ? "the saved label opened again" : "the label just saved");
            if (reopened) {
                trigger("标签(&F)/关闭(&C)");
                prompts.answerFile(path("work.kvx"));
                trigger("标签(&F)/打开(&O)");
                // The reopened label must hold exactly the one saved source, or index 0 below
                // would compare a different object.
                ASSERT_EQ(program().currentDocument.dataSources.size(), 1u);
            }
            // The click at (63, 33) falls inside the source drawn from (60, 30) to (66, 36),
            // selecting it before the focus moves.
            clickAt(at(63, 33));
            // The focus in the position bar, as after a value typed there.
            if (auto* left = w().control<QLineEdit>("左边编辑框")) QTest::mouseClick(left, Qt::LeftButton);
            settle();
            // Snapshot taken just before the second OK; each expectation below compares one value
            // after the OK with its copy here.
            const size_t steps = program().undoHistory.size();
            const int32_t position = program().undoPosition;
            const EditCommandStates commands = program().commands;
            const DataSourceObject stored = program().currentDocument.dataSources[0];
            inTheWindow([&](QWidget& window) { click(window, "按钮3"); });
            EXPECT_EQ(program().currentDocument.dataSources[0], stored);
            EXPECT_EQ(program().documentModified, 0);
            EXPECT_EQ(program().undoHistory.size(), steps);
            EXPECT_EQ(program().undoPosition, position);
            EXPECT_EQ(program().commands.undoMenu, commands.undoMenu) << "Undo stays as it was";
            EXPECT_EQ(program().commands.undoButton, commands.undoButton);
        }
        prompts.clear();
        trigger("标签(&F)/关闭(&C)");
        EXPECT_TRUE(prompts.messages().empty()) << "closing asks nothing";
    }
    // An unset variable gives an empty string, so the server tests can skip by checking for
    // emptiness alone.
    static std::string env(const char* name) {
        const char* v = std::getenv(name);
        return v ? v : "";
    }
    // The table journey_ok_codes made afresh on a test server by its client.
    static void makeCodesTable(const QString& client, const QStringList& args) {
        // The SQL goes to the client on standard input; closing the write channel ends that input,
        // so the client can run it and exit within the 30-second wait.
        QProcess run;
        run.start(client, args);
        ASSERT_TRUE(run.waitForStarted()) << client.toStdString();
        run.write(
            "DROP TABLE IF EXISTS journey_ok_codes; CREATE TABLE journey_ok_codes (code VARCHAR(20), "
            "name VARCHAR(20)); INSERT INTO journey_ok_codes VALUES ('1','a'),('2','b');");
        run.closeWriteChannel();
        ASSERT_TRUE(run.waitForFinished(30000));
        // A nonzero exit fails the test and shows what the client wrote to standard error.
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    }
    // The window's page of source kind `index` (the kind's code less one).
    static void chooseKind(QWidget& window, int index) {
        // Both the index and the chosen signal are set, then settle() lets the page switch take
        // effect before the caller touches that page's controls.
        auto* kinds = findControl<ComboBox>(window, "数据源属性组合框1");
        ASSERT_NE(kinds, nullptr);
        kinds->setCurrentIndex(index);
        emit kinds->chosen(index);
        settle();
    }
    // The connected source's table whose name holds `name`, every field taken.
    static void takeTable(QWidget& window, const QString& name) {
        auto* tables = findControl<QListWidget>(window, "表名列表框");
        ASSERT_NE(tables, nullptr);
        // A substring match, so any listed name containing `name` counts and the first one found
        // is taken; an empty list means the connection gave no tables.
        const auto found = tables->findItems(name, Qt::MatchContains);
        ASSERT_FALSE(found.empty()) << "the source did not connect";
        tables->setCurrentItem(found[0]);
        settle();
        click(window, "按钮5");  // every field
    }
    // Opens the data-source window of the source at (62, 32) and runs `use`.
    void inTheWindow(const std::function<void(QWidget&)>& use) {
        // The handler has to be registered before the double click that opens the window;
        // afterwards windowsNotOpened() is zero only if the window did open.
        whenWindowOpens(use);
        doubleClickAt(at(62, 32));
        ASSERT_EQ(windowsNotOpened(), 0u) << "the data-source window did not open";
    }
};

TEST_F(DataSourceWindowJourney, ANameTypedIntoTheFileBoxLoadsOnEnterTabAndLeaving) {
    start();
    // The source rectangle from (60, 30) to (66, 36) contains the point (62, 32) that inTheWindow
    // double-clicks.
    drawWithTool(12, at(60, 30), at(66, 36));
    ASSERT_EQ(program().currentDocument.dataSources.size(), 1u);
    // The cases differ only in how the typing is ended.
    struct Case {
        const char* what;
        std::function<void(QLineEdit&, QWidget&)> end;
    };
    const Case cases[] = {
        {"Enter", [](QLineEdit& box, QWidget&) { QTest::keyClick(&box, Qt::Key_Return); }},
        {"Tab", [](QLineEdit& box, QWidget&) { QTest::keyClick(&box, Qt::Key_Tab); }},
        {"leaving the box",
         [](QLineEdit&, QWidget& window) {
             // Focus moves to another control, so the file box loses it; if that control is
             // missing, nothing ends the typing and `after` stays unloaded.
             if (auto* other = findControl<QWidget>(window, "组合框1")) other->setFocus(Qt::MouseFocusReason);
         }},
    };
    // n numbers the files codes1.txt, codes2.txt and codes3.txt, so a preview left from an earlier
    // case's file cannot satisfy a later case.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = writeTextFile("codes" + std::to_string(++n) + ".txt");
        // -2 differs from both -1 (no preview) and 3, so a window that never ran the lambda leaves
        // a value that fails the expectations.
        int before = -2, after = -2;
        std::string status;
        inTheWindow([&](QWidget& window) {
            // The window is activated so that the focus changes below, which the leaving case
            // depends on, actually take effect.
            window.activateWindow();
            auto* box = findControl<QLineEdit>(window, "数据源_文本文件编辑框1");
            ASSERT_NE(box, nullptr);
            box->setFocus(Qt::MouseFocusReason);
            settle();
            // Selecting all first makes the typed name replace whatever the box already holds.
            box->selectAll();
            QTest::keyClicks(box, QString::fromStdString(file));
            // Read after every keystroke is in but before the ending, so a load triggered by
            // typing alone would already show 3 here.
            before = previewRows(window);
            c.end(*box, window);
            settle();
            after = previewRows(window);
            if (auto* part = findControl<QLabel>(window, "状态条1.part2"))
                status = part->text().toStdString();
        });
        EXPECT_NE(before, 3) << "nothing loads while the name is typed";
        EXPECT_EQ(after, 3) << "the file's three lines show";
        EXPECT_EQ(status, "数据源已连接");
    }
}

// A text file and an SQLite database through ODBC, each set up and saved,
// then OK pressed on the label just saved and on the label opened again.
TEST_F(DataSourceWindowJourney, OkWithNothingChangedAddsNoStep) {
    const std::string text = writeTextFile("codes.txt");
    const std::string database = path("goods.db");
    {
        // The database is made with one table and one row; return codes go unchecked, and a failed
        // file shows up later as an empty table list.
        sqlite3* db = nullptr;
        sqlite3_open(database.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE goods (code TEXT, name TEXT); INSERT INTO goods VALUES ('1', 'a');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    struct Case {
        const char* what;
        std::function<void(QWidget&)> setUp;
    };
    const Case cases[] = {
        {"a text file",
         [&](QWidget& window) {
             auto* box = findControl<QLineEdit>(window, "数据源_文本文件编辑框1");
             ASSERT_NE(box, nullptr);
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClicks(box, QString::fromStdString(text));
             QTest::keyClick(box, Qt::Key_Return);
             settle();
             // Without that control, the case goes on with the layout left as loaded.
             if (auto* layouts = findControl<ComboBox>(window, "组合框1")) {
                 layouts->setCurrentIndex(3);  // comma separated
                 emit layouts->chosen(3);
             }
         }},
        {"SQLite through ODBC",
         [&](QWidget& window) {
             auto* kinds = findControl<ComboBox>(window, "数据源属性组合框1");
             ASSERT_NE(kinds, nullptr);
             // Index 9 is chosen the same way chooseKind does: set the index, emit chosen, settle.
             kinds->setCurrentIndex(9);
             emit kinds->chosen(9);
             settle();
             auto* box = findControl<QPlainTextEdit>(window, "数据源_自定义编辑框1");
             ASSERT_NE(box, nullptr);
             // The connection text names the SQLite3 ODBC driver and the file made above; the
             // button after it connects and fills the table list.
             box->setPlainText(QString::fromStdString("Driver={SQLite3};Database=" + database + ";"));
             click(window, "数据源_自定义按钮1");
             auto* tables = findControl<QListWidget>(window, "表名列表框");
             ASSERT_NE(tables, nullptr);
             ASSERT_GT(tables->count(), 0) << "the database did not connect";
             tables->setCurrentRow(0);
             settle();
             click(window, "按钮5");  // every field
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        okTwiceWithNothingChanged(c.setUp);
    }
}

// The same on the file kinds: a dBase table, an Access database's table, an
// Excel workbook's sheet and an EDB file, each previewed, every field taken.
TEST_F(DataSourceWindowJourney, OkWithNothingChangedAddsNoStepOnTheFileKinds) {
    const std::string dbase = path("stock.dbf");
    {
        // A dBase file with one string field, CODE, 13 characters wide, and three records.
        DBFHandle h = DBFCreate(dbase.c_str());
        ASSERT_NE(h, nullptr);
        DBFAddField(h, "CODE", FTString, 13, 0);
        for (int r = 0; r < 3; ++r)
            DBFWriteStringAttribute(h, r, 0, ("690123456789" + std::to_string(r)).c_str());
        DBFClose(h);
    }
    const std::string edb = path("stock.edb");
    EdbTable table;
    table.tableName = "t";
    table.fieldNames = {"名称", "数量"};
    table.rows = {{"甲", "1"}, {"乙", "2"}};
    ASSERT_TRUE(writeEdbFile(edb, "", table));
    const std::string access = path("stock.mdb");
    {
        // The Access file is built in memory and written out whole; empty bytes mean the build
        // failed.
        const std::string bytes = jetDatabase("codes", {"Code", "Name"}, {{"P1", "a"}, {"P2", "b"}});
        ASSERT_FALSE(bytes.empty());
        std::ofstream(access, std::ios::binary) << bytes;
    }
    const std::string workbook = path("stock.xls");
    // The workbook comes from a Perl one-liner that receives the path as $ARGV[0] and writes one
    // sheet, codes, with a header and two rows.
    QProcess perl;
    perl.start(
        QStringLiteral("perl"),
        {QStringLiteral("-e"),
         QStringLiteral("use Spreadsheet::WriteExcel; my $w = Spreadsheet::WriteExcel->new($ARGV[0]) or die;"
                        "my $s = $w->add_worksheet('codes'); $s->write(0,0,'Code'); $s->write(1,0,'P1');"
                        "$s->write(2,0,'P2'); $w->close();"),
         QString::fromStdString(workbook)});
    // False when Perl cannot run, takes longer than 30 seconds, or dies because the module will
    // not load; the Excel case is then left out with a note rather than failing.
    const bool haveWorkbook = perl.waitForFinished(30000) && perl.exitCode() == 0;
    struct Case {
        const char* what;
        std::function<void(QWidget&)> setUp;
    };
    // A vector rather than an array, so the Excel case can be appended only when its workbook
    // exists.
    std::vector<Case> cases = {
        {"a dBase table",
         [&](QWidget& window) {
             chooseKind(window, DataSourceKind::DBase - 1);
             // The file answer is queued before the button that asks for a file.
             prompts.answerFile(dbase);
             click(window, "数据源_DBF按钮1");
             click(window, "数据源_DBF按钮2");
             click(window, "按钮5");  // every field
         }},
        {"an Access database",
         [&](QWidget& window) {
             chooseKind(window, DataSourceKind::Access - 1);
             prompts.answerFile(access);
             click(window, "数据源_Access按钮1");
             click(window, "数据源_Access按钮2");
             takeTable(window, "codes");
         }},
        {"an EDB file",
         [&](QWidget& window) {
             chooseKind(window, DataSourceKind::Edb - 1);
             // The EDB path is set directly in the box instead of through a file prompt.
             if (auto* box = findControl<QLineEdit>(window, "数据源_Edb编辑框1"))
                 box->setText(QString::fromStdString(edb));
             click(window, "数据源_Edb按钮2");
             click(window, "按钮5");
         }},
    };
    if (haveWorkbook)
        cases.push_back({"an Excel workbook", [&](QWidget& window) {
                             chooseKind(window, DataSourceKind::Excel - 1);
                             prompts.answerFile(workbook);
                             click(window, "数据源_Excel按钮1");  // choosing the workbook connects it
                             takeTable(window, "codes");
                         }});
    else
        std::cerr << "no Excel workbook: Perl's Spreadsheet::WriteExcel is not installed\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        okTwiceWithNothingChanged(c.setUp);
    }
}

// The same through ODBC against the PostgreSQL test server.
TEST_F(DataSourceWindowJourney, OkWithNothingChangedAddsNoStepOnThePostgreSqlServer) {
    const std::string host = env("PELVANTO_TEST_PG_HOST"), port = env("PELVANTO_TEST_PG_PORT");
    const std::string database = env("PELVANTO_TEST_PG_DATABASE"), user = env("PELVANTO_TEST_PG_USER");
    const std::string socketDir = env("PELVANTO_TEST_PG_SOCKET_DIR");
    // All five variables must be set; the password is not required.
    if (host.empty() || port.empty() || database.empty() || user.empty() || socketDir.empty())
        GTEST_SKIP() << "no PostgreSQL test server (scripts/test-services)";
    // -X skips the startup file and ON_ERROR_STOP=1 turns any SQL error into a nonzero exit; -h
    // with the socket directory connects the client through the local socket, while ODBC below
    // uses host and port.
    makeCodesTable("psql", {"-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", QString::fromStdString(socketDir),
                            "-p", QString::fromStdString(port), "-U", QString::fromStdString(user), "-d",
                            QString::fromStdString(database)});
    // The password passes through odbcAttributeValue before being placed in the connection text;
    // the other values go in as they are.
    const std::string connection = "Driver={PostgreSQL Unicode};Server=" + host + ";Port=" + port +
                                   ";Database=" + database + ";UID=" + user +
                                   ";PWD=" + odbcAttributeValue(env("PELVANTO_TEST_PG_PASSWORD")) + ";";
    okTwiceWithNothingChanged([&](QWidget& window) {
        chooseKind(window, DataSourceKind::Custom - 1);
        auto* box = findControl<QPlainTextEdit>(window, "数据源_自定义编辑框1");
        ASSERT_NE(box, nullptr);
        box->setPlainText(QString::fromStdString(connection));
        click(window, "数据源_自定义按钮1");
        takeTable(window, "journey_ok_codes");
    });
}

// The same on the MySQL page against the MariaDB test server.
TEST_F(DataSourceWindowJourney, OkWithNothingChangedAddsNoStepOnTheMariaDbServer) {
    const std::string host = env("PELVANTO_TEST_MYSQL_HOST"), database = env("PELVANTO_TEST_MYSQL_DATABASE");
    const std::string user = env("PELVANTO_TEST_MYSQL_USER"), socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    if (host.empty() || database.empty() || user.empty() || socket.empty())
        GTEST_SKIP() << "no MariaDB test server (scripts/test-services)";
    // --no-defaults ignores option files; the client connects as root through the socket named by
    // the environment.
    makeCodesTable("mariadb", {"--no-defaults", "-S", QString::fromStdString(socket), "-uroot",
                               QString::fromStdString(database)});
    okTwiceWithNothingChanged([&](QWidget& window) {
        chooseKind(window, DataSourceKind::MySql - 1);
        // Port and password are not checked for emptiness, and any box that is missing is skipped
        // by the loop below.
        const std::pair<const char*, std::string> boxes[] = {
            {"数据源_MySQL编辑框1", host},
            {"数据源_MySQL编辑框2", database},
            {"数据源_MySQL编辑框5", env("PELVANTO_TEST_MYSQL_PORT")},
            {"数据源_MySQL编辑框6", user},
            {"数据源_MySQL编辑框7", env("PELVANTO_TEST_MYSQL_PASSWORD")}};
        for (const auto& [name, text] : boxes)
            if (auto* box = findControl<QLineEdit>(window, name)) box->setText(QString::fromStdString(text));
        click(window, "数据源_MySQL按钮1");
        takeTable(window, "journey_ok_codes");
    });
}

}  // namespace
}  // namespace pelvanto
