/*
 * Checks every printing object of a label document in a fixed order (barcodes, paragraphs, texts,
 * pictures) and leaves out those whose value cannot be read. checkList first runs any content
 * formula's query on the given connection, then, for an object bound to a data source, resolves
 * the source and field and fetches the first record's value. Each failure clears the object's
 * output flag and appends a LeftOutObject that carries the reason. leftOutObjectsMessage then
 * turns that list into one message that names at most kNamedObjects entries and counts the rest.
 */
#include "setup/print_preview_window_values.h"

#include "core/data_binding.h"
#include "core/records.h"
#include "core/translation.h"
#include "data/bound_fields.h"
#include "data/connection_texts.h"
#include "data/content_formulas.h"
#include "data/record_values.h"
#include "data/source_connection.h"
#include "platform/shown_text.h"

namespace pelvanto {

namespace {

// A message lists this many objects by name; the rest are counted.
constexpr size_t kNamedObjects = 20;

// Shorthand for translateText with the fixed pair 7, 74, which every message built in this file
// uses.
std::string tr74(const char* key, const char* text) { return translateText(7, 74, key, text); }

// The content formula of an object that shows one; empty otherwise.
const std::string& formulaOf(const BarcodeObject& o) {
    // A function-local static, so the returned reference stays valid after the call. The object's
    // own formula is returned only when its type code matches the one tested.
    static const std::string none;
    return o.dataType == 4 ? o.formula : none;
}
const std::string& formulaOf(const ParagraphObject& o) {
    static const std::string none;
    return o.contentType == 3 ? o.formula : none;
}
const std::string& formulaOf(const TextObject& o) {
    static const std::string none;
    return o.contentType == 6 ? o.formula : none;
}
// Pictures never have a content formula here, so checkList goes straight to the data-source check
// for them.
const std::string& formulaOf(const PictureObject&) {
    static const std::string none;
    return none;
}

// Shared by all four object lists, which are changed in place, so a left-out object stays switched
// off in the caller's document.
template <class Obj>
void checkList(std::vector<Obj>& list, const LabelDocument& doc, const std::string& folder,
               SourceConnection& connection, std::vector<LeftOutObject>& leftOut) {
    for (Obj& o : list) {
        // Objects whose output flag is already cleared are skipped, so a document checked twice
        // does not report the same object again.
        if (o.hidden || !o.outputFlag) continue;
        // A formula whose SQL item gives no value (its query fails or passes
        // a cap) would draw without it: the object is left out, and said
        // here, not again when the sheet is drawn.
        if (const std::string& formula = formulaOf(o); !formula.empty()) {
            if (!formulaQueryFailure(connection, formula).empty()) {
                o.outputFlag = false;
                // For a formula failure the source and field stay empty, and the reason is the
                // refusal text taken from the connection right after the failing query.
                leftOut.push_back({o.name, {}, {}, connection.takeRefusal()});
                continue;
            }
        }
        if (!isBoundToDataSource(o)) continue;
        LeftOutObject out{o.name, {}, {}, {}};
        // dataSourceNumber counts from 1: with three sources, 2 picks dataSources[1]. A 0, or a
        // negative number made huge by the cast, gives no source.
        const size_t number = static_cast<size_t>(o.dataSourceNumber);
        const bool listed = number >= 1 && number <= doc.dataSources.size();
        const DataSourceObject* source = listed ? &doc.dataSources[number - 1] : nullptr;
        // Only kinds from TextFile through PostgreSql, in the enum's order, count as a connectable
        // source; a listed source of any other kind gets the "no data source" reason.
        const bool known =
            source && source->kind >= DataSourceKind::TextFile && source->kind <= DataSourceKind::PostgreSql;
        const std::optional<std::string> field = known ? boundFieldName(o, *source) : std::nullopt;
        // The names are filled in whenever they are found, so the message can show them even when
        // it is the value fetch that fails.
        if (source) out.source = source->name;
        if (field) out.field = *field;
        if (!known) {
            out.why = translateText(7, 70, "LabTriPubTriRefuse8", "该对象没有连接标签中的数据源。");
        } else if (!field) {
            out.why = translateText(7, 70, "LabTriPubTriRefuse4", "数据源中没有这个字段。");
        } else {
            // Record 1 is read only to learn whether the read fails; the returned value is ignored
            // and any error text lands in out.why.
            fetchDataSourceValue(folder, *source, connection, *field, 1, &out.why);
        }
        // An empty reason means the value was read, so the object keeps printing.
        if (out.why.empty()) continue;
        o.outputFlag = false;
        leftOut.push_back(std::move(out));
    }
}

}  // namespace

std::vector<LeftOutObject> leaveOutObjectsWithoutValues(LabelDocument& doc, SourceConnection& connection) {
    std::vector<LeftOutObject> leftOut;
    const std::string folder = labelFileFolder(doc.info.filePath);
    checkList(doc.barcodes, doc, folder, connection, leftOut);
    checkList(doc.paragraphs, doc, folder, connection, leftOut);
    checkList(doc.texts, doc, folder, connection, leftOut);
    checkList(doc.pictures, doc, folder, connection, leftOut);
    return leftOut;
}

std::string leftOutObjectsMessage(const std::vector<LeftOutObject>& leftOut) {
    if (leftOut.empty()) return {};
    std::string text = tr74("LabTriPriVieWinOwnInfo3", "预览中有对象没有画出，因为得不到它们的值：");
    // With 23 left-out objects, the message holds the heading, 20 named lines and one line
    // counting the remaining 3, joined by CRLF.
    for (size_t i = 0; i < leftOut.size() && i < kNamedObjects; ++i) {
        const LeftOutObject& o = leftOut[i];
        // Each part goes through shownText first; %1 to %4 take the name, source, field and
        // reason, in that order.
        text += "\r\n" +
                fillTextMarks(tr74("LabTriPriVieWinOwnInfo4", "“%1”（数据源“%2”，字段“%3”）：%4"),
                              {shownText(o.name), shownText(o.source), shownText(o.field), shownText(o.why)});
    }
    if (leftOut.size() > kNamedObjects)
        text += "\r\n" + fillTextMarks(tr74("LabTriPriVieWinOwnInfo5", "……还有 %1 个对象"),
                                       {std::to_string(leftOut.size() - kNamedObjects)});
    return text;
}

}  // namespace pelvanto
