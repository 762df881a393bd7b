#include "print/source_check.h"

#include <set>
#include <utility>
#include <vector>

#include "core/data_binding.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/bound_fields.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/reconnect.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "data/source_opening.h"
#include "print/header_label_file.h"

namespace pelvanto {

namespace {

// The source numbers that objects take values from.
std::set<int32_t> boundSourceNumbers(const LabelDocument& d) {
    std::set<int32_t> numbers;
    auto take = [&](const auto& o) {
        if (isBoundToDataSource(o) && o.dataSourceNumber <= static_cast<int32_t>(d.dataSources.size()))
            numbers.insert(o.dataSourceNumber);
    };
    for (const auto& o : d.barcodes) take(o);
    for (const auto& o : d.paragraphs) take(o);
    for (const auto& o : d.texts) take(o);
    for (const auto& o : d.pictures) take(o);
    return numbers;
}

// The content formulas of the objects that take their value from one, with
// the object's name.
std::vector<std::pair<std::string, std::string>> formulas(const LabelDocument& d) {
    std::vector<std::pair<std::string, std::string>> out;
    auto take = [&](const auto& o, bool isFormula) {
        if (isFormula && !o.formula.empty()) out.emplace_back(o.name, o.formula);
    };
    for (const auto& o : d.barcodes) take(o, o.dataType == 4);
    for (const auto& o : d.paragraphs) take(o, o.contentType == 3);
    for (const auto& o : d.texts) take(o, o.contentType == 6);
    return out;
}

std::string translated(const char* key, const char* defaultText) {
    return translateText(7, 70, key, defaultText);
}

// The user's message: the run's failure, the data source, the reason.
std::string sourceMessage(const std::string& sourceName, const std::string& reason) {
    return translated("LabTriPubTriInfo71", "标签打印失败！") + "\r\n" +
           translated("LabTriPubTriInfo92", "数据源: ") + sourceName + "\r\n" + reason;
}

// Why the source did not open: the text file's own reason, else the driver's.
std::string openFailure(const SourceConnection& connection, const std::string& folder,
                        const DataSourceObject& source) {
    if (source.kind == DataSourceKind::TextFile) {
        const std::string file = resolveSourceFile(folder, source.server);
        if (file.empty()) return textFileNotFound(folder, source.server);
        return textSourceRefusal(file);
    }
    return connection.lastError();
}

// The reason as a sentence of its own: the message goes on after it.
void endSentence(std::string& text) {
    for (std::string_view stop : {"。", "！", "？", ".", "!", "?"})
        if (text.size() >= stop.size() && text.compare(text.size() - stop.size(), stop.size(), stop) == 0)
            return;
    text += translated("LabTriPubTriRefuse21", "。");
}

// The first record of the run of every printing object bound to source
// `number`, read as the run reads it: the failure of the first that gives
// no value.
std::optional<SourceCheckFailure> firstRecordFailure(const LabelDocument& d, const std::string& folder,
                                                     int32_t number, SourceConnection& run) {
    const DataSourceObject& source = d.dataSources[static_cast<std::size_t>(number - 1)];
    std::optional<SourceCheckFailure> found;
    auto visit = [&](const auto& list) {
        for (const auto& o : list) {
            if (found || o.hidden || !o.outputFlag || !isBoundToDataSource(o) || o.dataSourceNumber != number)
                continue;
            const std::optional<std::string> field = boundFieldName(o, source);
            if (!field) continue;  // firstUnresolvedField tells of these
            std::string failure;
            fetchDataSourceValue(folder, source, run, *field, 1, &failure);
            if (failure.empty()) continue;
            endSentence(failure);
            const std::string record = std::to_string(recordNumberForLabel(source, 1));
            found = SourceCheckFailure{
                "the object \"" + o.name + "\" has no value for record " + record + " of the field \"" +
                    *field + "\" of the data source \"" + source.name + "\": " + failure,
                fillTextMarks(
                    translated("LabTriPubTriRefuse2",
                               "对象“%1”没有第 %2 条记录的值（数据源“%3”，字段“%4”）：%5没有打印任何标签。"),
                    {o.name, record, source.name, *field, failure})};
        }
    };
    visit(d.barcodes);
    visit(d.paragraphs);
    visit(d.texts);
    visit(d.pictures);
    return found;
}

// What the user is told when a bound field cannot be resolved: the object,
// its data source and its field, one to a line.
std::string unresolvedFieldMessage(const UnresolvedField& f) {
    std::string text = translateText(7, 70, "LabTriPubTriInfo71", "标签打印失败！");
    text += "\r\n" + translateText(7, 70, "LabTriPubTriInfo91", "对象: ") + f.objectName;
    if (f.sourceName.empty())
        return text + "\r\n" +
               translateText(7, 70, "LabTriPubTriInfo94", "该对象没有连接标签中的数据源，没有打印任何标签。");
    text += "\r\n" + translateText(7, 70, "LabTriPubTriInfo92", "数据源: ") + f.sourceName;
    if (f.fieldName.empty() && f.fieldPosition <= 0)
        return text + "\r\n" +
               translateText(7, 70, "LabTriPubTriInfo95", "该对象没有选择数据源字段，没有打印任何标签。");
    text += "\r\n" + translateText(7, 70, "LabTriPubTriInfo93", "字段: ") +
            (f.fieldName.empty() ? "#" + std::to_string(f.fieldPosition) : f.fieldName);
    return text + "\r\n" +
           translateText(7, 70, "LabTriPubTriInfo96", "数据源中没有这个字段，没有打印任何标签。");
}

std::optional<SourceCheckFailure> checkSourcesOf(const LabelDocument& document, SourceConnection& run) {
    const std::string folder = labelFileFolder(document.info.filePath);
    for (const int32_t number : boundSourceNumbers(document)) {
        const DataSourceObject& source = document.dataSources[number - 1];
        // Opened on the run's connection: the read of its query below takes
        // it over, so a print opens each source once.
        SourceConnection& connection = run;
        const std::string name = source.name.empty() ? std::to_string(number) : source.name;
        if (!openDataSource(connection, folder, source)) {
            const std::string why = openFailure(connection, folder, source);
            return SourceCheckFailure{
                "the data source \"" + name + "\" cannot be connected" + (why.empty() ? "" : ": " + why),
                sourceMessage(name, translated("LabTriPubTriRefuse5", "数据源连接失败：") + why)};
        }
        // A refused query gives no rows: labels without their data.
        if (const std::string why = sourceQueryRefusal(connection, source); !why.empty())
            return SourceCheckFailure{
                "the query of the data source \"" + name + "\" is refused: " + why,
                sourceMessage(name, translated("LabTriPubTriRefuse6", "数据源的查询失败：") + why)};
        // A source whose query runs gives its columns: every bound field must
        // be one of them, or its objects print nothing on every label. A
        // query the driver fails (a table or column gone, a time-out) stops
        // the run with the driver's reason. It runs on the run's connection,
        // which keeps its rows for the run.
        if (source.kind != DataSourceKind::TextFile && source.kind != DataSourceKind::Edb &&
            !source.tableName.empty()) {
            const SourceConnection::StreamedRows& rows = queryRowsForRun(folder, source, run);
            if (!rows.openFailure.empty())
                return SourceCheckFailure{
                    "the " + std::string(rows.queryFailed ? "query of the " : "") + "data source \"" + name +
                        "\" " + (rows.queryFailed ? "failed: " : "cannot be connected: ") + rows.openReason,
                    sourceMessage(name, rows.openFailure)};
            if (const auto missing = firstFieldMissingFrom(document, number, rows.columns)) {
                const UnresolvedField& f = *missing;
                return SourceCheckFailure{
                    unresolvedFieldReason(f),
                    translated("LabTriPubTriInfo71", "标签打印失败！") + "\r\n" +
                        translated("LabTriPubTriInfo91", "对象: ") + f.objectName + "\r\n" +
                        translated("LabTriPubTriInfo92", "数据源: ") + f.sourceName + "\r\n" +
                        translated("LabTriPubTriInfo93", "字段: ") + f.fieldName + "\r\n" +
                        translated("LabTriPubTriInfo96", "数据源中没有这个字段，没有打印任何标签。")};
            }
        }
        if (auto failure = firstRecordFailure(document, folder, number, run)) return failure;
    }
    for (const auto& [objectName, formula] : formulas(document))
        if (const std::string why = formulaQueryFailure(run, formula); !why.empty())
            return SourceCheckFailure{"the SQL of the formula of \"" + objectName + "\" is refused: " + why,
                                      translated("LabTriPubTriInfo71", "标签打印失败！") + "\r\n" +
                                          translated("LabTriPubTriInfo91", "对象: ") + objectName + "\r\n" +
                                          why};
    return std::nullopt;
}

}  // namespace

namespace {

std::optional<SourceCheckFailure> checkBoundSourcesOn(const LabelDocument& document, SourceConnection& run) {
    if (auto failure = checkSourcesOf(document, run)) return failure;
    // A page header that is a label file prints with the data sources of
    // that label (its own header is never printed).
    const PrintLayout& layout = document.printLayout;
    if (layout.printHeader && layout.header.contentKind == 2 && !layout.header.labelFile.empty()) {
        LabelDocument header;
        if (auto unread = readHeaderLabelFile(layout.header.labelFile, header))
            return SourceCheckFailure{unread->reason, translated("LabTriPubTriInfo71", "标签打印失败！") +
                                                          "\r\n" + unread->message};
        if (auto failure = checkSourcesOf(header, run))
            return SourceCheckFailure{
                "the page header label \"" + layout.header.labelFile + "\": " + failure->reason,
                translated("LabTriPubTriInfo99", "页眉标签: ") + layout.header.labelFile + "\r\n" +
                    failure->message};
    }
    return std::nullopt;
}

}  // namespace

std::optional<SourceCheckFailure> checkBoundSources(const LabelDocument& document) {
    SourceConnection run;
    run.startRun();
    return checkBoundSourcesOn(document, run);
}

std::optional<SourceCheckFailure> checkLabelBindings(const LabelDocument& document, SourceConnection& run) {
    std::optional<SourceCheckFailure> failure;
    if (const std::optional<UnresolvedField> field = firstUnresolvedField(document))
        failure = SourceCheckFailure{unresolvedFieldReason(*field), unresolvedFieldMessage(*field)};
    else
        failure = checkBoundSourcesOn(document, run);
    if (failure)
        run.dropRun();
    else
        run.carryIntoRun();
    return failure;
}

std::optional<SourceCheckFailure> checkLabelBindings(const LabelDocument& document) {
    SourceConnection run;
    return checkLabelBindings(document, run);
}

std::optional<std::string> unconnectableDataSource(const LabelDocument& document) {
    if (auto failure = checkBoundSources(document)) return failure->reason;
    return std::nullopt;
}

}  // namespace pelvanto
