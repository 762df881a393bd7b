#include "print/source_check.h"

#include <set>
#include <utility>
#include <vector>

#include "core/records.h"
#include "data/bound_fields.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/reconnect.h"
#include "data/source_connection.h"
#include "data/source_opening.h"

namespace pelvanto {

namespace {

// The source numbers that objects take values from (the data-source content
// type of each kind).
std::set<int32_t> boundSourceNumbers(const LabelDocument& d) {
    std::set<int32_t> numbers;
    auto take = [&](bool bound, int32_t number) {
        if (bound && number >= 1 && number <= static_cast<int32_t>(d.dataSources.size()))
            numbers.insert(number);
    };
    for (const auto& o : d.barcodes) take(o.dataType == 2, o.dataSourceNumber);
    for (const auto& o : d.paragraphs) take(o.contentType == 1, o.dataSourceNumber);
    for (const auto& o : d.texts) take(o.contentType == 3, o.dataSourceNumber);
    for (const auto& o : d.pictures) take(o.pictureDataType == 2, o.dataSourceNumber);
    return numbers;
}

// The content formulas of the objects that take their value from one, with
// the object's name.
std::vector<std::pair<std::string, std::string>> formulas(const LabelDocument& d) {
    std::vector<std::pair<std::string, std::string>> out;
    auto take = [&](bool isFormula, const std::string& name, const std::string& formula) {
        if (isFormula && !formula.empty()) out.emplace_back(name, formula);
    };
    for (const auto& o : d.barcodes) take(o.dataType == 4, o.name, o.formula);
    for (const auto& o : d.paragraphs) take(o.contentType == 3, o.name, o.formula);
    for (const auto& o : d.texts) take(o.contentType == 6, o.name, o.formula);
    return out;
}

}  // namespace

std::optional<std::string> unconnectableDataSource(const LabelDocument& document) {
    const std::string folder = labelFileFolder(document.info.filePath);
    for (const int32_t number : boundSourceNumbers(document)) {
        const DataSourceObject& source = document.dataSources[number - 1];
        SourceConnection connection;
        const std::string name = source.name.empty() ? std::to_string(number) : source.name;
        if (!openDataSource(connection, folder, source))
            return "the data source \"" + name + "\" cannot be connected";
        // A refused query gives no rows: labels without their data.
        if (const std::string why = sourceQueryRefusal(connection, source); !why.empty())
            return "the query of the data source \"" + name + "\" is refused: " + why;
        // A source whose query runs gives its columns: every bound field must
        // be one of them, or its objects print nothing on every label.
        if (source.kind != DataSourceKind::TextFile && source.kind != DataSourceKind::Edb &&
            !source.tableName.empty())
            if (const auto cursor = connection.openCursor(source.tableName))
                if (const auto missing = firstFieldMissingFrom(document, number, cursor->columns()))
                    return unresolvedFieldReason(*missing);
    }
    for (const auto& [objectName, formula] : formulas(document))
        if (const std::string why = formulaQueryRefusal(formula); !why.empty())
            return "the SQL of the formula of \"" + objectName + "\" is refused: " + why;
    return std::nullopt;
}

}  // namespace pelvanto
