#pragma once
// Which field of its data source a bound object reads. An object stores the
// field's name and its position in the source's field list; labels saved by
// earlier versions hold the position alone. A binding whose field is none of
// the source's fields has no value to show: it must never print the object's
// sample content in its place.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelvanto {

struct LabelDocument;
struct DataSourceObject;
struct BarcodeObject;
struct ParagraphObject;
struct TextObject;
struct PictureObject;

// The field name a bound object stores (empty in labels that store only a
// position).
const std::string& storedFieldName(const BarcodeObject& o);
const std::string& storedFieldName(const ParagraphObject& o);
const std::string& storedFieldName(const TextObject& o);
const std::string& storedFieldName(const PictureObject& o);

// Whether two field names name the same field of `source`: as columns are
// found (letter case of A-Z aside), and for a text source the made names of
// one number whichever pack made them ("字段2", "Field2", "欄位2").
bool sameBoundField(const DataSourceObject& source, std::string_view a, std::string_view b);

// The source's fields: its comma-separated field list, empty names skipped,
// names taken untrimmed.
std::vector<std::string> sourceFieldList(const DataSourceObject& source);

// The field the object reads from `source`: the stored name when the source
// has a field of that name (letter case of A-Z aside, as columns are found)
// or keeps no field list, else, when no name is stored, the source's field at
// the stored position. nullopt when neither gives one of the source's fields.
std::optional<std::string> boundFieldName(const BarcodeObject& o, const DataSourceObject& source);
std::optional<std::string> boundFieldName(const ParagraphObject& o, const DataSourceObject& source);
std::optional<std::string> boundFieldName(const TextObject& o, const DataSourceObject& source);
std::optional<std::string> boundFieldName(const PictureObject& o, const DataSourceObject& source);

// An object of the document that prints (neither hidden nor left out of the
// run) and takes its content from a data source whose field cannot be
// resolved: no source chosen, a source the label does not hold, no field, a
// field the source lacks.
struct UnresolvedField {
    std::string objectName;
    std::string fieldName;      // as the object stores it
    int32_t fieldPosition = 0;  // from 1, when the object stores no name; 0 for none
    std::string sourceName;     // empty when the label holds no such source
};
std::optional<UnresolvedField> firstUnresolvedField(const LabelDocument& document);

// The first printing object bound to source `number` (from 1) whose field,
// as boundFieldName resolves it, is none of `columns`: the columns the open
// source really gives, which a label saved long ago may no longer match.
std::optional<UnresolvedField> firstFieldMissingFrom(const LabelDocument& document, int32_t number,
                                                     const std::vector<std::string>& columns);

// "the field "F" of the object "O" is not a field of the data source "S"", and
// the like: the reason a run stops, for the command line.
std::string unresolvedFieldReason(const UnresolvedField& field);

}  // namespace pelvanto
