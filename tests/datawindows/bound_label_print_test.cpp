// A label bound to data without editing files by hand, end to end: the text
// source set up in the data-source window, a text bound to one of its fields
// through the binding combos, the label printed to a PDF, and pdftotext
// reading every record back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <fstream>

#include "core/new_document.h"
#include "core/program.h"
#include "datawindows/data_binding_combos.h"
#include "datawindows/data_source_window.h"
#include "platform/prompts.h"
#include "print/label_printer.h"
#include "print/print_run.h"
#include "windows/combo_box.h"
#include "windows/window_definition.h"

namespace pelvanto {
namespace {

TEST(BoundLabel, PrintsEveryRecordOfItsSourceToPdf) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    setenv("PELVANTO_HOME", folder.c_str(), 1);
    const std::string pdf = folder + "/run.pdf";
    setenv("PELVANTO_PRINT_TO", pdf.c_str(), 1);
    const LabelPrinterFactory previousPrinter = setLabelPrinterFactory({});
    const PrintWindowRoutine previousWindow = setPrintWindowRoutine({});
    ScriptedPrompts scripted;
    PromptsGuard guard(scripted);
    resetProgram();
    const std::string items = folder + "/items.txt";
    std::ofstream(items, std::ios::binary) << "P-001,Apple\nP-002,Pear\nP-003,Quince\n";

    Program& p = program();
    LabelDocument& d = p.currentDocument;
    initNewLabelDocument(d);
    d.printLayout.paperWidth = "210.00";
    d.printLayout.paperHeight = "297.00";
    d.printLayout.autoLayout = true;
    d.printLayout.showPrinterDialog = false;
    d.page.labelWidth = "90.00";
    d.page.labelHeight = "55.00";
    d.page.layerCount = 2;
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
    TextObject name;
    name.name = "文字1";
    name.contentType = 3;  // from a data source
    name.dataSourceNumber = sources.currentIndex();
    name.dataField = fields.currentIndex();
    name.reservedText = fields.currentText().toStdString();
    EXPECT_EQ(name.reservedText, "字段2");
    name.fontName = "Arial";
    name.fontSize = 12;
    name.x1 = 2;
    name.y1 = 2;
    name.x2 = 50;
    name.y2 = 10;
    name.layer = 2;
    name.outputFlag = true;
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

    setLabelPrinterFactory(previousPrinter);
    setPrintWindowRoutine(previousWindow);
    unsetenv("PELVANTO_PRINT_TO");
    unsetenv("PELVANTO_HOME");
    resetProgram();
}

}  // namespace
}  // namespace pelvanto
