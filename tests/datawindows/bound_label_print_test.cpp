// A label bound to data without editing files by hand, end to end: the text
// source set up in the data-source window, a text bound to one of its fields
// through the binding combos, the label printed to a PDF, and pdftotext
// reading every record back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>

#include "core/new_document.h"
#include "core/program.h"
#include "data/driver_map.h"
#include "datawindows/data_binding_combos.h"
#include "datawindows/data_source_window.h"
#include "platform/prompts.h"
#include "print/label_printer.h"
#include "print/print_run.h"
#include "print/print_settings.h"
#include "windows/combo_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

// A print run of the test's own: the program folder and the PDF it prints
// to in a folder of their own, no printer window or prompt shown, and the
// program as it was before once the run is over.
struct PdfRun {
    QTemporaryDir dir;
    std::string folder = dir.path().toStdString();
    std::string pdf = folder + "/run.pdf";
    LabelPrinterFactory previousPrinter;
    PrintWindowRoutine previousWindow;
    ScriptedPrompts scripted;
    PromptsGuard guard{scripted};
    PdfRun() {
        setenv("PELVANTO_HOME", folder.c_str(), 1);
        setenv("PELVANTO_PRINT_TO", pdf.c_str(), 1);
        previousPrinter = setLabelPrinterFactory({});
        previousWindow = setPrintWindowRoutine({});
        resetProgram();
    }
    ~PdfRun() {
        setLabelPrinterFactory(previousPrinter);
        setPrintWindowRoutine(previousWindow);
        unsetenv("PELVANTO_PRINT_TO");
        unsetenv("PELVANTO_HOME");
        resetProgram();
    }
};

// A new label of 90 x 55 mm laid out on A4, printed without the printer
// dialog, with a layer for its data sources and one for its objects.
void startA4SheetOfLabels(LabelDocument& d) {
    initNewLabelDocument(d);
    d.printLayout.paperWidth = "210.00";
    d.printLayout.paperHeight = "297.00";
    d.printLayout.autoLayout = true;
    d.printLayout.showPrinterDialog = false;
    d.page.labelWidth = "90.00";
    d.page.labelHeight = "55.00";
    d.page.layerCount = 2;
}

// A printing text that takes its value from `field` of data source `source`.
TextObject boundText(int32_t source, const std::string& field) {
    TextObject name;
    name.name = "文字1";
    name.contentType = 3;  // from a data source
    name.dataSourceNumber = source;
    name.reservedText = field;
    name.fontName = "Arial";
    name.fontSize = 12;
    name.x1 = 2;
    name.y1 = 2;
    name.x2 = 50;
    name.y2 = 10;
    name.layer = 2;
    name.outputFlag = true;
    return name;
}

TEST(BoundLabel, PrintsEveryRecordOfItsSourceToPdf) {
    PdfRun run;
    const std::string& folder = run.folder;
    const std::string& pdf = run.pdf;
    const std::string items = folder + "/items.txt";
    std::ofstream(items, std::ios::binary) << "P-001,Apple\nP-002,Pear\nP-003,Quince\n";

    Program& p = program();
    LabelDocument& d = p.currentDocument;
    startA4SheetOfLabels(d);
    DataSourceObject source;
    source.name = "数据源1";
    source.layer = 1;
    d.dataSources = {source};
    p.dataSourceDefaults = source;
    p.currentObjectIndex = 1;

    // The source, set up in its window.
    const ModalWindowDriver previousDriver = setModalWindowDriver([&](QWidget& w) {
        findControl<QLineEdit>(w, "数据源_文本文件编辑框1")->setText(QString::fromStdString(items));
        auto* layouts = findControl<ComboBox>(w, "组合框1");
        layouts->setCurrentIndex(3);  // comma separated
        emit layouts->chosen(3);
        findControl<QPushButton>(w, "按钮3")->click();
        if (w.isVisible()) static_cast<QDialog&>(w).reject();
    });
    ASSERT_EQ(editCurrentDataSource(DataSourceKind::TextFile), 1);
    setModalWindowDriver(previousDriver);
    ASSERT_TRUE(d.dataSources[0].connected);

    // A text bound through the combos, as a property page stores the choice.
    QComboBox sources, fields;
    fillDataSourceCombos(sources, 0, fields, 0);
    sources.setCurrentIndex(1);
    fillFieldNameCombo(sources.currentIndex(), fields);
    fields.setCurrentIndex(1);
    TextObject name = boundText(sources.currentIndex(), fields.currentText().toStdString());
    name.dataField = fields.currentIndex();
    EXPECT_EQ(name.reservedText, "字段2");
    d.texts = {name};

    const PrintOutcome outcome = startPrintRun();
    EXPECT_EQ(outcome.result, PrintOutcome::Result::Printed) << outcome.message;
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const std::string printed = text.readAllStandardOutput().toStdString();
    for (const char* record : {"Apple", "Pear", "Quince"})
        EXPECT_NE(printed.find(record), std::string::npos) << record << " in\n" << printed;
    EXPECT_EQ(printed.find("P-00"), std::string::npos);
}

// The statements that SQLite connections of this process run whose text
// holds kCountedMark: the SQLite ODBC driver runs in the process, so every
// connection it opens gets this trace.
constexpr const char* kCountedMark = "counted_query";
std::atomic<int> countedRuns{0};

int countRun(unsigned, void*, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    if (sql && std::strstr(sql, kCountedMark)) ++countedRuns;
    return 0;
}

int traceConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countRun, nullptr);
    return SQLITE_OK;
}

bool hasSqliteDriver() {
    const auto d = registeredOdbcDrivers();
    return std::find(d.begin(), d.end(), "SQLite3") != d.end();
}

// A label whose text reads a stored query: one print of its records runs the
// query once, however many checks and labels the print has; a run that is
// refused before it begins runs it once too. A quantity past what a run
// counts is refused before anything prints.
TEST(BoundLabel, ASourceQueryRunsOnceAPrint) {
    if (!hasSqliteDriver()) GTEST_SKIP() << "the SQLite3 ODBC driver (libsqliteodbc) is not registered";
    PdfRun run;
    const std::string db = run.folder + "/items.db";
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(h,
                               "CREATE TABLE t (n INTEGER, name TEXT);"
                               "INSERT INTO t VALUES (1, 'Apple'), (2, 'Pear'), (3, 'Quince');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));

    LabelDocument& d = program().currentDocument;
    startA4SheetOfLabels(d);
    DataSourceObject source;
    source.name = "数据源1";
    source.layer = 1;
    source.kind = DataSourceKind::Custom;
    source.connected = true;
    source.server = "Driver={SQLite3};Database=" + db + ";";
    source.tableName = std::string("select n, name from t as ") + kCountedMark + " order by n";
    source.fieldNames = "n,name";
    source.firstRecord = 1;
    source.lastRecord = 3;
    TextObject name = boundText(1, "name");
    const LabelDocument bound = [&] {
        LabelDocument b = d;
        b.dataSources = {source};
        b.texts = {name};
        return b;
    }();

    struct Case {
        const char* what;
        std::function<void(LabelDocument&)> change;
        PrintOutcome::Result result;
        int runs;
    };
    const Case cases[] = {
        {"three records", [](LabelDocument&) {}, PrintOutcome::Result::Printed, 1},
        {"one record", [](LabelDocument& l) { l.dataSources[0].lastRecord = 1; },
         PrintOutcome::Result::Printed, 1},
        {"a first record below 1",
         [](LabelDocument& l) { l.dataSources[0].firstRecord = std::numeric_limits<int32_t>::min(); },
         PrintOutcome::Result::Failed, 1},
        {"a bound field the query lacks",
         [](LabelDocument& l) {
             l.dataSources[0].fieldNames = "n,name,code";
             l.texts[0].reservedText = "code";
         },
         PrintOutcome::Result::Failed, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        program().currentDocument = bound;
        c.change(program().currentDocument);
        countedRuns = 0;
        const PrintOutcome outcome = startPrintRun();
        EXPECT_EQ(outcome.result, c.result) << outcome.message;
        // A refused run may never step its statement (the SQLite driver
        // runs one at its first fetch): at most once.
        if (c.result == PrintOutcome::Result::Printed)
            EXPECT_EQ(countedRuns.load(), c.runs);
        else
            EXPECT_LE(countedRuns.load(), c.runs);
    }
    program().currentDocument = bound;
    program().currentDocument.dataSources[0].firstRecord = std::numeric_limits<int32_t>::min();
    const PrintOutcome below = startPrintRun();
    EXPECT_NE(below.message.find("-2147483648"), std::string::npos) << below.message;

    // A label without data sources prints its quantity; one past what a run
    // counts is refused, naming it, before a sheet is made.
    program().currentDocument = d;
    TextObject fixed = name;
    fixed.contentType = 0;
    fixed.reservedText = "Fixed";
    program().currentDocument.texts = {fixed};
    setRunQuantityOverride(std::string("999999999999"));
    const PrintOutcome tooMany = startPrintRun();
    setRunQuantityOverride(std::nullopt);
    EXPECT_EQ(tooMany.result, PrintOutcome::Result::Failed);
    EXPECT_NE(tooMany.message.find("999999999999"), std::string::npos) << tooMany.message;

    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
}

}  // namespace
}  // namespace pelvanto
