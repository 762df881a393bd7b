#include "datawindows/data_source_screens.h"

#include <QApplication>
#include <QTabWidget>

#include "datawindows/data_source_window.h"
#include "windows/window_definition.h"

namespace pelvanto {

namespace {

constexpr const char* kPageNames[12] = {"Text", "MySql",  "Excel",     "DBase",  "Access", "Edb",
                                        "Db2",  "Oracle", "SqlServer", "Custom", "Sqlite", "PostgreSql"};

QImage windowOnKind(int kind) {
    SourceEditValues values;
    values.kind = kind;
    DataSourceWindow window("数据源1", "", kind, values);
    window.show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return window.grab().toImage();
}

}  // namespace

std::vector<DataWindowScreen> dataWindowScreens() {
    std::vector<DataWindowScreen> screens;
    for (int kind = 1; kind <= 12; ++kind)
        screens.push_back(
            {std::string("DataSourceWindow-") + kPageNames[kind - 1], [kind] { return windowOnKind(kind); }});
    return screens;
}

}  // namespace pelvanto
