// A label whose bound barcode names a field its data source cannot give is
// never printed with the barcode's sample: the command-line print and the
// designer's print stop before the first sheet and name the object and the
// field; a label that stores the field's position alone prints that field.
// In the data-source window the field checks change only the checks, and a
// source with no field checked is not accepted.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTreeView>
#include <fstream>

#include "files/label_file_writer.h"
#include "journey_fixture.h"
#include "samples/sample_labels.h"
#include "support/pdf_barcodes.h"

namespace pelvanto {
namespace {

// How the barcode of the label names its field, and what it prints: the
// value of the first record, or nothing at all (nullptr).
struct Binding {
    const char* what;
    int32_t position;
    const char* name;
    const char* printed;
    const char* toldField;  // how the command line names the field, in Chinese
};
const Binding kBindings[] = {
    {"a field name the source lacks", 1, "字段5", nullptr,
     "；字段: 字段5；数据源中没有这个字段，没有打印任何标签。"},
    {"no field", -1, "", nullptr, "；该对象没有选择数据源字段，没有打印任何标签。"},
    {"a position past the source's fields", 4, "", nullptr,
     "；字段: #5；数据源中没有这个字段，没有打印任何标签。"},
    {"a label saved with the position and no name", 1, "", "CODE-X1", nullptr},
    {"the field by its name", 0, "字段1", "PART-A1", nullptr},
};

class SourceFieldsJourney : public test::Journey {
  protected:
    // Two records of two fields; the barcode "条形码1" bound as `b` says.
    std::string writeLabel(const Binding& b, const char* fields = "字段1,字段2") {
        std::ofstream(path("parts.txt")) << "PART-A1,CODE-X1\nPART-B2,CODE-X2\n";
        LabelDocument doc = textSourceLabel("parts.txt", 1, 2);
        DataSourceObject& s = doc.dataSources[0];
        s.name = "数据源1";
        s.delimiterOption = 3;  // comma separated
        s.delimiterText = ",";
        s.fieldNames = fields;
        // The source's icon on the label, where a double click opens its window.
        s.x1 = 80, s.y1 = 45, s.x2 = 88, s.y2 = 53;
        BarcodeObject& barcode = doc.barcodes[0];
        barcode.name = "条形码1";
        barcode.barcodeData = "CODE 128 B";  // the sample, never to be printed
        barcode.dataField = b.position;
        barcode.reservedText = b.name;
        const std::string file = path("parts.kvx");
        EXPECT_TRUE(writeLabelFile(doc, file));
        return file;
    }
    std::vector<std::string> printedBarcodes() {
        std::vector<std::string> all;
        for (const QImage& page : test::pdfPages(printedPdf(), QString::fromStdString(folder())))
            for (const std::string& text : test::barcodeTexts(page, ZXing::BarcodeFormat::Code128))
                all.push_back(text);
        return all;
    }
};

TEST_F(SourceFieldsJourney, TheCommandLinePrintStopsOnAFieldItCannotResolve) {
    for (const Binding& b : kBindings) {
        SCOPED_TRACE(b.what);
        std::filesystem::remove(printedPdf());
        const std::string file = writeLabel(b);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);  // the journey's program folder and PDF
        p.start(PELVANTO_PROGRAM_DIR "/pelvanto", {"pp/", QString::fromStdString(file)});
        ASSERT_TRUE(p.waitForFinished(120000));
        const std::string said = p.readAllStandardError().toStdString();
        if (!b.printed) {
            EXPECT_EQ(p.exitCode(), 1) << said;
            EXPECT_NE(said.find("pelvanto: 打印失败：对象: 条形码1；数据源: 数据源1"), std::string::npos)
                << said;
            EXPECT_NE(said.find(b.toldField), std::string::npos) << said;
            EXPECT_EQ(said.find("the "), std::string::npos) << "English in a Chinese run: " << said;
            EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "a sheet was printed";
        } else {
            ASSERT_EQ(p.exitCode(), 0) << said;
            const std::vector<std::string> printed = printedBarcodes();
            EXPECT_NE(std::find(printed.begin(), printed.end(), b.printed), printed.end())
                << ::testing::PrintToString(printed);
            EXPECT_EQ(std::find(printed.begin(), printed.end(), "CODE 128 B"), printed.end());
        }
    }
}

TEST_F(SourceFieldsJourney, TheDesignersPrintSaysTheSameAndPrintsNothing) {
    for (const Binding& b : kBindings) {
        if (b.printed) continue;
        SCOPED_TRACE(b.what);
        std::filesystem::remove(printedPdf());
        restart({writeLabel(b)});
        prompts.clear();
        trigger("标签(&F)/打印");
        const std::vector<std::string> said = prompts.messages();
        ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
        EXPECT_NE(said[0].find("条形码1"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("数据源1"), std::string::npos) << said[0];
        if (b.name[0] != '\0') {
            EXPECT_NE(said[0].find(b.name), std::string::npos) << said[0];
        }
        EXPECT_FALSE(std::filesystem::exists(printedPdf())) << "a sheet was printed";
    }
}

// Each pack makes the text-file field names in its own word (字段1, 欄位1,
// Field1); a label keeps the names it was made with, and prints the same
// whichever pack prints it.
TEST_F(SourceFieldsJourney, ALabelPrintsTheSameInEveryPack) {
    struct Case {
        const char* fields;  // as the pack that made the label named them
        const char* bound;
        const char* language;  // [Otherset] language of the pack that prints it
        const char* printed;
    } cases[] = {
        {"字段1,字段2", "字段1", "2", "PART-A1"},
        {"字段1,字段2", "字段2", "1", "CODE-X1"},
        {"Field1,Field2", "Field2", "0", "CODE-X1"},
        {"欄位1,欄位2", "欄位1", "2", "PART-A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.bound) + " in language " + c.language);
        std::filesystem::remove(printedPdf());
        const std::string file = writeLabel({"", 0, c.bound, c.printed, nullptr}, c.fields);
        writeSetting("Otherset", "language", c.language);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(PELVANTO_PROGRAM_DIR "/pelvanto", {"pp/", QString::fromStdString(file)});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const std::vector<std::string> printed = printedBarcodes();
        EXPECT_NE(std::find(printed.begin(), printed.end(), c.printed), printed.end())
            << ::testing::PrintToString(printed);
    }
    writeSetting("Otherset", "language", "0");
}

// Opening the data-source window of a label made in another pack and
// pressing OK changes no field name and no binding: the label prints as before.
TEST_F(SourceFieldsJourney, OkInTheDataSourceWindowRenamesNoField) {
    const std::string file = writeLabel({"", 1, "Field2", "CODE-X1", nullptr}, "Field1,Field2");
    restart({file});
    bool answered = false;
    whenWindowOpens([&](QWidget& window) {
        answered = true;
        click(window, "按钮3");  // OK, nothing changed
    });
    doubleClickAt(at(82, 47));
    ASSERT_EQ(windowsNotOpened(), 0u);
    ASSERT_TRUE(answered);
    EXPECT_EQ(program().currentDocument.dataSources[0].fieldNames, "Field1,Field2");
    EXPECT_EQ(program().currentDocument.barcodes[0].reservedText, "Field2");
    std::filesystem::remove(printedPdf());
    prompts.clear();
    trigger("标签(&F)/打印");
    EXPECT_TRUE(prompts.messages().empty()) << ::testing::PrintToString(prompts.messages());
    const std::vector<std::string> printed = printedBarcodes();
    EXPECT_NE(std::find(printed.begin(), printed.end(), "CODE-X1"), printed.end())
        << ::testing::PrintToString(printed);
}

TEST_F(SourceFieldsJourney, TheFieldChecksChangeOnlyTheChecksAndNoFieldIsNoSource) {
    std::ofstream(path("parts.txt")) << "PART-A1,CODE-X1\nPART-B2,CODE-X2\nPART-C3,CODE-X3\n";
    start();
    drawWithTool(12, at(80, 45), at(86, 50));
    ASSERT_EQ(program().currentDocument.dataSources.size(), 1u);
    whenWindowOpens([&](QWidget& window) {
        in<QLineEdit>(window, "数据源_文本文件编辑框1")->setText(QString::fromStdString(path("parts.txt")));
        auto* layouts = in<QComboBox>(window, "组合框1");
        layouts->setCurrentIndex(3);  // comma separated
        emit layouts->activated(3);
        QApplication::processEvents();
        auto* preview = in<QTreeView>(window, "超级列表框1");
        ASSERT_EQ(preview->model()->rowCount(), 3);
        ASSERT_EQ(preview->model()->columnCount(), 3);            // the row number and two fields
        for (const char* button : {"按钮5", "按钮6", "按钮7"}) {  // 全选, 取消, 反选
            click(window, button);
            EXPECT_EQ(preview->model()->rowCount(), 3) << button;
            EXPECT_EQ(preview->model()->columnCount(), 3) << button;
        }
        click(window, "按钮3");  // OK
    });
    doubleClickAt(at(82, 47));
    ASSERT_EQ(windowsNotOpened(), 0u);
    const DataSourceObject& source = program().currentDocument.dataSources[0];
    EXPECT_TRUE(source.connected);
    EXPECT_EQ(source.fieldNames, "字段1,字段2");
    EXPECT_EQ(source.lastRecord, 3);
}

TEST_F(SourceFieldsJourney, OnADatabaseTheChecksCheckAllNoneOrTheOthers) {
    const std::string file = path("goods.db");
    {
        QProcess sqlite;
        sqlite.start("sqlite3", {QString::fromStdString(file),
                                 "CREATE TABLE goods (code TEXT, name TEXT, tag TEXT);"
                                 "INSERT INTO goods VALUES ('A-1','Apple','RED');"});
        if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
            GTEST_SKIP() << "the sqlite3 tool is not there";
    }
    start();
    drawWithTool(12, at(80, 45), at(86, 50));
    bool checked = false;
    whenWindowOpens([&](QWidget& window) {
        auto* kinds = in<QComboBox>(window, "数据源属性组合框1");
        kinds->setCurrentIndex(9);  // custom
        emit kinds->activated(9);
        QApplication::processEvents();
        in<QPlainTextEdit>(window, "数据源_自定义编辑框1")
            ->setPlainText(QString::fromStdString("Driver={SQLite3};Database=" + file + ";"));
        click(window, "数据源_自定义按钮1");  // connect: the first table, its first field checked
        auto* fields = in<QListWidget>(window, "字段列表框");
        if (fields->count() != 3) return;  // no SQLite ODBC driver: the journey has nothing to check
        checked = true;
        auto* preview = in<QTreeView>(window, "超级列表框1");
        const auto states = [&] {
            std::string s;
            for (int i = 0; i < fields->count(); ++i)
                s += fields->item(i)->checkState() == Qt::Checked ? 'x' : '-';
            return s;
        };
        EXPECT_EQ(states(), "x--");
        click(window, "按钮7");  // 反选
        EXPECT_EQ(states(), "-xx");
        EXPECT_EQ(preview->model()->columnCount(), 2);
        click(window, "按钮5");  // 全选
        EXPECT_EQ(states(), "xxx");
        EXPECT_EQ(preview->model()->columnCount(), 3);
        EXPECT_EQ(preview->model()->rowCount(), 1);
        click(window, "按钮6");  // 取消
        EXPECT_EQ(states(), "---");
        prompts.clear();
        click(window, "按钮3");  // OK with no field checked
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0], "没有选择字段,请勾选要使用的字段!");
        EXPECT_TRUE(window.isVisible()) << "the window accepted a source with no field";
    });
    doubleClickAt(at(82, 47));
    ASSERT_EQ(windowsNotOpened(), 0u);
    if (!checked) GTEST_SKIP() << "the SQLite3 ODBC driver is not registered";
    EXPECT_FALSE(program().currentDocument.dataSources[0].connected);
    EXPECT_TRUE(program().currentDocument.dataSources[0].fieldNames.empty());
}

}  // namespace
}  // namespace pelvanto
