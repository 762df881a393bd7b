// A barcode, a text and a paragraph (and, from the text file, a picture)
// bound to different fields of one source (a text file with three fields a line, SQLite through ODBC, the
// MariaDB test server), through the property panel and again through each
// object's property window; the label saved, closed, opened again,
// previewed and printed: every record's value decodes from its barcode and
// reads from its text on the printed sheets.
#include <sqlite3.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <fstream>
#include <set>

#include "data/driver_map.h"
#include "files/label_file_reader.h"
#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "samples/sample_labels.h"
#include "setup/print_preview_window.h"
#include "support/pdf_barcodes.h"
#include "windows/combo_box.h"

namespace pelvanto {
namespace {

// One row of the goods used by every source. The journey checks the bindings through zero-based
// dataField values: paragraph 0 (code), text 1 (name), barcode 2 (tag) and picture 3. Only the
// text file carries the grey, as a picture path in its fourth column.
struct Record {
    const char* code;  // field 1: the paragraph's
    const char* name;  // field 2: the text's
    const char* tag;   // field 3: the barcode's
    int grey;          // field 4 of the text file: a picture of this grey, the picture's
};
// Three records fill one sheet. The preview expects exactly one page, and the picture check below
// loops over exactly three cells.
const Record kRecords[] = {
    {"A-1001", "Apple", "RED-01", 0},
    {"B-2002", "Pear", "GREEN-02", 110},
    {"C-3003", "Quince", "GOLD-03", 200},
};

// The mean grey of the 3 × 3 mm square centred at (x, y) mm of a page.
double meanGrey(const QImage& page, double xMm, double yMm) {
    // Converts millimetres to whole pixels of the rendered page as mm / 25.4 inches times
    // kPdfPictureDpi, truncated. For 25.4 mm the result is exactly kPdfPictureDpi pixels.
    const auto px = [](double mm) { return static_cast<int>(mm / 25.4 * test::kPdfPictureDpi); };
    // The square starts 1.5 mm left of and above the centre, so (x, y) is its middle.
    const QImage square = page.copy(px(xMm - 1.5), px(yMm - 1.5), px(3), px(3));
    double sum = 0;
    for (int y = 0; y < square.height(); ++y)
        for (int x = 0; x < square.width(); ++x) sum += qGray(square.pixel(x, y));
    // An empty copy gives a null image whose loops never run. Returning -1 then avoids dividing by
    // zero, and it lies outside every grey of 0–255, so the EXPECT_NEAR below fails.
    return square.isNull() ? -1 : sum / (square.width() * square.height());
}

// Treats an empty variable the same as an unset one, so callers only have to test for nullptr.
const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The name must match a registered ODBC driver exactly. The SQL tests skip rather than fail on a
// machine without it.
bool hasDriver(const char* name) {
    const auto d = registeredOdbcDrivers();
    return std::find(d.begin(), d.end(), name) != d.end();
}

enum class Route { Panel, Window };
// googletest calls PrintTo to name the Route parameter in failure messages.
void PrintTo(Route route, std::ostream* out) { *out << (route == Route::Panel ? "the panel" : "the window"); }

// A list chosen as a click in its drop-down chooses it.
void choose(QComboBox* list, int index) {
    ASSERT_NE(list, nullptr);
    ASSERT_LT(index, list->count()) << list->objectName().toStdString();
    // setCurrentIndex alone does not emit activated. Emitting it by hand runs the handlers a
    // user's pick in the drop-down would run. processEvents then lets any queued updates land
    // before the next step.
    list->setCurrentIndex(index);
    emit list->activated(index);
    QApplication::processEvents();
}

// A control with the name may be a one-line or a multi-line box. The line edit is tried first, and
// a missing control only records a failure, so the remaining steps still run.
void setBox(QWidget& window, const char* name, const std::string& text) {
    if (auto* line = findControl<QLineEdit>(window, name))
        line->setText(QString::fromStdString(text));
    else if (auto* memo = findControl<QPlainTextEdit>(window, name))
        memo->setPlainText(QString::fromStdString(text));
    else
        ADD_FAILURE() << "no box " << name;
}

// The table must appear exactly once. The item is scrolled into view first because visualItemRect
// of an item outside the viewport gives a point the click would miss. A real mouse click is used
// so the list's click handling runs.
void pickTable(QWidget& window, const QString& table) {
    auto* tables = findControl<QListWidget>(window, "表名列表框");
    ASSERT_NE(tables, nullptr);
    const auto found = tables->findItems(table, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << table.toStdString();
    tables->scrollToItem(found[0]);
    QTest::mouseClick(tables->viewport(), Qt::LeftButton, {}, tables->visualItemRect(found[0]).center());
    QApplication::processEvents();
}

// Kinds are counted from one and the combo from zero: kind 10 selects index 9, kind 2 selects
// index 1.
void chooseKind(QWidget& window, int kind) {
    choose(findControl<QComboBox>(window, "数据源属性组合框1"), kind - 1);
}

class BindingJourney : public test::Journey {
  protected:
    // The data source object drawn, then set up in the window its double
    // click opens.
    void drawSource(const std::function<void(QWidget&)>& setUp) {
        // The source is drawn in a small box away from the other objects, so the double click at
        // (82, 47) lands on it and on nothing else.
        drawWithTool(12, at(80, 45), at(86, 50));
        ASSERT_EQ(program().currentDocument.dataSources.size(), 1u);
        // The handler is registered before the double click so it catches the window that click
        // opens. It clicks OK itself, and windowsNotOpened then tells whether the window ever
        // appeared.
        whenWindowOpens([setUp](QWidget& window) {
            setUp(window);
            click(window, "按钮3");  // OK
        });
        doubleClickAt(at(82, 47));
        ASSERT_EQ(windowsNotOpened(), 0u) << "the data source's window did not open";
        ASSERT_TRUE(program().currentDocument.dataSources[0].connected) << "the source did not connect";
    }

    // The bindings chosen on the panel page or in the property window, whose
    // controls share their names.
    static void bindBarcode(QWidget& root) {
        // Field indices are zero-based. Index 2 is the third field, the tag, which the journey
        // later checks as dataField 2 and as the saved field name fields[2].
        choose(in<QComboBox>(root, "条码属性组合框1"), 8);  // Code 128 B
        choose(in<QComboBox>(root, "条码属性组合框15"), BarcodeDataType::DataSource);
        choose(in<QComboBox>(root, "条码属性组合框6"), 1);
        choose(in<QComboBox>(root, "条码属性组合框7"), 2);  // the tag
    }
    static void bindText(QWidget& root) {
        choose(in<QComboBox>(root, "文字属性组合框10"), TextContentType::DataSource);
        choose(in<QComboBox>(root, "文字属性组合框5"), 1);
        // Index 1 is the second field, the name, checked as dataField 1.
        choose(in<QComboBox>(root, "文字属性组合框6"), 1);  // the name
    }
    static void bindPicture(QWidget& root) {
        choose(in<QComboBox>(root, "图片属性组合框1"), PictureDataType::Database);
        choose(in<QComboBox>(root, "图片属性组合框3"), 1);
        // Index 3 exists only for the text file's four columns, which is why only that case binds
        // a picture.
        choose(in<QComboBox>(root, "图片属性组合框4"), 3);  // the picture file
    }
    static void bindParagraph(QWidget& root) {
        choose(in<QComboBox>(root, "段落属性组合框7"), ParagraphContentType::DataSource);
        choose(in<QComboBox>(root, "段落属性组合框3"), 1);
        // Index 0 is the first field, the code, checked as dataField 0.
        choose(in<QComboBox>(root, "段落属性组合框4"), 0);  // the code
    }

    // The window route opens the object's window with a double click, or
    // (a paragraph's double click edits it in place, a picture's opens the
    // picture editor) from the Edit menu.
    void bind(Route route, QPoint where, void (*binding)(QWidget&), bool fromTheMenu = false) {
        // On the panel route, a click selects the object and the binding is made on the client
        // area's property controls. On the window route, the same binding function runs inside the
        // object's own window, since the controls share their names.
        if (route == Route::Panel) {
            clickAt(where);
            binding(w().client());
        } else {
            whenWindowOpens([binding](QWidget& window) { binding(window); });
            if (fromTheMenu) {
                clickAt(where);
                trigger("编辑(&E)/对象属性");
            } else {
                doubleClickAt(where);
            }
            EXPECT_EQ(windowsNotOpened(), 0u) << "the object's window did not open";
        }
        settle();
    }

    void journey(Route route, const std::function<void(QWidget&)>& setUpSource,
                 const std::vector<std::string>& fields) {
        // Only the text-file case passes four field names. The SQL cases pass three and so skip
        // every picture step.
        const bool withPicture = fields.size() > 3;
        start();
        drawSource(setUpSource);
        // Each later bind point falls inside one of these rectangles: (10, 10) in the barcode,
        // (10, 34) in the text, (60, 35) in the paragraph and (78, 9) in the picture.
        drawWithTool(1, at(3, 3), at(40, 20));
        drawWithTool(10, at(3, 30), at(40, 38));
        drawParagraph(at(45, 30), at(85, 40), "x", at(70, 52));
        ASSERT_EQ(program().currentDocument.paragraphs.size(), 1u);
        if (withPicture) {
            // The picture tool asks for a file. A white (255) placeholder answers it, so a
            // record's darker grey on the printed sheet shows that the binding replaced the
            // placeholder.
            prompts.answerFile(writePicture("placeholder.png", 255));
            drawWithTool(11, at(72, 3), at(84, 15));
            ASSERT_EQ(program().currentDocument.pictures.size(), 1u);
            bind(route, at(78, 9), bindPicture, true);
            EXPECT_EQ(program().currentDocument.pictures[0].dataField, 3);
        }
        bind(route, at(10, 10), bindBarcode);
        bind(route, at(10, 34), bindText);
        bind(route, at(60, 35), bindParagraph, true);
        const LabelDocument& d = program().currentDocument;
        EXPECT_EQ(d.barcodes[0].dataType, BarcodeDataType::DataSource);
        EXPECT_EQ(d.barcodes[0].dataField, 2);
        EXPECT_EQ(d.texts[0].dataField, 1);
        EXPECT_EQ(d.paragraphs[0].dataField, 0);
        expectCanvasShowsTheDocument("the bindings");

        // Saved, closed, opened again.
        const std::string file = path("bound.kvx");
        // The save asks for a file name and then shows a message. Both answers are queued before
        // the menu item fires.
        prompts.answerFile(file).answerMessage(MsgAnswer::Ok);
        trigger("标签(&F)/保存(&S)");
        ASSERT_TRUE(std::filesystem::exists(file));
        LabelDocument back;
        // The saved file is read apart from the running program, so the stored field names are
        // checked as written to disk.
        ASSERT_TRUE(readLabelFile(file, back));
        EXPECT_EQ(back.barcodes[0].reservedText, fields[2]) << "the barcode's field name";
        EXPECT_EQ(back.texts[0].reservedText, fields[1]);
        EXPECT_EQ(back.paragraphs[0].reservedText, fields[0]);
        if (withPicture) {
            EXPECT_EQ(back.pictures[0].pictureDataType, PictureDataType::Database);
            EXPECT_EQ(back.pictures[0].fieldCaption, fields[3]);
        }
        trigger("标签(&F)/关闭(&C)");
        // Closing empties the current document, so the later open can only restore the bindings
        // from the file.
        EXPECT_TRUE(program().currentDocument.barcodes.empty());
        prompts.answerFile(file);
        trigger("标签(&F)/打开(&O)");
        ASSERT_EQ(program().currentDocument.info.filePath, file);
        expectCanvasShowsTheDocument("the label opened again");

        // Previewed: one sheet holds the three records.
        int64_t previewPages = -1;
        // previewPages stays -1 when no preview window opens, and the EXPECT below then fails.
        whenWindowOpens([&](QWidget& window) {
            if (auto* preview = dynamic_cast<PrintPreviewWindow*>(&window))
                previewPages = preview->pageCount();
            click(window, "打印预览按钮6");  // close
        });
        trigger("标签(&F)/打印预览(&V)");
        EXPECT_EQ(previewPages, 1);

        // Printed.
        prompts.clear();
        trigger("标签(&F)/打印");
        ASSERT_TRUE(std::filesystem::exists(printedPdf())) << "nothing printed";
        const auto pages = test::pdfPages(printedPdf(), QString::fromStdString(folder()));
        ASSERT_EQ(pages.size(), 1u);
        // Decoding order follows position on the page, not record order. Both lists are sorted so
        // they compare as multisets of tags.
        std::vector<std::string> decoded = test::barcodeTexts(pages[0], ZXing::BarcodeFormat::Code128);
        std::sort(decoded.begin(), decoded.end());
        std::vector<std::string> tags;
        for (const Record& r : kRecords) tags.push_back(r.tag);
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(decoded, tags);
        QProcess text;
        // The "-" argument makes pdftotext write the text to standard output.
        text.start("pdftotext", {QString::fromStdString(printedPdf()), "-"});
        ASSERT_TRUE(text.waitForFinished(30000));
        const std::string printed = text.readAllStandardOutput().toStdString();
        for (const Record& r : kRecords) {
            EXPECT_NE(printed.find(r.name), std::string::npos) << r.name << " in\n" << printed;
            EXPECT_NE(printed.find(r.code), std::string::npos) << r.code << " in\n" << printed;
        }
        // Each label shows its record's picture: the cells of the sheet are
        // 90 × 55 mm from margins of 5 and 4 mm with gaps of 2 mm.
        for (int i = 0; withPicture && i < 3; ++i) {
            // Cell i sits in column i % 2 and row i / 2, with a pitch of 90 + 2 = 92 mm across and
            // 55 + 2 = 57 mm down. The offsets 78 and 9 are the centre of the picture drawn from
            // (72, 3) to (84, 15). For i = 1: x = 5 + 92 + 78 = 175, y = 4 + 0 + 9 = 13. For i =
            // 2: x = 83, y = 70.
            const double x = 5 + (i % 2) * 92 + 78, y = 4 + (i / 2) * 57 + 9;
            EXPECT_NEAR(meanGrey(pages[0], x, y), kRecords[i].grey, 40) << "the picture of record " << i + 1;
        }
    }

    std::string writePicture(const std::string& name, int grey) {
        // The picture is a solid 40 × 40 square of one grey, so any sample inside it reads that
        // grey.
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(QColor(grey, grey, grey));
        EXPECT_TRUE(picture.save(QString::fromStdString(path(name))));
        return path(name);
    }
    std::string writeTextFile() {
        const std::string file = path("goods.txt");
        // The file is opened in binary mode so each line ends in a bare "\n". Each line is code,
        // name, tag and the path of a picture in the record's grey, separated by commas.
        std::ofstream out(file, std::ios::binary);
        for (const Record& r : kRecords)
            out << r.code << "," << r.name << "," << r.tag << ","
                << writePicture(std::string(r.code) + ".png", r.grey) << "\n";
        return file;
    }
    std::string writeSqlite() {
        const std::string file = path("goods.db");
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // The table has no picture column, so these sources bind three fields only.
        sqlite3_exec(db, "CREATE TABLE goods (code TEXT, name TEXT, tag TEXT)", nullptr, nullptr, nullptr);
        for (const Record& r : kRecords) {
            const std::string sql =
                std::string("INSERT INTO goods VALUES ('") + r.code + "','" + r.name + "','" + r.tag + "')";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        }
        sqlite3_close(db);
        return file;
    }
};

// A label whose text source became a database: the barcode still stores the
// text file's field. Its field box shows that name, marked as not found,
// rather than the database field at the stored position, until the user
// picks a field.
TEST_F(BindingJourney, TheFieldBoxShowsAStoredFieldTheSourceLacksAsNotFound) {
    // The stored label keeps the text file's field name "字段1" in its barcode and text. The source
    // is then switched to an SQLite query whose fields are code, name and tag, which do not
    // include that name.
    LabelDocument doc = textSourceLabel("unused.txt", 1, 1);
    DataSourceObject& source = doc.dataSources[0];
    source.kind = DataSourceKind::Custom;
    source.server = "Driver={SQLite3};Database=" + writeSqlite() + ";";
    source.tableName = "select * from goods";
    source.fieldNames = "code,name,tag";
    const std::string file = path("moved.kvx");
    ASSERT_TRUE(writeLabelFile(doc, file));
    start({file});
    clickAt(at(40, 20));
    auto* fields = in<QComboBox>(w(), "条码属性组合框7");
    ASSERT_NE(fields, nullptr);
    // Index -1 means no entry is selected. The stored name appears only as placeholder text with
    // the not-found mark, not as the field at the stored position.
    EXPECT_EQ(fields->currentIndex(), -1) << fields->currentText().toStdString();
    EXPECT_EQ(fields->placeholderText().toStdString(), "字段1（未找到）");
    EXPECT_EQ(program().currentDocument.barcodes[0].reservedText, "字段1");
    choose(fields, 1);
    // Picking a field replaces the stored name with the chosen one.
    EXPECT_EQ(program().currentDocument.barcodes[0].reservedText, "name");
    EXPECT_EQ(fields->currentIndex(), 1);
    // The text's field box alike, not the field at the stored position.
    clickAt(at(6, 43));
    auto* textFields = in<QComboBox>(w(), "文字属性组合框6");
    ASSERT_NE(textFields, nullptr);
    EXPECT_EQ(textFields->currentIndex(), -1) << textFields->currentText().toStdString();
    EXPECT_EQ(textFields->placeholderText().toStdString(), "字段1（未找到）");
    EXPECT_EQ(program().currentDocument.texts[0].reservedText, "字段1");
}

class BindingJourneyByRoute : public BindingJourney, public ::testing::WithParamInterface<Route> {};

TEST_P(BindingJourneyByRoute, ATextFileWithFourFieldsALine) {
    const std::string file = writeTextFile();
    journey(GetParam(),
            [file](QWidget& window) {
                setBox(window, "数据源_文本文件编辑框1", file);
                // Index 3 is the comma-separated choice, matching the commas writeTextFile puts
                // between fields.
                choose(findControl<QComboBox>(window, "组合框1"), 3);  // comma separated
            },
            {"字段1", "字段2", "字段3", "字段4"});
}

TEST_P(BindingJourneyByRoute, SqliteThroughOdbc) {
    if (!hasDriver("SQLite3")) GTEST_SKIP() << "the SQLite3 ODBC driver is not registered";
    const std::string file = writeSqlite();
    journey(GetParam(),
            [file](QWidget& window) {
                chooseKind(window, 10);
                setBox(window, "数据源_自定义编辑框1", "Driver={SQLite3};Database=" + file + ";");
                click(window, "数据源_自定义按钮1");
                pickTable(window, "goods");
                click(window, "按钮5");  // every field
            },
            {"code", "name", "tag"});
}

TEST_P(BindingJourneyByRoute, TheMariaDbTestServer) {
    const char* host = env("PELVANTO_TEST_MYSQL_HOST");
    const char* database = env("PELVANTO_TEST_MYSQL_DATABASE");
    const char* user = env("PELVANTO_TEST_MYSQL_USER");
    const char* socket = env("PELVANTO_TEST_MYSQL_SOCKET");
    if (!host || !database || !user || !socket)
        GTEST_SKIP() << "no MariaDB test server (scripts/test-services)";
    if (!hasDriver("MariaDB Unicode")) GTEST_SKIP() << "the MariaDB ODBC driver is not registered";
    // Each route drops and recreates a table of its own, so the Panel and Window runs never share
    // rows on the server.
    const std::string table = GetParam() == Route::Panel ? "journey_goods_panel" : "journey_goods_window";
    {
        std::string sql = "DROP TABLE IF EXISTS " + table + "; CREATE TABLE " + table +
                          " (code VARCHAR(20), name VARCHAR(40), tag VARCHAR(20)); INSERT INTO " + table +
                          " VALUES ";
        // Comparing the address with kRecords marks the first record, which gets no leading comma.
        // The result is one VALUES list of three rows.
        for (const Record& r : kRecords)
            sql += std::string(&r == kRecords ? "" : ",") + "('" + r.code + "','" + r.name + "','" + r.tag +
                   "')";
        QProcess client;
        // The client connects over the socket as root with --no-defaults, so it reads no option
        // files. The script goes in through standard input, and closeWriteChannel sends end of
        // file so the client runs it and exits.
        client.start("mariadb", {"--no-defaults", "-S", socket, "-uroot", database});
        ASSERT_TRUE(client.waitForStarted());
        client.write((sql + ";").c_str());
        client.closeWriteChannel();
        ASSERT_TRUE(client.waitForFinished(30000));
        ASSERT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
    }
    // Port and password may be unset. Their boxes are then filled with empty text.
    const char* port = env("PELVANTO_TEST_MYSQL_PORT");
    const char* password = env("PELVANTO_TEST_MYSQL_PASSWORD");
    journey(GetParam(),
            [=](QWidget& window) {
                chooseKind(window, 2);
                setBox(window, "数据源_MySQL编辑框1", host);
                setBox(window, "数据源_MySQL编辑框2", database);
                setBox(window, "数据源_MySQL编辑框5", port ? port : "");
                setBox(window, "数据源_MySQL编辑框6", user);
                setBox(window, "数据源_MySQL编辑框7", password ? password : "");
                click(window, "数据源_MySQL按钮1");
                pickTable(window, QString::fromStdString(table));
                click(window, "按钮5");  // every field
            },
            {"code", "name", "tag"});
}

// The name generator gives the two instances the readable suffixes Panel and Window.
INSTANTIATE_TEST_SUITE_P(Routes, BindingJourneyByRoute, ::testing::Values(Route::Panel, Route::Window),
                         [](const auto& info) { return info.param == Route::Panel ? "Panel" : "Window"; });

}  // namespace
}  // namespace pelvanto
