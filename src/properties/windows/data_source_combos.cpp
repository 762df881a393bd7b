/*
 * Fills Qt combo boxes from the current document's data-source objects. The source list gets
 * "@N/A" at index 0, so data source n (counted from 1) sits at index n. The field list shows
 * source n's comma-separated field names.
 */
#include "properties/windows/data_source_combos.h"

#include "core/program.h"

namespace pelvanto {

void fillFieldNameCombo(int32_t n, QComboBox& fields) {
    // Clearing first means an out-of-range n leaves an empty field list.
    fields.clear();
    const auto& sources = program().currentDocument.dataSources;
    if (n < 1 || n > static_cast<int32_t>(sources.size())) return;
    const QStringList names = QString::fromStdString(sources[n - 1].fieldNames).split(',');
    // Each item's data is its position among all split parts, empty ones included. For example,
    // "a,,b" gives a→1 and b→3.
    for (int i = 0; i < names.size(); ++i)
        if (!names[i].isEmpty()) fields.addItem(names[i], i + 1);
}

void fillDataSourceCombos(QComboBox& sources, int32_t n, QComboBox& fields, int32_t k) {
    sources.clear();
    sources.addItem("@N/A");
    for (const DataSourceObject& s : program().currentDocument.dataSources) {
        std::string item = "@" + s.name;
        if (!s.alias.empty()) item += "(" + s.alias + ")";
        sources.addItem(QString::fromStdString(item));
    }
    fillFieldNameCombo(n, fields);
    // n = 0 selects "@N/A", which leaves the field list empty.
    sources.setCurrentIndex(n >= 0 && n < sources.count() ? n : -1);
    fields.setCurrentIndex(k >= 0 && k < fields.count() ? k : -1);
}

}  // namespace pelvanto
