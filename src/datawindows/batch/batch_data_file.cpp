#include "datawindows/batch/batch_data_file.h"

#include <algorithm>
#include <cstdint>

#include "files/label_file_reader.h"
#include "platform/codepage.h"
#include "platform/numbers.h"
#include "platform/typed_file.h"

namespace pelvanto {

namespace {

constexpr int kStrength = kBatchDataFileStrength;
constexpr const char* kTag = kBatchDataFileTag;
constexpr const char* kMarker = "□〓KelvornByqes〓□";
// A file names at most this many extra field columns and generates at most
// this many values per column; larger numbers come from damaged or hostile
// files.
constexpr int32_t kMaxExtraColumns = 250;
constexpr int32_t kMaxQuantity = 1000000;

std::string markerBytes() { return batchDataFileMarkerBytes(); }

// The saved separator: a space when a rule is set and the box is empty.
std::string savedSeparator(const BatchRecipe& r) {
    if (!r.rule.empty() && r.separator.empty()) return " ";
    return r.separator;
}

void eraseAll(std::string& text, const std::string& what) {
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

// The start text of a column from its saved first-row value.
std::string unframe(std::string value, const BatchRecipe& r) {
    if (!r.prefix.empty()) {
        if (auto at = value.find(r.prefix); at != std::string::npos) value.erase(at, r.prefix.size());
    }
    if (!r.suffix.empty() && value.size() >= r.suffix.size() &&
        value.compare(value.size() - r.suffix.size(), r.suffix.size(), r.suffix) == 0)
        value.erase(value.size() - r.suffix.size());
    eraseAll(value, r.separator);
    return value;
}

enum class Header { Read, CutShort, Foreign };

// The tag and the marker; a content that ends inside them is cut short, one
// that holds other bytes there is of another kind.
Header readHeader(TypedValueFile& file) {
    std::string tag;
    if (!file.readRaw(9, tag)) return Header::CutShort;
    if (tag != kTag) return Header::Foreign;
    file.rewind();
    std::string text;
    std::vector<uint8_t> marker;
    if (!file.readValues(text, marker)) return Header::CutShort;
    const std::string expected = markerBytes();
    return std::string(marker.begin(), marker.end()) == expected ? Header::Read : Header::Foreign;
}

}  // namespace

std::string batchDataFileMarkerBytes() { return utf8ToGb18030(kMarker); }

BatchSeriesSettings batchSettingsOf(const BatchRecipe& r) {
    BatchSeriesSettings s;
    s.dataType = std::clamp(r.dataType, 0, kBatchDataTypeCount - 1);
    s.start = r.start;
    s.quantity = std::clamp(textToInt(r.quantity), int32_t{0}, kMaxQuantity);
    s.mode = r.mode;
    s.step = textToInt(r.step);
    s.copies = textToInt(r.copies);
    s.randomOrder = r.randomOrder;
    s.equalLength = r.equalLength;
    s.prefix = r.prefix;
    s.suffix = r.suffix;
    s.separator = r.separator;
    s.rule = r.rule;
    return s;
}

bool writeBatchDataFile(const std::string& path, const BatchRecipe& r, const BatchGrid& grid) {
    TypedValueFile file;
    if (!file.create(path, filePassword(FilePassword::LabelFiles), kStrength)) return false;
    const std::string marker = markerBytes();
    bool ok = file.writeText(kTag) && file.writeBytes(std::string_view(marker));
    ok =
        ok && file.writeValues(int32_t{r.dataType}, r.start, r.checkCharacter, int32_t{r.mode}, r.step,
                               r.copies, r.randomOrder, r.equalLength, r.prefix, r.suffix, savedSeparator(r),
                               r.rule, r.quantity, int32_t{grid.rowCount()}, int32_t{grid.columnCount() - 3});
    if (ok && grid.fieldCount() >= 2 && grid.rowCount() >= 1) {
        for (int c = kBatchFirstField; ok && c < grid.columnCount(); ++c)
            ok = file.writeText(grid.cell(1, c));
    }
    if (!ok) {
        file.discard();
        return false;
    }
    return file.close();
}

bool readBatchDataFile(const std::string& path, BatchRecipe& recipe, BatchGrid& grid, uint32_t seed,
                       const BatchProgress& progress, const BatchHeaderTexts& texts, std::string* refusal) {
    if (refusal) refusal->clear();
    TypedValueFile file;
    if (!file.openForReading(path, filePassword(FilePassword::LabelFiles), kStrength)) {
        if (refusal) *refusal = typedFileRefusal(path);
        // A file that is there but does not decipher: cut, changed, or of
        // another kind.
        if (refusal && refusal->empty() && typedFileProblem(path) == TypedFileProblem::None)
            *refusal = batchRefusalText("LabTriLabPibiWinRefuse11",
                                        "编制数据文件 %1 已损坏或不完整，或者不是编制数据文件。", {path});
        return false;
    }
    // A file of ours that ends before its settings do says so.
    const auto cutShort = [&] {
        if (refusal)
            *refusal = batchRefusalText("LabTriLabPibiWinRefuse10",
                                        "编制数据文件 %1 不完整：文件在全部设置之前就结束了。", {path});
        return false;
    };
    switch (readHeader(file)) {
        case Header::Read:
            break;
        case Header::CutShort:
            return cutShort();
        case Header::Foreign:
            if (refusal)
                *refusal = batchRefusalText("LabTriLabPibiWinRefuse12",
                                            "%1 不是编制数据文件：文件开头没有编制数据文件的标记。", {path});
            return false;
    }

    BatchRecipe r;
    int32_t dataType = 0, mode = 0, rows = 0, extra = 0;
    if (!file.readValues(dataType, r.start, r.checkCharacter, mode, r.step, r.copies, r.randomOrder,
                         r.equalLength, r.prefix, r.suffix, r.separator, r.rule, r.quantity, rows, extra))
        return cutShort();
    r.dataType = std::clamp(dataType, int32_t{0}, int32_t{kBatchDataTypeCount - 1});
    r.mode = mode == 1 || mode == 2 ? mode : kBatchIncrease;
    extra = std::clamp(extra, int32_t{0}, kMaxExtraColumns);

    // The start text of every column is read first: the whole table is
    // bounded (rows times columns, and the bytes of all its values) before
    // a value is made.
    std::vector<std::string> starts;
    if (extra >= 1 && file.remaining() > 0) {
        for (int i = 1; i <= extra + 1; ++i) {
            std::string value;
            if (!file.readText(value)) return cutShort();
            starts.push_back(unframe(value, r));
        }
    }
    // Every text of the settings is bounded before one is used.
    std::size_t longest = 0;
    for (const std::string* t :
         {&r.start, &r.step, &r.copies, &r.prefix, &r.suffix, &r.separator, &r.rule, &r.quantity})
        longest = std::max(longest, t->size());
    for (const std::string& start : starts) longest = std::max(longest, start.size());
    if (std::string why = batchFieldRefusal(longest); !why.empty()) {
        if (refusal) *refusal = why;
        return false;
    }
    const BatchSeriesSettings settings = batchSettingsOf(r);
    const std::size_t columns = std::max<std::size_t>(3, static_cast<std::size_t>(extra) + 3);
    std::size_t bytes = 0;
    for (const std::string& start : starts.empty() ? std::vector<std::string>{r.start} : starts) {
        BatchSeriesSettings column = settings;
        column.start = start;
        bytes = std::min(bytes + batchSeriesBytes(column), kBatchMaxTextBytes + 1);
    }
    const std::size_t tableRows = extra >= 1 && starts.empty() ? 0 : batchSeriesRows(settings);
    if (std::string why = batchTableRefusal(tableRows, columns, bytes); !why.empty()) {
        if (refusal) *refusal = why;
        return false;
    }

    BatchGrid rebuilt;
    resetBatchGrid(rebuilt, texts);
    if (extra < 1) {
        if (!fillBatchSeriesInPlace(rebuilt, settings, kBatchFirstField, seed, progress, texts)) return false;
    } else {
        for (int i = 1; i <= extra; ++i)
            insertBatchColumn(rebuilt, i + 2, texts.field + chineseNumeral(i + 1));
        // A table saved without data rows stores no start values: it reopens
        // with its columns and no rows.
        for (std::size_t i = 0; i < starts.size(); ++i) {
            r.start = starts[i];
            if (!fillBatchSeriesInPlace(rebuilt, batchSettingsOf(r), static_cast<int>(i) + 2,
                                        seed + static_cast<uint32_t>(i) + 1, progress, texts))
                return false;
        }
    }
    rebuilt.currentRow = 0;
    rebuilt.currentColumn = kBatchFirstField;
    recipe = std::move(r);
    grid = std::move(rebuilt);
    return true;
}

}  // namespace pelvanto
