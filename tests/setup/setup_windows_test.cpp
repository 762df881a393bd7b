// The print preview and print range windows on the offscreen platform, and a
// multi-label sheet printed to PDF through the Qt printer, its barcodes
// decoded at their cells.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <set>

#include "core/program.h"
#include "data/driver_map.h"
#include "data/source_connection.h"
#include "files/label_file_writer.h"
#include "platform/prompts.h"
#include "print/label_printer.h"
#include "print/print_test_support.h"
#include "samples/sample_labels.h"
#include "setup/multi_label_print.h"
#include "setup/print_preview_window.h"
#include "setup/print_range_window.h"
#include "support/pdf_barcodes.h"
#include "windows/combo_box.h"
#include "windows/title_strip.h"

namespace pelvanto {
namespace {

// Answers the print range window: the option (1 all, 2 current, 3 typed),
// the text typed and OK or Cancel.
ModalWindowDriver rangeDriver(int option, const QString& typed, bool ok) {
    // The driver is called for each modal window that opens and captures its arguments by value,
    // so it stays valid after rangeDriver returns. It picks the option, then types, then clicks,
    // in the order a user would.
    return [=](QWidget& window) {
        // Any other modal window is passed over untouched, so the driver can stay installed while
        // other windows come and go.
        if (window.objectName() != "PrintRangeWindow") return;
        findControl<QRadioButton>(window, "页码范围单选框" + std::to_string(option))->setChecked(true);
        // keyClicks sends each character as a key event, so the window's character filter sees
        // every key. With "12\b" the Backspace removes the 2 and leaves "1". For options 1 and 2
        // the typed text is empty, so nothing is sent.
        QTest::keyClicks(findControl<QLineEdit>(window, "页码范围编辑框1"), typed);
        findControl<QPushButton>(window, ok ? "页码范围按钮1" : "页码范围按钮2")->click();
    };
}

// Each case gives the option, the keys typed and OK or Cancel. It then gives the text
// printRangeText must hold afterwards and printRangeChosen (1 after OK, 0 after Cancel). Cancel
// leaves the text empty.
TEST(PrintRangeWindow, ThreeAnswersCancelAndFilter) {
    resetProgram();
    struct Case {
        int option;
        QString typed;
        bool ok;
        std::string text;
        int chosen;
    } cases[] = {
        {1, "", true, "0", 1},         {2, "", true, "3", 1}, {3, "1,3,5-12", true, "1,3,5-12", 1},
        {3, "1a.2 3", true, "123", 1},  // letters, the full stop and spaces are refused
        {3, "12\b", true, "1", 1},      // Backspace still edits
        {3, "1,2", false, "", 0},
    };
    for (const Case& c : cases) {
        // Every case starts from the same text "3", and the current-page answer (option 2) comes
        // back as that "3".
        program().printRangeText = "3";
        // The previous driver is kept and put back, so windows opened after this case are not
        // answered by rangeDriver.
        const auto previous = setModalWindowDriver(rangeDriver(c.option, c.typed, c.ok));
        // showPrintRangeWindow returns true exactly in the cases where OK was clicked.
        EXPECT_EQ(showPrintRangeWindow(), c.chosen == 1);
        setModalWindowDriver(previous);
        EXPECT_EQ(program().printRangeText, c.text) << c.typed.toStdString();
        EXPECT_EQ(program().printRangeChosen, c.chosen);
    }
}

class Preview : public ::testing::Test {
  protected:
    test::PrintFixture fixture;
    // Members are built in declaration order, so scripted exists before guard installs it and
    // outlives it. The prompts then take their answers from the queue the tests fill.
    ScriptedPrompts scripted;
    PromptsGuard guard{scripted};
    std::unique_ptr<PrintPreviewWindow> window;

    void open(const char* quantity) { open(quantity, serialBarcodeLabel("1")); }
    // The quantity setting and the document are put in place before the window is created. Each
    // call replaces the previous window, so a test may reopen it with a new quantity or label.
    void open(const char* quantity, const LabelDocument& label) {
        fixture.set("PrinVolu", quantity);
        program().currentDocument = label;
        window = std::make_unique<PrintPreviewWindow>();
        // A fixed size gives the board the same dimensions in every run, which the scroll and
        // picture checks depend on.
        window->resize(900, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // In these tests button 2 prints, 3 goes back a page, 4 goes forward and 5 asks for a page
    // number.
    QPushButton* button(int i) {
        return findControl<QPushButton>(*window, "打印预览按钮" + std::to_string(i));
    }
};

TEST_F(Preview, OpensOnPageOneAndPagesForwardAndBack) {
    open("25");
    // 25 labels at ten per sheet need ceil(25 / 10) = 3 pages.
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_FALSE(window->boardPicture().isNull());
    EXPECT_FALSE(button(3)->isEnabled());
    EXPECT_TRUE(button(4)->isEnabled());
    button(4)->click();
    button(4)->click();
    EXPECT_EQ(window->currentPage(), 3);
    EXPECT_FALSE(button(4)->isEnabled());
    EXPECT_NE(window->windowTitle().indexOf("3"), -1);
    button(3)->click();
    EXPECT_EQ(window->currentPage(), 2);

    // Three queued answers for button 5. "0" is clamped up to page 1, "99" is clamped down to the
    // last page, 3, and no answer (Cancel) leaves the page where it is.
    scripted.answerInput("0").answerInput("99").answerInput(std::nullopt);
    button(5)->click();
    EXPECT_EQ(window->currentPage(), 1);
    button(5)->click();
    EXPECT_EQ(window->currentPage(), 3);
    button(5)->click();  // cancelled: stays
    EXPECT_EQ(window->currentPage(), 3);
}

// A source that gives no values (its text file gone, its stored query
// failing): the bound barcode and text are drawn not at all, never as an
// empty symbol, and one message names both, in the preview's words.
TEST_F(Preview, ObjectsWithoutValuesAreLeftOutAndAllNamed) {
    struct Case {
        const char* what;
        bool needsSqlite;
    } cases[] = {{"a text file that is gone", false}, {"a stored query that fails", true}};
    // The SQLite case needs an ODBC driver registered as "SQLite3". GTEST_SKIP ends the whole test
    // body, after the text-file case has already run.
    const auto drivers = registeredOdbcDrivers();
    const bool sqlite = std::find(drivers.begin(), drivers.end(), "SQLite3") != drivers.end();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsSqlite && !sqlite)
            GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
        // The text file is never created, so the source has no values to give.
        LabelDocument label = textSourceLabel(fixture.folder() + "gone.txt", 1, 3);
        if (c.needsSqlite) {
            const std::string db = fixture.folder() + "parts.db";
            sqlite3* h = nullptr;
            // The database is created with a table t, so the connection can open; the query then
            // selects from a table gone that does not exist, and fails.
            ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(h, "create table if not exists t(name text);", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(h);
            DataSourceObject& source = label.dataSources.at(0);
            source.kind = DataSourceKind::Custom;
            source.server = "Driver={SQLite3};Database=" + db + ";";
            source.tableName = "select name from gone";
            // Both bound objects take their value from the column "name" of the failing query.
            label.barcodes.at(0).reservedText = label.texts.at(0).reservedText = "name";
        }
        // What the preview shows of the same label without the bound objects.
        LabelDocument without = label;
        // The reference picture is the same label with the bound objects switched off; drawing it
        // must raise no message.
        without.barcodes.at(0).outputFlag = without.texts.at(0).outputFlag = false;
        scripted.clear();
        open("3", without);
        const QImage expected = window->boardPicture();
        EXPECT_TRUE(scripted.messages().empty());

        scripted.clear();
        open("3", label);
        // qWaitFor keeps the event loop running until the message arrives or 60 s pass, since the
        // message may come only after the window is shown.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !scripted.messages().empty(); }, 60000));
        // The board must match the reference pixel for pixel, so even an empty symbol or text
        // frame counts as drawn.
        EXPECT_TRUE(window->boardPicture() == expected) << "an object without its value was drawn";
        ASSERT_EQ(scripted.messages().size(), 1u);
        const std::string told = scripted.messages()[0];
        EXPECT_NE(told.find("预览中有对象没有画出，因为得不到它们的值"), std::string::npos) << told;
        EXPECT_NE(told.find("“条形码1”"), std::string::npos) << told;
        EXPECT_NE(told.find("“文字1”"), std::string::npos) << told;
        // The message must not use the word for printing: it speaks of the preview.
        EXPECT_EQ(told.find("打印"), std::string::npos) << "words of a print run: " << told;
    }
}

TEST_F(Preview, DrawsItsOwnTitleStripAboveTheButtonsAndClosesByIt) {
    open("25");
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    auto* strip = findControl<QLabel>(*window, "标签");
    auto* close = findControl<QPushButton>(*window, "关闭");
    ASSERT_TRUE(strip && close);
    EXPECT_TRUE(strip->property(kTitleStripProperty).toBool());
    EXPECT_EQ(strip->text(), window->windowTitle());
    EXPECT_EQ(close->text(), "×");
    // The close button's right edge mirrors the strip's left inset. With the strip at x = 4 in a
    // 900-wide window, the right edge is at 895.
    EXPECT_EQ(close->geometry().right(), window->width() - 1 - strip->x()) << "at the strip's end";
    EXPECT_LT(strip->geometry().bottom(), button(1)->y());
    close->click();
    EXPECT_FALSE(window->isVisible());
    // Closing by the strip's button rejects the dialog, as Cancel would.
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

TEST_F(Preview, ExactSheetsGiveExactPages) {
    // Twenty labels fill two sheets exactly, and one label more needs a third sheet.
    open("20");
    EXPECT_EQ(window->pageCount(), 2);
    open("21");
    EXPECT_EQ(window->pageCount(), 3);
}

TEST_F(Preview, ZoomScrollsBackAndKeepsThePage) {
    open("25");
    // Moving to page 2 first shows that a zoom change keeps the page.
    button(4)->click();
    auto* zoom = findControl<ComboBox>(*window, "打印预览组合框1");
    auto* vbar = findControl<QScrollBar>(*window, "纵向滚动条1");
    // Index 3 of the zoom list is 200 % and index 0 is fit.
    emit zoom->chosen(3);
    EXPECT_DOUBLE_EQ(window->zoomPercent(), 200);
    ASSERT_TRUE(vbar->isEnabled());
    vbar->setValue(50);
    // Scrolling moves by whole millimetres at the zoom. A value of 50 at 200 % puts the top at -50
    // × 200 = -10000.
    EXPECT_EQ(window->geometry().top, -50 * 200);
    emit zoom->chosen(0);  // fit: the whole sheet on the board, never enlarged
    EXPECT_LE(window->zoomPercent(), 100);
    EXPECT_EQ(vbar->value(), 0);
    EXPECT_FALSE(vbar->isEnabled());
    EXPECT_EQ(window->currentPage(), 2);
}

// Scrolled down to the sheet's foot, the board still draws the cells below
// its top edge: the fifth row of an A4 sheet of ten carries labels 9 and 10.
TEST_F(Preview, ScrolledToTheFootShowsTheLastRow) {
    open("10");
    auto* zoom = findControl<ComboBox>(*window, "打印预览组合框1");
    auto* vbar = findControl<QScrollBar>(*window, "纵向滚动条1");
    auto* hbar = findControl<QScrollBar>(*window, "横向滚动条1");
    emit zoom->chosen(3);  // 200 %: one column across the board at a time
    ASSERT_TRUE(vbar->isEnabled());
    // At 200 % with the vertical bar at its maximum, only the sheet's foot is on the board.
    vbar->setValue(vbar->maximum());
    std::set<std::string> shown;
    // Each horizontal position shows part of the sheet, and a set gathers the codes read at every
    // position. A barcode seen twice then counts once, and any code from a higher row would show
    // up as an extra entry.
    for (int across = 0; across <= hbar->maximum(); across += 20) {  // 20 mm steps across
        hbar->setValue(across);
        for (const std::string& t : test::barcodeTexts(window->boardPicture(), ZXing::BarcodeFormat::Code128))
            shown.insert(t);
    }
    EXPECT_EQ(shown, (std::set<std::string>{"9", "10"}));
}

TEST_F(Preview, PrintsTheChosenRange) {
    open("25");
    button(4)->click();
    // Option 2 prints the current page only. Page 2 at ten per sheet holds labels 11 to 20, so its
    // text contains "11".
    const auto previous = setModalWindowDriver(rangeDriver(2, "", true));
    button(2)->click();
    setModalWindowDriver(previous);
    ASSERT_EQ(fixture.jobs.size(), 1u);
    ASSERT_EQ(fixture.job().sheets.size(), 1u);  // only the sheet on show
    EXPECT_NE(fixture.job().textOf(0).find("11"), std::string::npos);

    // Cancel in the range window starts no job and leaves the range text empty.
    const auto cancel = setModalWindowDriver(rangeDriver(1, "", false));
    button(2)->click();
    setModalWindowDriver(cancel);
    EXPECT_EQ(fixture.jobs.size(), 1u);  // Cancel prints nothing
    EXPECT_EQ(program().printRangeText, "");
}

TEST_F(Preview, SavesThePictureByItsExtension) {
    open("10");
    QTemporaryDir dir;
    for (const char* name : {"sheet.png", "sheet.jpg", "sheet.bmp"}) {
        const QString path = dir.filePath(name);
        // Each save takes a path from the file prompt and an OK for the message that follows.
        // cmdSavePreviewImage returns whether the file was written.
        scripted.answerFile(path.toStdString()).answerMessage(MsgAnswer::Ok);
        EXPECT_TRUE(window->cmdSavePreviewImage()) << name;
        EXPECT_FALSE(QImage(path).isNull()) << name;
    }
    // The metafiles hold the sheet as a bitmap: a WMF starts with its
    // placeable-header key, an EMF has its signature at byte 40.
    for (const char* name : {"sheet.wmf", "sheet.emf"}) {
        const QString path = dir.filePath(name);
        scripted.answerFile(path.toStdString()).answerMessage(MsgAnswer::Ok);
        EXPECT_TRUE(window->cmdSavePreviewImage()) << name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        // More than 44 bytes are needed so that the four bytes read from byte 40 exist.
        ASSERT_GT(bytes.size(), 44) << name;
        if (path.endsWith(".wmf"))
            EXPECT_EQ(bytes.left(4), QByteArray::fromHex("d7cdc69a"));
        else
            EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF"));
    }
    // A folder that does not exist: the failure is reported.
    scripted.answerFile(dir.filePath("missing/sheet.png").toStdString()).answerMessage(MsgAnswer::Ok);
    EXPECT_FALSE(window->cmdSavePreviewImage());
    EXPECT_NE(scripted.messages().back().find("失败"), std::string::npos);
}

TEST(MultiLabelSheet, ThreeLabelFilesPrintToPdfAndDecodeAtTheirCells) {
    QTemporaryDir dir;
    resetProgram();
    const auto file = [&](const char* name) { return dir.filePath(name).toStdString(); };
    MultiLabelJob job;
    job.leftMargin = 5;
    job.topMargin = 4;
    job.horizontalGap = 2;
    job.verticalGap = 2;
    job.printBorder = true;
    const char* starts[] = {"7001", "8002", "9003"};
    for (int i = 0; i < 3; ++i) {
        const std::string path = file(("label" + std::to_string(i) + ".kvx").c_str());
        ASSERT_TRUE(writeLabelFile(serialBarcodeLabel(starts[i]), path));
        job.labelFiles.push_back(path);
    }
    const std::string pdf = file("multi.pdf");
    // PELVANTO_PRINT_TO is set before the printer is made and removed once the run is over, so the
    // job is written to the PDF file.
    qputenv("PELVANTO_PRINT_TO", QByteArray::fromStdString(pdf));
    const auto printer = makeLabelPrinter();
    SourceConnection database;
    const MultiLabelOutcome outcome = runMultiLabelPrint(*printer, database, job);
    qunsetenv("PELVANTO_PRINT_TO");
    ASSERT_TRUE(outcome.printed) << outcome.message;
    EXPECT_EQ(outcome.sheets, 1);

    const std::vector<QImage> pages = test::pdfPages(pdf, dir.path());
    ASSERT_EQ(pages.size(), 1u);
    // Cells: (5, 4), (97, 4) and, wrapped, (5, 61).
    const double cells[3][2] = {{5, 4}, {97, 4}, {5, 61}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::code128In(pages[0], cells[i][0], cells[i][1], 90, 55), starts[i]) << "label " << i;
}

TEST(MultiLabelSheet, AValueThatCannotFitEndsTheJobUnfinishedWithTheReason) {
    QTemporaryDir dir;
    resetProgram();
    // One value of 1 << 20 = 1048576 letters is too long to fit.
    std::ofstream(dir.filePath("values.txt").toStdString(), std::ios::binary)
        << std::string(1 << 20, 'A') << "\n";
    MultiLabelJob job;
    job.labelFiles = {dir.filePath("bound.kvx").toStdString()};
    ASSERT_TRUE(writeLabelFile(textSourceLabel("values.txt", 1, 1), job.labelFiles[0]));
    test::RecordedJob recorded;
    test::RecordingPrinter printer(recorded, 1, false);
    SourceConnection database;
    const MultiLabelOutcome outcome = runMultiLabelPrint(printer, database, job);
    EXPECT_FALSE(outcome.printed);
    EXPECT_EQ(outcome.sheets, 0);
    // The job is ended but not completed, and the message names the record that failed (the
    // first).
    EXPECT_NE(outcome.message.find("第 1 条记录"), std::string::npos) << outcome.message;
    EXPECT_TRUE(recorded.ended);
    EXPECT_FALSE(recorded.complete);
}

TEST(MultiLabelSheet, TheSheetsHeaderLabelIsReadBeforeTheRunAndALabelsOwnIsNotItsConcern) {
    QTemporaryDir dir;
    resetProgram();
    const std::string missing = dir.filePath("no-such-header.kvx").toStdString();
    // A label whose own page header names a file that is gone: the sheet
    // never prints a label's own header, so it prints.
    LabelDocument withHeader = serialBarcodeLabel("4004");
    withHeader.printLayout.printHeader = true;
    withHeader.printLayout.header.contentKind = 2;
    withHeader.printLayout.header.labelFile = missing;
    MultiLabelJob job;
    job.labelFiles = {dir.filePath("label.kvx").toStdString()};
    ASSERT_TRUE(writeLabelFile(withHeader, job.labelFiles[0]));
    {
        test::RecordedJob recorded;
        test::RecordingPrinter printer(recorded, 1, false);
        SourceConnection database;
        const MultiLabelOutcome outcome = runMultiLabelPrint(printer, database, job);
        EXPECT_TRUE(outcome.printed) << outcome.message;
    }
    // The sheet's own header label gone: nothing is printed, the file named.
    job.printHeader = true;
    job.header.contentKind = 2;
    job.header.labelFile = missing;
    test::RecordedJob recorded;
    test::RecordingPrinter printer(recorded, 1, false);
    SourceConnection database;
    const MultiLabelOutcome outcome = runMultiLabelPrint(printer, database, job);
    EXPECT_FALSE(outcome.printed);
    EXPECT_FALSE(recorded.started);
    EXPECT_NE(outcome.message.find("no-such-header.kvx"), std::string::npos) << outcome.message;
}

TEST(MultiLabelSheet, CancelledPrinterDialogPrintsNothing) {
    resetProgram();
    test::RecordedJob recorded;
    // This recording printer's dialog is cancelled, which outcome.cancelled reports.
    test::RecordingPrinter printer(recorded, 1, true);
    SourceConnection database;
    MultiLabelJob job;
    // The label file does not exist, yet the result is a cancellation with no sheets, not a file
    // error.
    job.labelFiles = {"/nonexistent.kvx"};
    const MultiLabelOutcome outcome = runMultiLabelPrint(printer, database, job);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.printed);
    EXPECT_TRUE(recorded.sheets.empty());
}

}  // namespace
}  // namespace pelvanto
