#pragma once
// The values that data-bound objects show on the n-th label: how many labels
// the data sources call for, and what a field holds for label n.
#include <string>
#include <string_view>
#include <vector>

#include "data/source_connection.h"

namespace pelvanto {

struct BarcodeObject;
struct ParagraphObject;
struct TextObject;
struct PictureObject;
struct DataSourceObject;
class SourceConnection;

// The record step of a source: its step text read as a number when it
// exceeds 1 by more than 1e-7, else 1.
double recordStepOf(const DataSourceObject& source);
// firstRecord + (label − 1) × step, truncated toward zero.
int recordNumberForLabel(const DataSourceObject& source, int labelNumber);

// The largest ceil((last − first + 1) / step) over the objects bound to a
// connected source; 0 when none is.
int countRecordsToPrint(const std::vector<BarcodeObject>& barcodes,
                        const std::vector<ParagraphObject>& paragraphs, const std::vector<TextObject>& texts,
                        const std::vector<PictureObject>& pictures,
                        const std::vector<DataSourceObject>& sources);

// The value of the named field for label n; the empty text on every failure.
// What was read from a source is kept on the connection for the run (see
// SourceConnection::startRun), so every label does not read from the start.
// `failure`, when given, tells why the label has no value where it cannot
// have one: the source does not open or its query fails (the driver's
// reason), the query gives no such field, the record lacks the field, or a
// fetch failed before the record, the source now ends before a record of
// its range (first to last record). A record past the range is no failure:
// it is empty (a label counted by a longer source).
std::string fetchDataSourceValue(const std::string& labelFolder, const DataSourceObject& source,
                                 SourceConnection& connection, std::string_view fieldName, int labelNumber,
                                 std::string* failure = nullptr);

// The rows of a query source (every kind but text and EDB files) for the run
// on `connection`: opened, and its query run, the first time the run asks;
// then read only as far as the labels reach.
SourceConnection::StreamedRows& queryRowsForRun(const std::string& labelFolder,
                                                const DataSourceObject& source, SourceConnection& connection);

// The records of a text file: one per line (blank lines included), the line
// ends (LF or CR LF) removed; the file read as UTF-8 when it is valid UTF-8,
// else as GB18030. The preview of the data-source window numbers its rows by
// the same lines, so preview and printing agree.
// A text file larger than the cap (or not a regular file) is not read: it
// gives no lines and ok false.
std::vector<std::string> readTextSourceLines(const std::string& resolvedPath, bool* ok = nullptr);
// The same records without copying them: the file's bytes with every line
// found, for a view that makes only the rows it shows. False as ok is above.
bool readTextSourceRecords(const std::string& resolvedPath, SourceConnection::TextLines& records);

// The largest text source read, in bytes.
inline constexpr unsigned long long kMaxTextSourceBytes = 256ull << 20;

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF),
// in one pass over the bytes.
bool isUtf8(std::string_view s);

// The text source opened for reading when it is a regular file outside /proc,
// /sys and /dev within
// kMaxTextSourceBytes; -1 with the reason otherwise. Opened without blocking
// so that a FIFO or a device cannot stall the caller before it is looked at.
int openTextSource(const std::string& resolvedPath, std::string& why);
// Why the text file cannot be a data source (not a regular file, a file under
// /proc, /sys or /dev, larger than the cap, cannot be opened), in the
// interface language; empty when it can.
std::string textSourceRefusal(const std::string& resolvedPath);
// Why a text source the label names gives nothing: no such file beside the
// label or where it says, or something other than a regular file there (a
// FIFO, a device, a folder: never opened), in the interface language.
std::string textFileNotFound(std::string_view labelFolder, std::string_view path);

std::string readTextFileRecord(SourceConnection& connection, const std::string& labelFolder,
                               std::string_view path, int layout, std::string_view delimiter,
                               std::string_view fieldName, int record, std::string* failure = nullptr,
                               int lastRecord = 0);
// Field `fieldName` of a text record: a made name of any pack ("字段2",
// "Field2", "欄位2") picks the field of its number. `failure`, when given,
// says why the record gives none (a name that is no made name, a record
// with fewer fields).
std::string pickTextFileField(std::string_view line, int layout, std::string_view delimiter,
                              std::string_view fieldName, std::string* failure = nullptr);
std::string readQueryRecord(SourceConnection& connection, std::string_view query, std::string_view fieldName,
                            int record);
std::string readEdbRecord(const std::string& labelFolder, std::string_view path, std::string_view password,
                          int record, std::string_view fieldName);

}  // namespace pelvanto
