#include "datawindows/data_binding_combos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/bound_fields.h"

namespace pelvanto {

namespace {

void fill(QComboBox& combo, const std::vector<std::string>& items, int32_t current,
          const std::string& placeholder = {}) {
    const QSignalBlocker quiet(&combo);
    combo.clear();
    for (const std::string& item : items) combo.addItem(QString::fromStdString(item));
    combo.setPlaceholderText(QString::fromStdString(placeholder));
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

void fillDataSourceCombos(QComboBox& sources, int32_t sourceNumber, QComboBox& fields, int32_t fieldPosition,
                          const std::string& storedName) {
    const LabelDocument& document = program().currentDocument;
    fill(sources, dataSourceComboItems(document), sourceNumber);
    const std::vector<std::string> names = sourceFieldNames(document, sourceNumber);
    if (storedName.empty() || sourceNumber < 1 || names.empty()) {
        fill(fields, names, fieldPosition);
        return;
    }
    // The field is found by the name the object stores, as the print run
    // reads it; a name the source no longer has shows as it stands, marked
    // as not found, and no other field stands in for it.
    const DataSourceObject& source = document.dataSources[static_cast<std::size_t>(sourceNumber - 1)];
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameBoundField(source, names[i], storedName)) {
            fill(fields, names, static_cast<int32_t>(i));
            return;
        }
    fill(fields, names, -1,
         fillTextMarks(translateText(7, 70, "LabTriPubTriInfo98", "%1（未找到）"), {storedName}));
}

void fillFieldNameCombo(int32_t sourceNumber, QComboBox& fields) {
    fill(fields, sourceFieldNames(program().currentDocument, sourceNumber), -1);
}

}  // namespace pelvanto
