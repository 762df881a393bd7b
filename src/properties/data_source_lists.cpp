/*
 * Builds the display texts of the data-source and field combo boxes from a label document, and
 * fills Qt combo boxes with them. The source list puts "@N/A" at index 0 and then one entry per
 * source, so a combo index equals the 1-based source number that dataSourceFieldNames takes.
 * fillDataSourceCombos relies on this by passing its source index straight on as n. Every refill
 * and selection runs under a QSignalBlocker, so filling raises no change signals.
 * findComboItemByText maps a stored text back to an index.
 */
#include "properties/data_source_lists.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "core/program.h"
#include "core/records.h"

namespace pelvanto {

std::vector<std::string> dataSourceListTexts(const LabelDocument& document) {
    std::vector<std::string> texts{"@N/A"};
    for (const DataSourceObject& s : document.dataSources)
        texts.push_back("@" + s.name + (s.alias.empty() ? "" : "(" + s.alias + ")"));
    return texts;
}

std::vector<std::string> dataSourceFieldNames(const LabelDocument& document, int32_t n) {
    std::vector<std::string> names;
    // An n of 0 (the "@N/A" entry) or one past the last source yields an empty list.
    if (n < 1 || n > static_cast<int32_t>(document.dataSources.size())) return names;
    const std::string& list = document.dataSources[n - 1].fieldNames;
    size_t start = 0;
    // For "a,,b": "a" is pushed; the empty piece between the commas is skipped; "b" ends at the
    // size, and start becomes 5, which stops the loop. An empty list stops after one pass.
    while (start <= list.size()) {
        const size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) names.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    return names;
}

namespace {

void fillFields(const LabelDocument& document, int32_t n, QComboBox& fields) {
    const QSignalBlocker block(fields);
    fields.clear();
    for (const std::string& name : dataSourceFieldNames(document, n))
        fields.addItem(QString::fromStdString(name));
}

}  // namespace

void fillDataSourceCombos(QComboBox& sources, int32_t sourceIndex, QComboBox& fields, int32_t fieldIndex) {
    const LabelDocument& document = program().currentDocument;
    {
        const QSignalBlocker block(sources);
        sources.clear();
        for (const std::string& text : dataSourceListTexts(document))
            sources.addItem(QString::fromStdString(text));
        sources.setCurrentIndex(sourceIndex);
    }
    fillFields(document, sourceIndex, fields);
    const QSignalBlocker block(fields);
    fields.setCurrentIndex(fieldIndex);
}

void fillFieldNameCombo(int32_t n, QComboBox& fields) {
    fillFields(program().currentDocument, n, fields);
    const QSignalBlocker block(fields);
    fields.setCurrentIndex(-1);
}

int findComboItemByText(const QComboBox& list, const std::string& text) {
    const QString wanted = QString::fromStdString(text);
    for (int i = 0; i < list.count(); ++i)
        if (list.itemText(i) == wanted) return i;
    // With no match this returns the last index, or -1 for an empty list.
    return list.count() - 1;
}

}  // namespace pelvanto
