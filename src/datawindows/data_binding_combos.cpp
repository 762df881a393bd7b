#include "datawindows/data_binding_combos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program.h"
#include "data/bound_fields.h"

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
    if (sourceNumber < 1 || sourceNumber > static_cast<int32_t>(document.dataSources.size())) return {};
    return sourceFieldList(document.dataSources[sourceNumber - 1]);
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
