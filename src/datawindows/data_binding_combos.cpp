#include "datawindows/data_binding_combos.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/bound_fields.h"
#include "data/connection_texts.h"
#include "data/text_layouts.h"
#include "datawindows/preview_model.h"
#include "datawindows/source_window_rules.h"
#include "datawindows/text_file_preview.h"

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

// A text source saved without its field list (the program's own writer
// keeps none for a text file): the made names of the fields its file's
// first lines hold, the file found as the print run finds it (a relative
// name beside the label, against the label's folder), in the pack's word.
std::vector<std::string> textFileFieldNames(const LabelDocument& document, const DataSourceObject& source) {
    const std::string resolved = resolveSourceFile(labelFileFolder(document.info.filePath), source.server);
    if (resolved.empty()) return {};
    const int layout = source.delimiterOption;
    std::string why;
    const auto text = TextFilePreview::open(
        resolved, layout, textLayoutDelimiter(layout, source.delimiterText, source.delimiterText),
        PreviewModel::kFetchRows, why);
    std::vector<std::string> names;
    for (std::size_t i = 1; text && i <= text->fieldCount(); ++i)
        names.push_back(madeFieldName(static_cast<int>(i)));
    return names;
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
    const DataSourceObject& source = document.dataSources[static_cast<std::size_t>(sourceNumber - 1)];
    std::vector<std::string> names = sourceFieldList(source);
    if (names.empty() && source.kind == DataSourceKind::TextFile)
        names = textFileFieldNames(document, source);
    return names;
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
