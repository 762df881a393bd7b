/*
 * Builds the registry entries that picture the data windows: one per data-source kind page, from 1
 * to 12, plus one each for the formula, data-processing, command-line and import windows. Each
 * entry pairs a name with a taker. The taker sets up whatever shared program state its window
 * reads, builds the window on the stack, shows it, lets pending events run three times and grabs
 * its image. The formula, command-line and import takers start from a reset program, so they do
 * not depend on what an earlier taker left behind.
 */
#include "datawindows/data_source_screens.h"

#include <QApplication>
#include <QTabWidget>

#include "core/kind_names.h"
#include "core/program.h"
#include "core/translation.h"
#include "datawindows/command_line_data_window.h"
#include "datawindows/data_processing_window.h"
#include "datawindows/data_source_window.h"
#include "datawindows/formula_window.h"
#include "datawindows/import_table_window.h"
#include "windows/screen_check.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

// Indexed by kind minus one: entry 0 names kind 1 and entry 11 names kind 12.
constexpr const char* kPageNames[12] = {"Text", "MySql",  "Excel",     "DBase",  "Access", "Edb",
                                        "Db2",  "Oracle", "SqlServer", "Custom", "Sqlite", "PostgreSql"};

// The values are empty apart from the kind, so the page shows no stored settings, and the empty
// label folder resolves no relative paths.
QImage windowOnKind(int kind) {
    SourceEditValues values;
    values.kind = kind;
    DataSourceWindow window(firstObjectName(ObjectType::DataSource), "", kind, values);
    window.show();
    // Three rounds of event processing let show, layout and paint events run before the screen is
    // grabbed.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return grabScreen(window);
}

QImage shot(QWidget& window) {
    window.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return grabScreen(window);
}

// A label with two sources, a barcode, a text and a paragraph to list.
void sampleLabel() {
    // Starts from a fresh program so that the two sources, the barcode and the text are the
    // document's only content.
    resetProgram();
    LabelDocument& d = program().currentDocument;
    // The names and fields as a user of the pack would give them.
    for (const std::string& fields :
         {inInterfaceLanguage("编号,名称,数量", "編號,名稱,數量", "Number,Name,Quantity"),
          inInterfaceLanguage("批号", "批號", "Batch")}) {
        DataSourceObject source;
        // Each name is the kind name plus the list size before the push plus one, giving the
        // suffixes 1 and 2.
        source.name = kindName(ObjectType::DataSource) + std::to_string(d.dataSources.size() + 1);
        source.fieldNames = fields;
        d.dataSources.push_back(source);
    }
    d.dataSources[1].alias = inInterfaceLanguage("产品", "產品", "Product");
    BarcodeObject barcode;
    barcode.name = firstObjectName(ObjectType::Barcode);
    barcode.inputFlag = true;
    barcode.layer = 1;
    d.barcodes.push_back(barcode);
    TextObject text;
    text.name = firstObjectName(ObjectType::Text);
    text.alias = inInterfaceLanguage("品名", "品名", "Item");
    text.layer = 2;
    d.texts.push_back(text);
    // Two layers, because the barcode sits on layer 1 and the text on layer 2.
    d.page.layerCount = 2;
}

QImage formulaWindow() {
    sampleLabel();
    // The formula begins with the first field name of the first sample source, so the window has a
    // field it can match.
    program().textDefaults.formula = inInterfaceLanguage("编号", "編號", "Number") + "|1@+||+||-@+";
    program().formulaTargetType = ObjectType::Text;
    FormulaDataWindow window;
    return shot(window);
}

QImage commandLineWindow() {
    sampleLabel();
    CommandLineDataWindow window;
    return shot(window);
}

QImage processingWindow() {
    // The window holds the rule by reference, so the string must outlive the window; both live in
    // this function.
    std::string rule = "1|2|1|1";
    DataProcessingWindow window(rule);
    return shot(window);
}

QImage importWindow() {
    resetProgram();
    program().importKind = DataSourceKind::Excel;
    ImportTableWindow window;
    return shot(window);
}

}  // namespace

std::vector<DataWindowScreen> dataWindowScreens() {
    std::vector<DataWindowScreen> screens;
    // The lambda captures kind by value, so each entry opens its own page rather than the loop's
    // final value.
    for (int kind = 1; kind <= 12; ++kind)
        screens.push_back(
            {std::string("DataSourceWindow-") + kPageNames[kind - 1], [kind] { return windowOnKind(kind); }});
    screens.push_back({"FormulaDataWindow", formulaWindow});
    screens.push_back({"DataProcessingWindow", processingWindow});
    screens.push_back({"CommandLineDataWindow", commandLineWindow});
    screens.push_back({"ImportTableWindow", importWindow});
    return screens;
}

}  // namespace pelvanto
