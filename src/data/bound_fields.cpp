/*
 * Works out which field each data-bound barcode, paragraph, text and picture reads from its
 * source, and finds the first printing object whose binding fails. boundFieldName and both
 * searches go through resolve, which checks a stored name against sourceFieldList with
 * sameBoundField, or else takes the stored position. firstUnresolvedField checks each binding
 * against the label's own sources. firstFieldMissingFrom checks resolved fields against the
 * columns an open source really gives. unresolvedFieldReason turns either finding into a message.
 */
#include "data/bound_fields.h"

#include "core/data_binding.h"
#include "core/records.h"
#include "data/source_connection.h"
#include "data/text_layouts.h"

namespace pelvanto {

namespace {

// position counts from 0 (unresolved reports it plus one). A stored name wins over the position
// even when the name fails, so a failed name never falls back to the position.
std::optional<std::string> resolve(const std::string& storedName, int32_t position,
                                   const DataSourceObject& source) {
    const std::vector<std::string> fields = sourceFieldList(source);
    if (!storedName.empty()) {
        // A source saved without its field list cannot be checked here: the
        // name is read as it stands.
        if (fields.empty()) return storedName;
        // On a match the name is returned as stored, not as the list spells it, so a case-only
        // difference keeps the object's spelling.
        for (const std::string& field : fields)
            if (sameBoundField(source, field, storedName)) return storedName;
        return std::nullopt;
    }
    // With fields "a,b,c", position 1 gives "b"; -1 or 3 gives nullopt.
    if (position >= 0 && position < static_cast<int32_t>(fields.size()))
        return fields[static_cast<std::size_t>(position)];
    return std::nullopt;
}

bool contentFromDataSource(const BarcodeObject& o) { return o.dataType == BarcodeDataType::DataSource; }
bool contentFromDataSource(const ParagraphObject& o) {
    return o.contentType == ParagraphContentType::DataSource;
}
bool contentFromDataSource(const TextObject& o) { return o.contentType == TextContentType::DataSource; }
bool contentFromDataSource(const PictureObject& o) { return o.pictureDataType == PictureDataType::Database; }

// Hidden objects and objects left out of the run are never checked, so their broken bindings stop
// nothing.
template <class Obj>
bool printsFromDataSource(const Obj& o) {
    return !o.hidden && o.outputFlag && contentFromDataSource(o);
}

// nullopt means the object does not print from a source or its field resolves; otherwise the
// record says as much about the failure as is known.
template <class Obj>
std::optional<UnresolvedField> unresolved(const Obj& o, const std::vector<DataSourceObject>& sources) {
    if (!printsFromDataSource(o)) return std::nullopt;
    UnresolvedField field;
    field.objectName = o.name;
    field.fieldName = storedFieldName(o);
    // The position is only recorded when no name is stored, matching resolve, which ignores the
    // position then; a negative position leaves 0, "no field".
    if (field.fieldName.empty() && o.dataField >= 0) field.fieldPosition = o.dataField + 1;
    const int32_t number = o.dataSourceNumber;
    // An out-of-range source number leaves sourceName empty, which unresolvedFieldReason reads as
    // "bound to no data source".
    if (number < 1 || number > static_cast<int32_t>(sources.size())) return field;
    const DataSourceObject& source = sources[static_cast<std::size_t>(number - 1)];
    // An unnamed source is named by its number, so sourceName is never empty once the source
    // exists.
    field.sourceName = source.name.empty() ? std::to_string(number) : source.name;
    if (boundFieldName(o, source)) return std::nullopt;
    return field;
}

// The field as a message names it: its name, else its position, else empty.
std::string unresolvedFieldText(const UnresolvedField& f) {
    if (!f.fieldName.empty()) return "\"" + f.fieldName + "\"";
    // A position of 3 gives "number 3"; a record with neither name nor position gives empty, which
    // the reason reports as "without a field".
    return f.fieldPosition > 0 ? "number " + std::to_string(f.fieldPosition) : std::string();
}

}  // namespace

const std::string& storedFieldName(const BarcodeObject& o) { return o.reservedText; }
const std::string& storedFieldName(const ParagraphObject& o) { return o.reservedText; }
const std::string& storedFieldName(const TextObject& o) { return o.reservedText; }
const std::string& storedFieldName(const PictureObject& o) { return o.fieldCaption; }

bool sameBoundField(const DataSourceObject& source, std::string_view a, std::string_view b) {
    if (sameFieldName(a, b)) return true;
    // Only text sources match made names by number; for any other kind a name must match as a
    // column does.
    if (source.kind != DataSourceKind::TextFile) return false;
    const int n = madeFieldNumber(a);
    // n > 0 keeps two names with no made number (both 0) from matching each other.
    return n > 0 && n == madeFieldNumber(b);
}

std::vector<std::string> sourceFieldList(const DataSourceObject& source) {
    std::vector<std::string> names;
    const std::string& text = source.fieldNames;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find gives npos after the last comma; clamping it to the size makes the final piece end
        // at the text's end. "a,,b" gives "a" then "b"; an empty text, or one of commas only,
        // gives no names.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (comma > start) names.push_back(text.substr(start, comma - start));
        // After the last piece start passes the size and the loop ends; the <= test lets a final
        // empty piece be checked and skipped.
        start = comma + 1;
    }
    return names;
}

std::optional<std::string> boundFieldName(const BarcodeObject& o, const DataSourceObject& source) {
    return resolve(o.reservedText, o.dataField, source);
}
std::optional<std::string> boundFieldName(const ParagraphObject& o, const DataSourceObject& source) {
    return resolve(o.reservedText, o.dataField, source);
}
std::optional<std::string> boundFieldName(const TextObject& o, const DataSourceObject& source) {
    return resolve(o.reservedText, o.dataField, source);
}
std::optional<std::string> boundFieldName(const PictureObject& o, const DataSourceObject& source) {
    return resolve(o.fieldCaption, o.dataField, source);
}

std::optional<UnresolvedField> firstUnresolvedField(const LabelDocument& document) {
    std::optional<UnresolvedField> found;
    auto visit = [&](const auto& list) {
        for (const auto& o : list) {
            // Once a failure is found, the rest of each list is skipped, so the order barcodes,
            // paragraphs, texts, pictures decides which one is reported.
            if (found) return;
            found = unresolved(o, document.dataSources);
        }
    };
    visit(document.barcodes);
    visit(document.paragraphs);
    visit(document.texts);
    visit(document.pictures);
    return found;
}

std::optional<UnresolvedField> firstFieldMissingFrom(const LabelDocument& document, int32_t number,
                                                     const std::vector<std::string>& columns) {
    // A source number the label does not hold gives nullopt here; firstUnresolvedField reports
    // those objects.
    if (number < 1 || number > static_cast<int32_t>(document.dataSources.size())) return std::nullopt;
    const DataSourceObject& source = document.dataSources[static_cast<std::size_t>(number - 1)];
    std::optional<UnresolvedField> found;
    auto visit = [&](const auto& list) {
        for (const auto& o : list) {
            if (found || !printsFromDataSource(o) || o.dataSourceNumber != number) continue;
            const std::optional<std::string> field = boundFieldName(o, source);
            if (!field) continue;  // firstUnresolvedField tells of these
            bool given = false;
            // Columns match as sameBoundField matches names, so a column differing only in A-Z
            // case, or a made name of the same number in a text source, counts as given.
            for (const std::string& column : columns) given = given || sameBoundField(source, column, *field);
            // fieldPosition stays 0: the field is reported by its resolved name, even for an
            // object that stored only a position.
            if (!given)
                found = UnresolvedField{o.name, *field, 0,
                                        source.name.empty() ? std::to_string(number) : source.name};
        }
    };
    visit(document.barcodes);
    visit(document.paragraphs);
    visit(document.texts);
    visit(document.pictures);
    return found;
}

std::string unresolvedFieldReason(const UnresolvedField& f) {
    const std::string object = "\"" + f.objectName + "\"";
    // An empty source name can only come from an out-of-range source number, since unresolved and
    // firstFieldMissingFrom name unnamed sources by number.
    if (f.sourceName.empty()) return "the object " + object + " is bound to no data source of the label";
    const std::string field = unresolvedFieldText(f);
    if (field.empty())
        return "the object " + object + " is bound to the data source \"" + f.sourceName +
               "\" without a field";
    return "the field " + field + " of the object " + object + " is not a field of the data source \"" +
           f.sourceName + "\"";
}

}  // namespace pelvanto
