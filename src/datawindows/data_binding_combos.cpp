#include "datawindows/data_binding_combos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program.h"

namespace pelvanto {

namespace {

void fill(QComboBox& combo, const std::vector<std::string>& items, int32_t current) {
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
    combo.setCurrentIndex(current >= 0 && current < combo.count() ? current : -1);
}

}  // namespace

std::vector<std::string> dataSourceComboItems(const LabelDocument& document) {
    std::vector<std::string> items = {"@N/A"};
    for (const DataSourceObject& source : document.dataSources)
        items.push_back("@" + source.name + (source.alias.empty() ? "" : "(" + source.alias + ")"));
    return items;
}

std::vector<std::string> sourceFieldNames(const LabelDocument& document, int32_t sourceNumber) {
    std::vector<std::string> names;
    if (sourceNumber < 1 || sourceNumber > static_cast<int32_t>(document.dataSources.size())) return names;
    const std::string& text = document.dataSources[sourceNumber - 1].fieldNames;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) names.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

void fillDataSourceCombos(QComboBox& sources, int32_t sourceNumber, QComboBox& fields,
                          int32_t fieldPosition) {
    const LabelDocument& document = program().currentDocument;
    fill(sources, dataSourceComboItems(document), sourceNumber);
    fill(fields, sourceFieldNames(document, sourceNumber), fieldPosition);
}

void fillFieldNameCombo(int32_t sourceNumber, QComboBox& fields) {
    fill(fields, sourceFieldNames(program().currentDocument, sourceNumber), -1);
}

}  // namespace pelvanto
