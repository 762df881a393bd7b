#include "print/source_check.h"

#include <set>

#include "core/records.h"
#include "data/connection_texts.h"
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

}  // namespace

std::optional<std::string> unconnectableDataSource(const LabelDocument& document) {
    const std::string folder = labelFileFolder(document.info.filePath);
    for (const int32_t number : boundSourceNumbers(document)) {
        const DataSourceObject& source = document.dataSources[number - 1];
        SourceConnection connection;
        if (!openDataSource(connection, folder, source)) {
            const std::string name = source.name.empty() ? std::to_string(number) : source.name;
            return "the data source \"" + name + "\" cannot be connected";
        }
    }
    return std::nullopt;
}

}  // namespace pelvanto
